// LikesNumber: the post view's like counter. It climbs from 0 to the like
// count of the post just made (ToSend, set by the album store): by 1 to 6 at
// a time while more than seven short, then one by one, every 0.1 to 0.6 s,
// and stops exactly on the count. It starts over each time its post view
// opens, so every post of a visit gets its own count.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

class LikesNumber : public eng::Behaviour {
 public:
  static inline std::int32_t ToSend = 0;

  void OnEnable() override;

  int shown() const { return LikesMin; }

  static void Reflect(eng::TypeBuilder<LikesNumber>& t);

 private:
  eng::Task Count();
  void Show();

  std::int32_t LikesMin = 0;
  std::int32_t LikesMax = 0;
  std::string txt = "0";
};
