/*
 * Keeps option texts and a selected index, and builds the open list as scene objects only while it
 * is needed. Changes to the options or the index pass through Constrain and then
 * RefreshShownValue, so the caption follows the selection. Show remembers its objects by id, and
 * list, isShown and Hide look them up again through the world. A tap on a row runs Choose, which
 * closes the list before it sets the value. Update brings in translated texts and settles the open
 * list on a whole row.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
// A canvas rectangle in the units of a parent's children.
Rect ToLocal(const GameObject& parent, const Rect& canvas) {
  // The scale is the parent's canvas width over its own width, used for both axes; a parent
  // without width counts as 1. With a parent 500 wide that covers 1000 canvas units from x = 100,
  // canvas x 300 becomes (300 - 100) / 2 = 100.
  const Rect p = parent.WorldRect();
  const float s = parent.rect.w > 0.f && p.w > 0.f ? p.w / parent.rect.w : 1.f;
  return {(canvas.x - p.x) / s, (canvas.y - p.y) / s, canvas.w / s, canvas.h / s};
}
}  // namespace

void Dropdown::Awake() {
  value_ = Constrain(value_);
  ApplyOptionKeys();
  RefreshShownValue();
}

bool Dropdown::ApplyOptionKeys() {
  if (optionKeys.empty() || keysGeneration_ == Strings::Generation()) return false;
  keysGeneration_ = Strings::Generation();
  // Keys and options may differ in number: 3 keys with 10 options change at most the first three
  // texts.
  const std::size_t n = std::min(optionKeys.size(), options_.size());
  for (std::size_t k = 0; k < n; ++k)
    if (!optionKeys[k].empty()) options_[k] = Strings::Get(optionKeys[k]);
  return true;
}

// The list hangs under the top-level object, not under the dropdown, so it would stay on screen if
// it were not closed here.
void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerUp(Vec2 point, bool over) {
  Selectable::OnPointerUp(point, over);
  // Asked again at release, since the control may have been disabled while it was held.
  if (over && AcceptsPointer()) Show();
}

// [SECTION] Options and value

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  OptionsChanged();
}

void Dropdown::AddOption(std::string option) {
  options_.push_back(std::move(option));
  OptionsChanged();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  OptionsChanged();
}

void Dropdown::RemoveOptionAt(int index) {
  if (index < 0 || index >= static_cast<int>(options_.size())) {
    Log("Dropdown on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "': no option " +
        std::to_string(index) + " to remove (" + std::to_string(options_.size()) + " options)");
    return;
  }
  options_.erase(options_.begin() + index);
  OptionsChanged();
}

void Dropdown::ClearOptions() {
  options_.clear();
  OptionsChanged();
}

// Shared last step of the calls that change the options. It keeps the index, not the text: with A,
// B, C and value 1, removing A leaves value 1, which is now C.
void Dropdown::OptionsChanged() {
  Hide();
  value_ = Constrain(value_);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  // Compares the values after clamping, so with 3 options and value 2, SetValue(9) stays at 2 and
  // notifies nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Constrain(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // A click list may call this before Awake has put a scene's value in range.
  value_ = Constrain(value_);
  if (!captionText) return;
  // Constrain has just run, so a value that is not negative is a valid index here.
  captionText->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : std::string());
}

// With 3 options, 7 becomes 2 and -4 becomes 0. The -1 of an empty dropdown turns into 0 at the
// first refresh after options are added.
int Dropdown::Constrain(int index) const {
  if (options_.empty()) return -1;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

// [SECTION] The list

bool Dropdown::isShown() const { return list() != nullptr; }

GameObject* Dropdown::list() const {
  World* w = gameObject() ? gameObject()->world() : nullptr;
  // An id of 0 means no list was opened. Looking the object up each time avoids holding a pointer
  // to one that has been destroyed.
  return w && listId_ ? w->FindById(listId_) : nullptr;
}

void Dropdown::Show() {
  if (isShown() || !gameObject() || !gameObject()->world()) return;
  if (options_.empty()) return;  // nothing to choose from
  GameObject& self = *gameObject();
  GameObject* root = &self;
  while (root->parent()) root = root->parent();

  const Rect own = self.WorldRect();
  // Canvas units per unit of the dropdown. itemHeight is in the dropdown's own units, so it has to
  // be scaled before the list is placed on the canvas.
  const float scale = self.rect.h > 0.f && own.h > 0.f ? own.h / self.rect.h : 1.f;
  const float rowLocal = itemHeight > 0.f ? itemHeight : self.rect.h;
  const float row = rowLocal * scale;
  const int count = static_cast<int>(options_.size());
  // The check for empty options above keeps count at 1 or more, which std::clamp needs for its
  // bounds. A maxVisibleItems of 0 still shows one row.
  const int visible = std::clamp(maxVisibleItems, 1, count);
  Rect listCanvas{own.x, own.y + own.h, own.w, row * static_cast<float>(visible)};
  // For a dropdown at y 1700, 80 high, six rows of 80 would end at 2260, beyond the 1920 canvas,
  // so the list moves up to 1700 - 480 = 1220. The max keeps its top on the canvas.
  if (listCanvas.y + listCanvas.h > kReferenceHeight) listCanvas.y = std::max(0.f, own.y - listCanvas.h);

  // Creation order matters: later children are drawn on top and hit first, so the blocker must
  // come before the frame and the list.
  GameObject* blocker = root->CreateChild("Dropdown Blocker");
  blocker->rect = ToLocal(*root, {0.f, 0.f, kReferenceWidth, kReferenceHeight});
  // The hit test finds only objects with a Graphic, whatever its colour, so the blocker needs this
  // invisible Image to catch taps.
  blocker->AddComponent<Image>()->color = Color::Clear();
  // The dropdown owns the rows' listeners: rows may outlive it by a frame.
  blocker->AddComponent<Button>()->onClick.AddListener(*this, [this] { Hide(); });
  blockerId_ = blocker->id();

  if (listBorder.a > 0) {
    // A coloured edge just outside the list, drawn under it.
    constexpr float kEdge = 6.f;
    GameObject* frame = root->CreateChild("Dropdown Frame");
    // Sticks out at both sides and at the bottom; the top stays level with the list.
    frame->rect = ToLocal(*root, {listCanvas.x - kEdge, listCanvas.y, listCanvas.w + 2.f * kEdge, listCanvas.h + kEdge});
    auto* edge = frame->AddComponent<Image>();
    edge->color = listBorder;
    edge->fillWhenEmpty = true;
    // Lets a tap on the edge fall through to the blocker, which closes the list.
    edge->raycastTarget = false;
    frameId_ = frame->id();
  }

  GameObject* listObject = root->CreateChild("Dropdown List");
  listObject->rect = ToLocal(*root, listCanvas);
  auto* background = listObject->AddComponent<Image>();
  background->color = listColor;
  background->fillWhenEmpty = true;
  listId_ = listObject->id();

  const float width = listObject->rect.w;
  // Measured again from the list's rectangle because the top-level object's units may differ from
  // the dropdown's.
  const float rowHeight = listObject->rect.h / static_cast<float>(visible);
  GameObject* content = listObject->CreateChild("Content");
  content->rect = {0.f, 0.f, width, rowHeight * static_cast<float>(count)};
  auto* scroll = listObject->AddComponent<ScrollView>();
  scroll->content = content;
  scroll->vertical = true;
  scroll->horizontal = false;
  scroll->scrollSensitivity = rowHeight * static_cast<float>(visible);  // a page per notch
  rowHeight_ = rowHeight;

  const float fontSize = captionText ? captionText->fontSize : std::max(1.f, rowHeight * 0.45f);
  for (int i = 0; i < count; ++i) {
    GameObject* item = MakeRow(content, i);
    item->SetName("Item " + std::to_string(i));
    item->rect = {0.f, rowHeight * static_cast<float>(i), width, rowHeight};
    auto* image = item->GetComponent<Image>();
    // A prefab may lack an Image or a Button; the row needs both to be coloured and tapped.
    if (!image) image = item->AddComponent<Image>();
    image->color = i == value_ ? selectedColor : listColor;
    auto* button = item->GetComponent<Button>();
    if (!button) button = item->AddComponent<Button>();
    button->onClick.AddListener(*this, [this, i] { Choose(i); });
    Text* text = item->GetComponentInChildren<Text>();
    if (!text) continue;
    // Only a label on a child object is inset; a Text on the row itself shares the row's
    // rectangle. A width of 200 gives an inset of 20, and 600 gives the limit of 24.
    if (text->gameObject() != item) {
      const float inset = std::min(24.f, width * 0.1f);
      text->gameObject()->rect = {inset, 0.f, std::max(0.f, width - 2.f * inset), rowHeight};
    }
    text->text = options_[static_cast<std::size_t>(i)];
    text->fontSize = fontSize;
    text->color = itemTextColor;
  }
  // Open on the selected row (on the likely one while only the placeholder is).
  const int openAt = value_ == 0 && openAtWhenUnset > 0 ? std::min(openAtWhenUnset, count - 1) : value_;
  // The position is the row divided by the number of rows that do not fit: with 20 options and 6
  // visible, row 7 gives 7 / 14 = 0.5, and rows from 14 on are capped at 1.
  if (count > visible && openAt >= 0)
    scroll->SetVerticalNormalizedPosition(std::min(1.f, static_cast<float>(openAt) / static_cast<float>(count - visible)));
}

void Dropdown::Update() {
  if (ApplyOptionKeys()) RefreshShownValue();
  GameObject* listObject = list();
  if (!listObject || rowHeight_ <= 0.f) return;
  auto* scroll = listObject->GetComponent<ScrollView>();
  if (!scroll || !scroll->content || scroll->dragging()) return;
  // Slow enough to be read: settle on the nearest whole row.
  constexpr float kSettleSpeed = 240.f;
  if (std::abs(scroll->velocity().y) > kSettleSpeed) return;
  const float y = scroll->content->rect.y;
  const float range = scroll->ScrollRange().y;
  // The content's y is 0 at the top and negative further down. With rows of 80, -130 is -1.625
  // rows and settles at -160.
  const float snapped = std::clamp(std::round(y / rowHeight_) * rowHeight_, -range, 0.f);
  // Already at rest on a row, so there is nothing to stop or move.
  if (snapped == y && scroll->velocity().y == 0.f) return;
  // Ends the leftover glide, which could otherwise carry the content off the row again.
  scroll->StopMovement();
  scroll->content->rect.y = snapped;
}

GameObject* Dropdown::MakeRow(GameObject* content, int index) {
  if (!itemPrefab.empty()) {
    // The packaged row when there is one; a name the scene set must exist.
    std::error_code ec;
    // With the error code, a failed file check counts as a missing file instead of throwing.
    const bool exists = std::filesystem::exists(SceneManager::PrefabFileOf(itemPrefab), ec);
    // The default name without a file goes straight to the plain row. Other names are still given
    // to LoadPrefab, and a null result falls through to the plain row too.
    if (exists || itemPrefab != "DropdownItem") {
      if (GameObject* row = SceneLoader::LoadPrefab(itemPrefab, content)) return row;
    }
  }
  GameObject* item = content->CreateChild("Item " + std::to_string(index));
  item->AddComponent<Image>()->fillWhenEmpty = true;
  item->AddComponent<Button>();
  GameObject* label = item->CreateChild("Label");
  auto* text = label->AddComponent<Text>();
  text->alignment = "MiddleLeft";
  text->wrap = false;
  text->richText = false;
  text->raycastTarget = false;
  return item;
}

// Ids are zeroed at once, so isShown is false immediately even though the objects live on until
// the frame ends. That delay matters, because the tapped row or blocker is still running its own
// click. Repeated calls find only zeros and do nothing.
void Dropdown::Hide() {
  World* w = gameObject() ? gameObject()->world() : World::Current();
  for (std::uint64_t* id : {&listId_, &frameId_, &blockerId_}) {
    if (*id && w)
      if (GameObject* o = w->FindById(*id)) Destroy(o);
    *id = 0;
  }
}

void Dropdown::Choose(int index) {
  // Closing first lets onValueChanged listeners see a closed list, and one they open themselves
  // stays open.
  Hide();
  SetValue(index);
}

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
  t.Base<Selectable>();
  t.Field("options", &Dropdown::options_);
  // Bound to the member directly, so a value set through this field skips Constrain until Awake or
  // the next refresh.
  t.Field("value", &Dropdown::value_);
  t.Field("captionText", &Dropdown::captionText);
  t.Field("optionKeys", &Dropdown::optionKeys);
  t.Field("itemHeight", &Dropdown::itemHeight);
  t.Field("maxVisibleItems", &Dropdown::maxVisibleItems);
  t.Field("listColor", &Dropdown::listColor);
  t.Field("selectedColor", &Dropdown::selectedColor);
  t.Field("itemTextColor", &Dropdown::itemTextColor);
  t.Field("listBorder", &Dropdown::listBorder);
  t.Field("itemPrefab", &Dropdown::itemPrefab);
  t.Field("openAtWhenUnset", &Dropdown::openAtWhenUnset);
  t.Field("onValueChanged", &Dropdown::onValueChanged);
  t.Method("SetValue", &Dropdown::SetValue);
  t.Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
  t.Method("AddOption", &Dropdown::AddOption);
  t.Method("ClearOptions", &Dropdown::ClearOptions);
  t.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
  t.Method("Show", &Dropdown::Show);
  t.Method("Hide", &Dropdown::Hide);
}

GS_REGISTER_COMPONENT(Dropdown);

}  // namespace eng
