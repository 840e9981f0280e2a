/*
 * Loads SceneName as soon as the component starts, or after a wait counted in a coroutine. When
 * the wait ends, Adds and the shared click count decide whether the load runs directly or is
 * handed to the interstitial as its follow-up action.
 */
#include "shell/TranzitionOutNew.h"

#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "settings/SoundManager.h"
#include "shell/Interstitial.h"
#include "shell/Tranzition.h"

void TranzitionOutNew::Start() {
  if (instantTranzition) {
    eng::SceneManager::LoadScene(SceneName);
    return;
  }
  StartCoroutine(Sequence());
}

eng::Task TranzitionOutNew::Sequence() {
  float countdown = kWait;
  // Time is subtracted before each pause: with frames of 0.5 s, the 2 s are used up after four
  // passes.
  do {
    countdown -= eng::Time::deltaTime();
    co_await eng::NextFrame{};
  } while (countdown > 0.f);

  // A count of 4 still loads directly; 5 is the first to bring the advertisement.
  if (SoundManager::NrClickuri > Tranzition::kClickThreshold && Adds) {
    // The action keeps its own copy of the name: it may run after this
    // component has gone with its scene.
    shell::ShowInterstitialThen([sceneName = SceneName] {
      Tranzition::AdIsPlayng = false;
      eng::SceneManager::LoadScene(sceneName);
    });
  } else {
    eng::SceneManager::LoadScene(SceneName);
  }
}

void TranzitionOutNew::Reflect(eng::TypeBuilder<TranzitionOutNew>& t) {
  t.Field("SceneName", &TranzitionOutNew::SceneName);
  t.Field("instantTranzition", &TranzitionOutNew::instantTranzition);
  t.Field("Adds", &TranzitionOutNew::Adds);
}

GS_REGISTER_COMPONENT(TranzitionOutNew);
