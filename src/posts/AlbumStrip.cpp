/*
 * Shows the album as a scrolling list with one row per post, up to kMaxRows. Update compares the
 * album with shown_, the posts last drawn, and calls Refresh when they differ; Refresh builds
 * missing rows from the prefab, fills those in use, hides the rest and resizes the list. Rows are
 * reused and never removed, so row i stands for post i for good, and its button can keep a fixed
 * index. Once the prefab has failed, Update stops trying.
 */
#include "posts/AlbumStrip.h"

#include "ads/BannerAddControl.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/services/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "character/LoadClothsStatic.h"
#include "posts/Captions.h"
#include "posts/LoadPhotos.h"

namespace {

// Pieces of a row, by name inside the prefab.
eng::GameObject* Piece(eng::GameObject* row, std::string_view name) {
  // Only direct children are searched, so a nested piece is reached in two steps, as PaintLook
  // does with "Look" and then "Face".
  for (int i = 0; i < row->childCount(); ++i)
    if (eng::GameObject* c = row->GetChild(i); c->name() == name) return c;
  eng::Log("AlbumStrip: the row '" + row->Path() + "' has no " + std::string(name));
  return nullptr;
}

void SetLabel(eng::GameObject* row, std::string_view name, std::string text) {
  eng::GameObject* o = Piece(row, name);
  if (auto* t = o ? o->GetComponent<eng::Text>() : nullptr) t->SetText(std::move(text));
}

void SetPicture(eng::GameObject* row, std::string_view name, const std::string& path) {
  eng::GameObject* o = Piece(row, name);
  if (auto* img = o ? o->GetComponent<eng::Image>() : nullptr) img->sprite = eng::Resources::LoadSprite(path);
}

}  // namespace

// Cuts at a word end and adds "..."; sizes are in bytes. "hello big world" with maxChars 12 leaves
// room for 9 and gives "hello big..."; with 11 the room is 8, which falls inside "big", so the
// result is "hello...".
std::string AlbumStrip::CaptionStart(std::string_view caption, std::size_t maxChars) {
  if (caption.size() <= maxChars) return std::string(caption);
  constexpr std::string_view kMore = "...";
  const std::size_t room = maxChars > kMore.size() ? maxChars - kMore.size() : 0;
  std::size_t cut = room;
  // Never split a UTF-8 sequence (translations have letters such as "ă").
  while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80) --cut;
  // The byte at the cut is searched too: a space exactly there means the word before it is whole
  // and can stay.
  const std::size_t space = caption.substr(0, cut + 1).rfind(' ');
  if (space != std::string_view::npos && space > 0) cut = space;
  std::string out(caption.substr(0, cut));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out + std::string(kMore);
}

std::string AlbumStrip::RowCaption(const FinalObject& post) {
  const std::string key =
      tablet::CaptionKey(post.Makeup ? tablet::Studio::Makeup : tablet::Studio::Dressup, post.IDDescription);
  return key.empty() ? eng::Strings::Get("album.no_caption") : CaptionStart(eng::Strings::Get(key), kCaptionChars);
}

void AlbumStrip::Start() {
  if (!Rows || !Length) {
    eng::Log("AlbumStrip on '" + gameObject()->Path() + "': needs Rows and Length");
    return;
  }
  // One row even for an empty album: the scroll menu reads an item cell's height in its Start.
  if (EnsureRows(1)) Refresh();
}

void AlbumStrip::Update() {
  if (prefabFailed_) return;  // logged once; building again every frame would not help
  if (!drawnOnce_ || !InSync()) Refresh();
}

bool AlbumStrip::InSync() const {
  // Without a browser there is nothing to compare, so the list is drawn empty once and not again
  // every frame.
  if (!Browser) return true;
  const auto& posts = Browser->Seriz.Poze;
  // Only the part that can be shown is compared; a change beyond kMaxRows causes no redraw.
  const std::size_t n = std::min(posts.size(), kMaxRows);
  if (n != shown_.size()) return false;
  return std::equal(shown_.begin(), shown_.end(), posts.begin());
}

// Grows Rows to at least n children and returns false if it can't. The next index is the child
// count, so Rows must hold nothing but rows.
bool AlbumStrip::EnsureRows(std::size_t n) {
  if (!Rows || prefabFailed_) return false;
  while (static_cast<std::size_t>(Rows->childCount()) < n) {
    const int index = Rows->childCount();
    eng::GameObject* row = eng::SceneLoader::LoadPrefab(RowPrefab, Rows);
    if (!row) {
      eng::Log("AlbumStrip: no row could be built from the prefab '" + RowPrefab + "'");
      prefabFailed_ = true;
      return false;
    }
    // The first row built sets the height for all of them. At a height of 120, the row with index
    // 2 sits at y = 240.
    if (rowHeight_ <= 0.f) rowHeight_ = row->rect.h;
    row->rect = {0.f, static_cast<float>(index) * rowHeight_, Rows->rect.w, rowHeight_};
    row->SetName("Post" + std::to_string(index + 1));
    // Stays hidden until Refresh has filled it, so the prefab's own contents don't show.
    row->SetActive(false);
    if (auto* button = row->GetComponent<eng::Button>())
      button->onClick.AddListener(*this, [this, index] { OpenPost(index); });
    else eng::Log("AlbumStrip: the row prefab '" + RowPrefab + "' has no Button");
  }
  return true;
}

