/*
 * Counts ShowTime down by the frame time and, once it reaches zero, shows one object and hides the
 * other.
 */
#include "shell/LoadingBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

void LoadingBar::Awake() { ShowTime = 1.0f; }

void LoadingBar::Update() {
  ShowTime -= eng::Time::deltaTime();
  if (ShowTime > 0.f) return;
  // Every later frame repeats it, so the two objects stay swapped.
  if (ObjectToShow) ObjectToShow->SetActive(true);
  // Either reference may be empty; the other object is still switched.
  if (ObjectToHide) ObjectToHide->SetActive(false);
}

void LoadingBar::Reflect(eng::TypeBuilder<LoadingBar>& t) {
  t.Field("ShowTime", &LoadingBar::ShowTime);
  t.Field("ObjectToShow", &LoadingBar::ObjectToShow);
  t.Field("ObjectToHide", &LoadingBar::ObjectToHide);
}

GS_REGISTER_COMPONENT(LoadingBar);
