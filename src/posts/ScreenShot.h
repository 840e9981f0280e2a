// ScreenShot: the camera button. Saves what the screen shows to the picture
// gallery, in the album "Pictures/<product name>", named by the capture time
// ("2025-03-07 18-04-09-58.png": one clock reading, milliseconds last).
//
// The sequence: make sure the gallery may be written (asking the player if
// need be, and going on from her answer), hide the `hiders` images and the
// `specialHide` objects, wait for a frame drawn without them, read it back,
// save it, wait one more drawn frame and put everything back. Only a picture
// that really reached the gallery gets the flash, the shutter sound and the
// short "saved" note. The picture is the game's own frame: no ad views, no
// bars around the canvas, only the `photoArea` when one is set.
//
// One picture at a time: a tap while one is being taken is ignored. However
// the sequence ends (the button's object switched off, the scene left), the
// hidden controls come back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class AudioSource;
class GameObject;
struct DateTime;
}  // namespace eng

class ScreenShot : public eng::Behaviour {
 public:
  // How long the player may think about the permission dialog.
  static constexpr float kAnswerSeconds = 60.f;

  eng::GameObject* CameraFlash = nullptr;
  std::vector<eng::GameObject*> hiders;
  std::vector<eng::GameObject*> specialHide;
  // The shutter sound. Unset: the audio source on the camera's own object.
  // Our studios set it, because the camera's own source plays its click.
  eng::AudioSource* Shutter = nullptr;
  // The part of the canvas the picture keeps (its rectangle); unset: the
  // whole canvas. Our studios frame the girl with it.
  eng::GameObject* photoArea = nullptr;
  // Shown for kNoteSeconds after a picture has really been saved.
  eng::GameObject* savedNote = nullptr;
  static constexpr float kNoteSeconds = 2.f;

  void Start() override;
  // Switched off (the tablet closed, the scene left) the note's timer stops
  // with it, so the note goes at once rather than stay for the next visit.
  void OnDisable() override;

  void TakeScreenshot();

  bool busy() const { return busy_; }
  // Full path of the last picture saved ("" before the first).
  const std::string& lastSaved() const { return lastSaved_; }
  // "yyyy-MM-dd HH-mm-ss-<ms>.png" for one reading of the clock.
  static std::string FileNameFor(const eng::DateTime& t);

  static void Reflect(eng::TypeBuilder<ScreenShot>& t);

 private:
  eng::Task Sequence();
  eng::Task ShowNote(int token);

  bool busy_ = false;
  std::string lastSaved_;
  int noteToken_ = 0;  // the latest note; an older one's timer leaves it alone
};
