// Tranzition: the scene change of the menu buttons. A button's click list calls
// LoadNextScene(index); the object (a full-screen cover) turns active, waits
// 0.5 s, or 2 s when PlayAdd is on, and then loads the scene, first handing the
// load to a full-screen advertisement when enough clicks have been made.
//
// The statics are shared by every Tranzition and live for the whole run: the
// latest request wins, because the index is read again when the load starts.
#pragma once

#include "platform/core/Component.h"

class Tranzition : public eng::Behaviour {
 public:
  // Index the latest LoadNextScene asked for.
  static inline int SceneIDs = 0;
  // True while a transition waits for an advertisement to close.
  static inline bool AdIsPlayng = false;
  // Copy of SceneIDs taken when an advertisement is asked for; nothing reads it.
  static inline int Nrs = 0;

  // Scene-editor values; nothing uses LevelMax.
  int LevelMax = 0;
  bool PlayAdd = false;

  // Seconds the cover stays before the load.
  static constexpr float kWaitPlain = 0.5f;
  static constexpr float kWaitWithAds = 2.0f;
  // More sounding clicks than this make the next advertising transition show one.
  static constexpr int kClickThreshold = 4;

  void LoadNextScene(int SceneID);

  static void Reflect(eng::TypeBuilder<Tranzition>& t);

 private:
  eng::Task Sequence();
  // Holds no state of its own: it reads SceneIDs when it runs.
  static void CloseAction();
};
