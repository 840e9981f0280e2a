// AlbumStrip: the album's list of saved posts, one row per post in album
// order (newest first, as the tablet pages them). A row shows the post's
// place in the list, a small picture of its look (drawn from the stored
// record by the post view's own painters, LoadClothsStatic, and repainted
// only when that row's look changes), the studio it came from, the start of
// its caption and its likes; tapping it opens the tablet at that post the way the open
// button does (Tableta active, then LoadPhotos draws it).
//
// Rows are built from the prefab RowPrefab under Rows (the list's moving
// content) and kept: a shorter album only switches the extra rows off. Rows
// and Length are sized to the posts, so the NewScrollMenu and the ScrollView
// on the same list agree on where it ends. Start builds one row even for an
// empty album, so the scroll menu finds the height of an item cell.
//
// The strip follows the browser's album copy: each frame it compares what it
// shows with LoadPhotos::Seriz and redraws on any change (a deletion), so it
// needs no call from the tablet and does not depend on which Start runs first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "posts/SerilizeElements.h"

namespace eng {
class GameObject;
}  // namespace eng
class LoadPhotos;

class AlbumStrip : public eng::Behaviour {
 public:
  LoadPhotos* Browser = nullptr;
  // The list's moving content (the rows) and the rectangle as long as the list.
  eng::GameObject* Rows = nullptr;
  eng::GameObject* Length = nullptr;
  // Shown only while the album is empty.
  eng::GameObject* Empty = nullptr;
  std::string RowPrefab = "PostRow";

  // The album keeps 11 posts; a file holding more (not one the game wrote)
  // lists its 11 newest here, and the tablet still pages through them all.
  static constexpr std::size_t kMaxRows = SerilizeElements::kMaxPosts;
  // Captions longer than this are cut at a word and end in "...".
  static constexpr std::size_t kCaptionChars = 18;

  void Start() override;
  void Update() override;

  // Opens the tablet at list position index.
  void OpenPost(int index);
  // Redraws the rows from the browser's album now.
  void Refresh();

  // The start of a caption: whole when it fits in maxChars, else cut at the
  // last space that leaves room for the ellipsis (or mid-word when there is none).
  static std::string CaptionStart(std::string_view caption, std::size_t maxChars);
  // What a row says for a post: its caption's start, or that it has none.
  static std::string RowCaption(const FinalObject& post);

  static void Reflect(eng::TypeBuilder<AlbumStrip>& t);

 private:
  // Makes sure at least n rows exist; false when the prefab could not be built.
  bool EnsureRows(std::size_t n);
  void Fill(eng::GameObject* row, int index, const FinalObject& post);
  // The row's "Look": the close-up girl for a makeup post, the full-body one otherwise.
  void PaintLook(eng::GameObject* row, int index, const FinalObject& post);
  bool InSync() const;

  std::vector<FinalObject> shown_;
  // Per row, the look its picture was last painted with (studio, record).
  std::vector<std::optional<std::pair<bool, PersonajInit::Car>>> painted_;
  float rowHeight_ = 0.f;
  bool drawnOnce_ = false;
  bool loggedMissing_ = false;
  bool prefabFailed_ = false;
  bool loggedExtra_ = false;
};
