/*
 * Plays ten canned comments into a Text in random order, a few seconds apart. OnEnable clears the
 * text, shuffles the order and starts the Comments coroutine. LikesMin counts the comments shown
 * so far and is also the position in Ordine of the next one. CommentsOn is cleared once the run is
 * over.
 */
#include "posts/commentsLoad.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Strings.h"
#include "platform/ui/Text.h"

namespace {

bool IsBlank(std::string_view line) {
  // An empty line counts as blank too, since all_of is true for an empty range.
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; });
}
}  // namespace

namespace {
std::array<std::string, 10> CommentsOf(std::string_view studio) {
  std::array<std::string, 10> out;
  // The string keys count from 1: out[0] is "comment.makeup.1" for the makeup studio.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = eng::Strings::Get("comment." + std::string(studio) + "." + std::to_string(i + 1));
  return out;
}
}  // namespace

std::array<std::string, 10> commentsLoad::MakeupComments() { return CommentsOf("makeup"); }

std::array<std::string, 10> commentsLoad::DressupComments() { return CommentsOf("dressup"); }

void commentsLoad::OnEnable() {
  LikesMin = 0;
  txt.clear();
  // A random key per comment, stable-sorted: the game's generator, so a
  // seeded run gets the same order every time.
  std::array<std::pair<int, int>, 10> keyed{};
  for (int i = 0; i < 10; ++i) keyed[static_cast<std::size_t>(i)] = {eng::Random::Range(0, std::numeric_limits<int>::max()), i};
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each index from 0 to 9 lands in Ordine exactly once, so no index is shown twice in a run.
  for (std::size_t i = 0; i < 10; ++i) Ordine[i] = keyed[i].second;
  StartCoroutine(Comments());
}

// Removes every line equal to `line`, and blank ones: "A\nB\nC\n" without "A" gives "B\nC\n". A
// last line with no newline is kept and gains one.
std::string commentsLoad::RemoveLine(std::string_view text, std::string_view line) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view current = text.substr(start, end - start);
    if (current != line && !IsBlank(current)) {
      out.append(current);
      out += '\n';
    }
    start = end + 1;
  }
  return out;
}

eng::Task commentsLoad::Comments() {
  // Without a Text the loop still runs, so CommentsOn is cleared all the same.
  auto* label = gameObject()->GetComponent<eng::Text>();
  if (!label) eng::Log("commentsLoad: '" + gameObject()->Path() + "' has no Text");
  // kShown must not exceed 10, the length of the list.
  while (LikesMin < kShown) {
    const auto& list = Makeup ? MakeupComments() : DressupComments();
    txt += list[static_cast<std::size_t>(Ordine[static_cast<std::size_t>(LikesMin)])];
    txt += '\n';
    // Only the two newest stay on screen.
    const std::string_view old =
        LikesMin >= 2 ? list[static_cast<std::size_t>(Ordine[static_cast<std::size_t>(LikesMin - 2)])] : std::string_view{};
    // If Ordine starts 7, 3, 9, the third round removes comment 7 and leaves 3 and 9. The match is
    // by text, not by position.
    txt = RemoveLine(txt, old);
    if (label) label->SetText(txt);
    ++LikesMin;
    co_await eng::Seconds{eng::Random::Range(2.f, 4.f)};
  }
  // Reached only after the last comment has had its own wait of 2 to 4 seconds.
  CommentsOn = false;
  co_await eng::NextFrame{};
}

void commentsLoad::Reflect(eng::TypeBuilder<commentsLoad>& t) { t.Field("Makeup", &commentsLoad::Makeup); }

GS_REGISTER_COMPONENT(commentsLoad);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("commentsLoad").Field("CommentsOn", &commentsLoad::CommentsOn);
}  // namespace
