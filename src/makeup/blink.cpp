/*
 * Update runs the countdown and starts Blink as a coroutine, which steps the lid Image through its
 * pictures and calls ShowClosedLook around the closed frame. The worn look is read from
 * PersonajInit::MainCharacter at that moment, so a changed lash set or eyeshadow appears with the
 * next blink. OnDisable goes through the same method to put the open-eye layers back.
 */
#include "makeup/blink.h"

#include <string>

#include "character/PersonajInit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"

namespace {
// Counting 5.0 down by 120 float frames of 1/24 s leaves about a microsecond
// instead of 0; without this slack the blink would come a frame late.
constexpr float kRounding = 1e-4f;
void SetPicture(eng::GameObject* o, const std::string& path) {
  if (auto* image = o->GetComponent<eng::Image>()) image->sprite = eng::Resources::LoadSprite(path);
}
}  // namespace

void blink::Update() {
  blinkInterval -= eng::Time::deltaTime();
  if (blinkInterval <= kRounding && !winking) {
    // The new interval counts from the start of this blink. Its minimum of 5 s is far longer than
    // the 0.3 s blink, so in ordinary frames one blink has ended before the next is due.
    blinkInterval = eng::Random::Range(5.f, 8.f);
    StartCoroutine(Blink());
  }
}

eng::Task blink::Blink() {
  auto* lid = gameObject()->GetComponent<eng::Image>();
  if (!lid) {
    eng::Log("blink: '" + gameObject()->Path() + "' has no Image");
    co_return;
  }
  const char* half = LS ? "Sprites/pers intro/pozitie_clipit1-intro" : "Sprites/personaj LS/pozitie_clipit1";
  const char* closed = LS ? "Sprites/pers intro/pozitie_clipit2-intro" : "Sprites/personaj LS/pozitie_clipit2";

  lid->color = eng::Color::White();
  lid->sprite = eng::Resources::LoadSprite(half);
  co_await eng::Seconds{0.1f};
  lid->sprite = eng::Resources::LoadSprite(closed);
  ShowClosedLook(true);
  co_await eng::Seconds{0.1f};
  ShowClosedLook(false);
  lid->sprite = eng::Resources::LoadSprite(half);
  co_await eng::Seconds{0.1f};
  // The picture stays; it is just invisible until the next blink.
  lid->color = eng::Color::Clear();
}

void blink::ShowClosedLook(bool closed) {
  const PersonajInit::Car& look = PersonajInit::MainCharacter;
  if (Lashes) Lashes->SetActive(!closed);
  if (LidLashes) {
    if (closed) SetPicture(LidLashes, "Sprites/personaj LS/pozitie_clipit2-gene" + std::to_string(look.IDMGene));
    LidLashes->SetActive(closed);
  }
  if (LidShadow) {
    // Number 0 means no eyeshadow is worn: the layer then stays hidden and no picture is loaded.
    // With IDMFard 3 the closed lid shows the picture ending in -fard3.
    const bool shadow = closed && look.IDMFard > 0;
    if (shadow) SetPicture(LidShadow, "Sprites/personaj LS/pozitie_clipit2-fard" + std::to_string(look.IDMFard));
    LidShadow->SetActive(shadow);
  }
}

void blink::OnDisable() { ShowClosedLook(false); }

void blink::Reflect(eng::TypeBuilder<blink>& t) {
  t.Field("blinkInterval", &blink::blinkInterval);
  t.Field("winking", &blink::winking);
  t.Field("LS", &blink::LS);
  t.Field("Lashes", &blink::Lashes);
  t.Field("LidShadow", &blink::LidShadow);
  t.Field("LidLashes", &blink::LidLashes);
}

GS_REGISTER_COMPONENT(blink);
