// Dropdown: a button that shows its selected option and, when tapped, opens a
// list of every option; choosing one selects it and closes the list.
//
// The list is built when it opens, as the last children of the dropdown's
// top-level object (so it is drawn and hit above everything of that canvas):
// a full-canvas "Dropdown Blocker" that closes the list on a tap outside it,
// and "Dropdown List", a scroll view of rows "Item N", each a Button with a
// Text. The list opens below the dropdown, or above it when there is no room
// below, showing at most maxVisibleItems rows at a time. Each row is built from
// the prefab named by itemPrefab (prefabs/DropdownItem.json: an Image and a
// Button, and a Text below them); the dropdown sizes it, names it "Item N" and
// fills in its colours and label. Without that file a plain row is built in code.
// The wheel turns the list a page (its visible rows) per notch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class Text;

class Dropdown : public Selectable {
 public:
  // Shows the selected option; may be null.
  Text* captionText = nullptr;
  // Height of one row; 0 uses the dropdown's own height.
  float itemHeight = 0.f;
  int maxVisibleItems = 6;
  Color listColor{255, 255, 255, 255};
  Color selectedColor{255, 214, 232, 255};
  Color itemTextColor{40, 40, 40, 255};
  // An edge around the open list; clear draws none.
  Color listBorder{0, 0, 0, 0};
  // The row prefab; empty builds plain rows.
  std::string itemPrefab = "DropdownItem";
  // The option the list opens on while the first one (a placeholder) is
  // selected; -1 opens at the top. A long list of years opens near a likely one.
  int openAtWhenUnset = -1;
  // String-table keys of the first options (a placeholder such as "Year"):
  // option k shows the text of key k in the player's language, again after
  // a language change; "" leaves option k as it is.
  std::vector<std::string> optionKeys;
  ValueEvent<int> onValueChanged;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerUp(Vec2 point, bool over) override;
  // An open list rests on whole rows: once a drag or glide slows down, it
  // settles on the nearest row, so no row is ever cut at the list's edges.
  void Update() override;

  const std::vector<std::string>& options() const { return options_; }
  // Changing the options keeps the selection in range without notifying, and
  // closes an open list (its rows would be stale).
  void SetOptions(std::vector<std::string> options);
  void AddOption(std::string option);
  void AddOptions(const std::vector<std::string>& options);
  void RemoveOptionAt(int index);
  void ClearOptions();

  // The selected index: 0 .. options - 1, or -1 while there are no options.
  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Puts the selected option's text into captionText.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isShown() const;
  // The open list, or nullptr.
  GameObject* list() const;

  static void Reflect(TypeBuilder<Dropdown>& t);

 private:
  int Constrain(int index) const;
  void OptionsChanged();
  // Puts the keyed options' texts in when the language changed since last
  // time; true when it did.
  bool ApplyOptionKeys();
  void Choose(int index);
  GameObject* MakeRow(GameObject* content, int index);

  std::vector<std::string> options_;
  int value_ = 0;
  std::uint64_t listId_ = 0;
  std::uint64_t blockerId_ = 0;
  std::uint64_t frameId_ = 0;
  float rowHeight_ = 0.f;  // of the open list, in its own units
  int keysGeneration_ = -1;
};

}  // namespace eng
