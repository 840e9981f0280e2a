// SurpriseLook: the studios' "surprise look" button. The player watches a
// rewarded video; once the reward is earned the girl gets a random look,
// picked category by category through the studio's own item menu, so its
// rules hold (garments that exclude each other, the makeup hairstyle carried
// into the dress-up studio). Without a video to show, the button's bubble
// says so for a moment.
//
// The rewarded placement lives on the ad manager's object of the first scene;
// a studio started on its own (--scene) has none, and says so too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

class AdReward;
class LoadCharacterFull;
class LoadMakeUp;
class SelectItemMenu;
class SelectItemMenuDressup;

class SurpriseLook : public eng::Behaviour {
 public:
  // One studio's menu and view: the makeup pair or the dress-up pair.
  SelectItemMenu* makeupMenu = nullptr;
  LoadMakeUp* makeupView = nullptr;
  SelectItemMenuDressup* dressupMenu = nullptr;
  LoadCharacterFull* dressupView = nullptr;
  // Shown for MessageTime seconds when no video can be shown.
  eng::GameObject* NoVideo = nullptr;
  float MessageTime = 2.5f;

  // Asks for a rewarded ad when none is loading or ready yet.
  void Start() override;

  // The button's click.
  void ShowSurprise();
  // The reward: a random look through the menu's rules.
  void DressRandom();

  static void Reflect(eng::TypeBuilder<SurpriseLook>& t);

 private:
  static AdReward* Placement();
  void DressRandomMakeup();
  void DressRandomDressup();
  void SayNoVideo();
  eng::Task HideMessageLater();
};