// Draws the post's face or whole body, depending on its studio. painted_ remembers the Makeup and
// Character last drawn in each row, so a change in likes alone doesn't load the look again.
void AlbumStrip::PaintLook(eng::GameObject* row, int index, const FinalObject& post) {
  const auto at = static_cast<std::size_t>(index);
  if (painted_.size() <= at) painted_.resize(at + 1);
  // Painted already: a row repaints only when its post's look changes.
  if (painted_[at] && painted_[at]->first == post.Makeup && painted_[at]->second == post.Character) return;
  eng::GameObject* look = Piece(row, "Look");
  eng::GameObject* face = look ? Piece(look, "Face") : nullptr;
  eng::GameObject* body = look ? Piece(look, "Body") : nullptr;
  // Returning before painted_ is written lets the next Refresh try this row again.
  if (!face || !body) return;
  face->SetActive(post.Makeup);
  body->SetActive(!post.Makeup);
  const std::vector<int> ids = LoadClothsStatic::IDVector(post.Character);
  if (post.Makeup) LoadClothsStatic::LoadMakeupStaticAll(face, ids);
  else LoadClothsStatic::LoadClothsStaticAll(body, ids);
  painted_[at] = std::make_pair(post.Makeup, post.Character);
}

void AlbumStrip::Fill(eng::GameObject* row, int index, const FinalObject& post) {
  SetLabel(row, "Number", std::to_string(index + 1));
  PaintLook(row, index, post);
  SetPicture(row, "Studio", post.Makeup ? "Sprites/ui/icon-makeup" : "Sprites/ui/icon-dress");
  SetLabel(row, "Caption", RowCaption(post));
  SetLabel(row, "Likes", std::to_string(post.NrLikeuri));
}

void AlbumStrip::Refresh() {
  if (!Rows || !Length) return;
  // Set only past the null check, so Update keeps calling until Rows and Length are both there.
  drawnOnce_ = true;
  shown_.clear();
  if (!Browser) {
    if (!loggedMissing_) eng::Log("AlbumStrip on '" + gameObject()->Path() + "': no album browser");
    loggedMissing_ = true;
  } else {
    const auto& posts = Browser->Seriz.Poze;
    if (posts.size() > kMaxRows && !loggedExtra_) {
      eng::Log("AlbumStrip: the album holds " + std::to_string(posts.size()) + " posts; the list shows the " +
               std::to_string(kMaxRows) + " newest");
      loggedExtra_ = true;
    }
    const std::size_t n = std::min(posts.size(), kMaxRows);
    // shown_ is filled only when enough rows exist; after a failed build it stays empty, every row
    // is hidden and Empty is shown.
    if (EnsureRows(n)) shown_.assign(posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(n));
  }
  const int count = static_cast<int>(shown_.size());
  for (int i = 0; i < Rows->childCount(); ++i) {
    eng::GameObject* row = Rows->GetChild(i);
    // Rows past the count keep their old contents and are only hidden.
    if (i < count) Fill(row, i, shown_[static_cast<std::size_t>(i)]);
    row->SetActive(i < count);
  }
  const float length = static_cast<float>(count) * rowHeight_;
  Rows->rect.h = length;
  Length->rect.h = length;
  // A shorter list must not leave the view past its new end.
  if (eng::GameObject* area = Rows->parent()) {
    // Scrolling down makes y negative. With 5 rows of 120 in an area of 400, the end is 200, so y
    // = -300 becomes -200; a list shorter than its area goes back to 0.
    const float end = std::max(0.f, length - area->rect.h);
    if (-Rows->rect.y > end) Rows->rect.y = -end;
  }
  if (Empty) Empty->SetActive(count == 0);
}

void AlbumStrip::OpenPost(int index) {
  // Checked against the album as it is now, not shown_, because the album may have shrunk since
  // the last redraw.
  if (!Browser || index < 0 || index >= static_cast<int>(Browser->Seriz.Poze.size())) {
    eng::Log("AlbumStrip: no post at position " + std::to_string(index) + " to open");
    return;
  }
  // The choice is passed on through this static, as DeserielizeElements is called without an
  // index, so it has to be set first.
  LoadPhotos::CurrentPhoto = index;
  if (Browser->Tableta) Browser->Tableta->SetActive(true);
  else eng::Log("AlbumStrip: the album browser has no Tableta");
  Browser->DeserielizeElements();
  BannerAddControl::HideBanner2();  // as the open button does: no banner over an open post
}

void AlbumStrip::Reflect(eng::TypeBuilder<AlbumStrip>& t) {
  t.Field("Browser", &AlbumStrip::Browser);
  t.Field("Rows", &AlbumStrip::Rows);
  t.Field("Length", &AlbumStrip::Length);
  t.Field("Empty", &AlbumStrip::Empty);
  t.Field("RowPrefab", &AlbumStrip::RowPrefab);
  t.Method("OpenPost", &AlbumStrip::OpenPost);
  t.Method("Refresh", &AlbumStrip::Refresh);
}

GS_REGISTER_COMPONENT(AlbumStrip);
