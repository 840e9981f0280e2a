/*
 * Builds a timed message as an ordinary object with a panel and a text child, and lets the
 * component on it count down and remove it. The object's name is the link between calls: Show
 * finds the notice still up by it.
 */
#include "platform/ui/Notice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

// The object removes itself here, so a caller should not hold on to the pointer Show returned.
void Notice::Update() {
  Seconds -= Time::deltaTime();
  if (Seconds <= 0.f && gameObject()) {
    gameObject()->SetActive(false);
    Destroy(gameObject());
  }
}

GameObject* Notice::Show(const std::string& text, float seconds) {
  Log("Notice: " + text);
  World* world = World::Current();
  if (!world) return nullptr;
  // Deactivated first, so the old notice is hidden even if destruction takes effect later.
  if (GameObject* old = world->Find(kObjectName)) {
    old->SetActive(false);
    Destroy(old);
  }
  GameObject* o = world->CreateObject(kObjectName);
  o->rect = Rect{90.f, 820.f, 900.f, 280.f};
  auto* panel = o->AddComponent<Image>();
  panel->fillWhenEmpty = true;
  panel->color = Color{30, 30, 40, 230};
  panel->raycastTarget = false;
  auto* notice = o->AddComponent<Notice>();
  notice->Seconds = seconds;
  GameObject* label = o->CreateChild("Text");
  // Leaves margins of 40 at the sides and 30 above and below inside the 900 by 280 panel.
  label->rect = Rect{40.f, 30.f, 820.f, 220.f};
  auto* t = label->AddComponent<Text>();
  t->fontSize = 48.f;
  t->color = Color{255, 255, 255, 255};
  t->alignment = "MiddleCenter";
  t->raycastTarget = false;
  t->SetText(text);
  DontDestroyOnLoad(o);
  return o;
}

void Notice::Reflect(TypeBuilder<Notice>& t) { t.Field("Seconds", &Notice::Seconds); }

GS_REGISTER_COMPONENT(Notice);

}  // namespace eng
