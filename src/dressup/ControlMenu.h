// ControlMenu: the row of eight category tabs of a dress-up scene. It only
// follows the dress-up menu's current category and swaps the "-ON" and "-OFF"
// pictures of the previously marked tab and the new one.
//
// The object's children are the tabs, child c being the tab of category c.
// The tabs' pictures at scene start are scene content (tab 0 on, the rest off).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class Image;
}

class ControlMenu : public eng::Behaviour {
 public:
  // Category whose tab shows its "-ON" picture; 0 again whenever a tab row is created.
  static inline int SelectedMenu = 0;

  // Tab names by category, skirt scene and dress scene.
  std::vector<std::string> numeButoane{"coafuri", "bluze", "fuste", "pantaloni",
                                       "coliere", "coronite", "posete", "pantofi"};
  std::vector<std::string> numeButoane2{"coafuri", "rochii", "jachete", "colanti",
                                        "coliere", "coronite", "posete", "pantofi"};

  void Awake() override;

  // Called by a tab's click list right after SelectItemMenuDressup.SelectItemList.
  void ChangeMenuSelectedItem();

  // "Sprites/butoane/btn-<name>-ON" or "-OFF".
  static std::string TabSpritePath(const std::string& name, bool on);

  static void Reflect(eng::TypeBuilder<ControlMenu>& t);

 private:
  // The image of tab `index`, or nullptr (logged) when the table or the row has no such tab.
  eng::Image* TabImage(const std::vector<std::string>& names, int index) const;
};
