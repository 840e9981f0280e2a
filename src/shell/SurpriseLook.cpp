#include "shell/SurpriseLook.h"

#include <vector>

#include "ads/AdMob.h"
#include "ads/AdReward.h"
#include "character/PersonajInit.h"
#include "dressup/LoadCharacterFull.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/LoadMakeUp.h"
#include "makeup/SelectItemMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace {
constexpr int kItems = 12;

// An item of the category other than the one worn, so the menu puts it on
// rather than taking the worn one off.
int OtherItem(int worn) {
  const int k = eng::Random::Range(1, kItems + 1);
  return k == worn ? k % kItems + 1 : k;
}

bool Coin() { return eng::Random::Range(0, 2) == 1; }
}  // namespace

AdReward* SurpriseLook::Placement() {
  AdMob* manager = AdMob::Instance();
  return manager && manager->gameObject() ? manager->gameObject()->GetComponent<AdReward>() : nullptr;
}

void SurpriseLook::Start() {
  if (NoVideo) NoVideo->SetActive(false);
  AdReward* reward = Placement();
  // A closed ad asks for the next one itself; only the first needs asking.
  if (reward && !reward->ad) reward->Request();
}

void SurpriseLook::ShowSurprise() {
  AdReward* reward = Placement();
  if (!reward) {
    eng::Log("SurpriseLook: no rewarded placement in this run");
    SayNoVideo();
    return;
  }
  // The placement outlives the studio: its actions must not reach a gone button.
  const std::uint64_t selfId = gameObject()->id();
  auto guarded = [selfId, this](void (SurpriseLook::*action)()) {
    return [selfId, this, action] {
      eng::World* w = eng::World::Current();
      eng::GameObject* o = w ? w->FindById(selfId) : nullptr;
      if (o && o->GetComponent<SurpriseLook>() == this) (this->*action)();
    };
  };
  reward->OnRewardComplete = guarded(&SurpriseLook::DressRandom);
  reward->OnRewardNotAvailable = guarded(&SurpriseLook::SayNoVideo);
  reward->Show();
}

void SurpriseLook::DressRandom() {
  if (makeupMenu) DressRandomMakeup();
  else if (dressupMenu) DressRandomDressup();
  else eng::Log("SurpriseLook on '" + gameObject()->Path() + "' has no menu to dress with");
}

void SurpriseLook::DressRandomMakeup() {
  const int current = SelectItemMenu::SelectedItem;
  for (int c = 0; c < sprites::kMakeupCategories; ++c) {
    const auto field = SelectItemMenu::CategoryField(c);
    if (!field) continue;
    makeupMenu->SelectItemList(c);
    makeupMenu->SelectI(OtherItem(PersonajInit::MainCharacter.*field));
  }
  // Back on the tab the player had open.
  makeupMenu->SelectItemList(current);
  if (makeupView) makeupView->LoadAllMakeups();
}

void SurpriseLook::DressRandomDressup() {
  const std::string& scene = eng::SceneManager::GetActiveSceneName();
  const bool skirtScene = scene == SelectItemMenuDressup::kSkirtScene;
  // Hair, top, bottom and accessories; the optional pieces by a coin each.
  std::vector<int> categories{0, 1};
  if (skirtScene) {
    categories.push_back(Coin() ? 2 : 3);  // a skirt or trousers
  } else {
    if (Coin()) categories.push_back(2);  // a jacket over the dress
    if (Coin()) categories.push_back(3);  // tights
  }
  categories.push_back(4);
  if (Coin()) categories.push_back(5);  // a crown
  categories.push_back(6);
  categories.push_back(7);

  const int current = SelectItemMenuDressup::SelectedItem;
  for (int c : categories) {
    const auto field = SelectItemMenuDressup::CategoryField(scene, c);
    if (!field) continue;
    dressupMenu->SelectItemList(c);
    dressupMenu->SelectI(OtherItem(PersonajInit::MainCharacter.*field));
  }
  dressupMenu->SelectItemList(current);
  if (dressupView) dressupView->RelodeCharacter();
}

void SurpriseLook::SayNoVideo() {
  if (!NoVideo) return;
  NoVideo->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(HideMessageLater());
}

eng::Task SurpriseLook::HideMessageLater() {
  co_await eng::Seconds{MessageTime};
  if (NoVideo) NoVideo->SetActive(false);
}

void SurpriseLook::Reflect(eng::TypeBuilder<SurpriseLook>& t) {
  t.Field("makeupMenu", &SurpriseLook::makeupMenu);
  t.Field("makeupView", &SurpriseLook::makeupView);
  t.Field("dressupMenu", &SurpriseLook::dressupMenu);
  t.Field("dressupView", &SurpriseLook::dressupView);
  t.Field("NoVideo", &SurpriseLook::NoVideo);
  t.Field("MessageTime", &SurpriseLook::MessageTime);
  t.Method("ShowSurprise", &SurpriseLook::ShowSurprise);
  t.Method("DressRandom", &SurpriseLook::DressRandom);
}

GS_REGISTER_COMPONENT(SurpriseLook);
