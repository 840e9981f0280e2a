// commentsLoad: invented followers commenting on the post just made.
//
// Six of the ten comments, in a fresh random order for every post view, one
// every 2 to 4 s; the label keeps only the two newest, the newest last, each
// on its own line. The makeup post view (Makeup true) has makeup fans, the
// dress-up views fashion fans. CommentsOn turns false for good once a
// sequence has shown its sixth comment. The comments start over, in a new
// order, each time the post view opens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class commentsLoad : public eng::Behaviour {
 public:
  static constexpr int kShown = 6;

  bool Makeup = false;
  static inline bool CommentsOn = true;

  void OnEnable() override;

  // The ten comments of each studio in the player's language
  // (string-table keys "comment.makeup.1" .. "comment.dressup.10").
  static std::array<std::string, 10> MakeupComments();
  static std::array<std::string, 10> DressupComments();
  const std::array<int, 10>& order() const { return Ordine; }
  const std::string& text() const { return txt; }

  // Removes every line that is exactly `line` (literal text, never a pattern),
  // then every line that is empty or blank; each line left ends with "\n".
  static std::string RemoveLine(std::string_view text, std::string_view line);

  static void Reflect(eng::TypeBuilder<commentsLoad>& t);

 private:
  eng::Task Comments();

  int LikesMin = 0;  // comments shown so far
  std::string txt;
  std::array<int, 10> Ordine{};
};
