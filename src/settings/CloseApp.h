// CloseApp: one component for three small dialogs, chosen by its settings
// and its object's name:
//  - the exit dialog (CloseAppA): Yes saves the preferences and ends the
//    game, No closes the dialog and lets the banner back;
//  - the rating dialog (RateApp, CloseAppA off): Yes stores "RateApp" = 1 and
//    closes the dialog (a GoToLink on the same button opens the store page);
//  - the older settings panel, an object named "Settings" whose first child
//    holds the sound slider at index 1 and the music slider at index 2.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class GameObject;
class Slider;
}  // namespace eng

class CloseApp : public eng::Behaviour {
 public:
  eng::GameObject* Yes = nullptr;
  eng::GameObject* No = nullptr;
  bool CloseAppA = true;
  bool RateApp = false;
  eng::Slider* SliderMusic = nullptr;
  eng::Slider* SliderSound = nullptr;

  void Start() override;

  // Bound to the older panel's sliders in the scene file.
  void ChangeMusicVolume();
  void ChangeSoundVolume();
  // What No does, when the dialog is open (the back key over the volume panel).
  void Dismiss();

  static void Reflect(eng::TypeBuilder<CloseApp>& t);

 private:
  void YesF();
  void YesRate();
  void NoF();
};
