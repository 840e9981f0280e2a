#include "shell/Tranzition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "settings/SoundManager.h"
#include "shell/Interstitial.h"

void Tranzition::LoadNextScene(int SceneID) {
  // Active first, so the sequence runs even on a cover that was hidden until the click.
  gameObject()->SetActive(true);
  SceneIDs = SceneID;
  StartCoroutine(Sequence());
}

eng::Task Tranzition::Sequence() {
  float countdown = PlayAdd ? kWaitWithAds : kWaitPlain;
  // The first subtraction belongs to the frame of the click.
  do {
    countdown -= eng::Time::deltaTime();
    co_await eng::NextFrame{};
  } while (countdown > 0.f);

  if (PlayAdd && SoundManager::ActiveAds && SoundManager::NrClickuri > kClickThreshold) {
    AdIsPlayng = true;
    Nrs = SceneIDs;
    shell::ShowInterstitialThen(&Tranzition::CloseAction);
  } else {
    eng::SceneManager::LoadScene(SceneIDs);
  }
  co_await eng::NextFrame{};
}

void Tranzition::CloseAction() {
  AdIsPlayng = false;
  eng::SceneManager::LoadScene(SceneIDs);
}

void Tranzition::Reflect(eng::TypeBuilder<Tranzition>& t) {
  t.Field("LevelMax", &Tranzition::LevelMax);
  t.Field("PlayAdd", &Tranzition::PlayAdd);
  t.Method("LoadNextScene", &Tranzition::LoadNextScene);
}

GS_REGISTER_COMPONENT(Tranzition);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("Tranzition")
    .Field("SceneIDs", &Tranzition::SceneIDs)
    .Field("AdIsPlayng", &Tranzition::AdIsPlayng)
    .Field("Nrs", &Tranzition::Nrs);
}  // namespace
