// ItemPanel: what the makeup and dress-up item menus do alike to their panel
// of twelve item buttons and to the sparkle of a new pick.
#pragma once

#include <functional>
#include <string>

namespace eng {
class GameObject;
class ParticleEffect;
}  // namespace eng

namespace character {

// Gives button k (child k of panel, 0 to sprites::kItemsPerCategory - 1) the picture buttonPath(k + 1).
// A panel with fewer buttons, or a button without an Image, is logged under owner.
void FillItemButtons(eng::GameObject* panel, const char* owner, const std::function<std::string(int item)>& buttonPath);

// The worn item's tick: button k of the panel (item k + 1) gets it when
// `worn` is k + 1; 0 marks none. The ring of the current makeup tab: child
// `selected` of the tab row. The marks are children made once per button
// ("Worn", "Selected"), never hit by a tap, only the marked one active.
void MarkWorn(eng::GameObject* panel, int worn);
void MarkTab(eng::GameObject* tabs, int selected);

// A new item is on: the effect's object made active, the effect played from the start.
void PlaySparkle(eng::ParticleEffect& effect);

}  // namespace character
