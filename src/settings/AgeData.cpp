#include "settings/AgeData.h"

#include <charconv>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/DateTime.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/Strings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace {
// The banner of the live ad manager; none when the run started in a later scene.
void SetBannerHidden(bool hidden) {
  if (AdBanner* banner = AdMob::Banner()) banner->Hidden(hidden);
}
}  // namespace

// [SECTION] The chosen date

int AgeData::SelectedIndex(const eng::Dropdown* list) { return list ? list->value() : 0; }

int AgeData::Year() const {
  const int index = SelectedIndex(yearDropdown);
  if (index > 0 && index < static_cast<int>(yearDropdown->options().size())) {
    const std::string& text = yearDropdown->options()[static_cast<std::size_t>(index)];
    int year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (error == std::errc() && end == text.data() + text.size()) return year;
    eng::Log("AgeData: year option '" + text + "' is not a number");
  }
  return eng::DateTime::Now().year;
}

int AgeData::Month() const {
  const int index = SelectedIndex(monthDropdown);
  return index > 0 ? index : eng::DateTime::Now().month;
}

int AgeData::Day() const {
  const int index = SelectedIndex(dayDropdown);
  return index > 0 ? index : eng::DateTime::Now().day;
}

// [SECTION] Set-up

void AgeData::Start() {
  SetBannerHidden(true);
  if (eng::Prefs::HasKey(ageKey)) {
    age_ = eng::Prefs::GetInt(ageKey);
    isUnderage_ = age_ < ageCutoff;
    RemovePanel();
    return;
  }
  if (agePanel) agePanel->SetActive(true);
  isActive_ = true;

  const eng::DateTime now = eng::DateTime::Now();
  if (yearDropdown) {
    std::vector<std::string> years;
    for (int year = now.year; year > now.year - 100; --year) years.push_back(std::to_string(year));
    yearDropdown->AddOptions(years);
    // A hundred years is a long list: it opens on the players' own years
    // (ten years ago at the top), a page a wheel notch from there.
    if (yearDropdown->openAtWhenUnset < 0) yearDropdown->openAtWhenUnset = kOpenYearsAgo + 1;
  }
  if (monthDropdown) {
    std::vector<std::string> months;
    for (int m = 1; m <= 12; ++m) {
      const std::string_view name = eng::DateTime::MonthName(m);
      if (!name.empty()) months.emplace_back(name);
    }
    monthDropdown->AddOptions(months);
  }
  // The gate owns these listeners: a list that outlives it calls nothing.
  auto rebuild = [this](int index) { GenerateDayDropDown(index); };
  if (yearDropdown) yearDropdown->onValueChanged.AddListener(*this, rebuild);
  if (monthDropdown) monthDropdown->onValueChanged.AddListener(*this, rebuild);
  GenerateDayDropDown(0);
}

void AgeData::GenerateDayDropDown(int) {
  if (!dayDropdown) return;
  dayDropdown->SetValue(0);
  const int days = eng::DateTime::DaysInMonth(Year(), Month());
  std::vector<std::string> options;
  options.reserve(static_cast<std::size_t>(days) + 1);
  // The placeholder stays.
  options.push_back(dayDropdown->options().empty() ? std::string() : dayDropdown->options().front());
  for (int d = 1; d <= days; ++d) options.push_back(std::to_string(d));
  dayDropdown->SetOptions(std::move(options));
}

// [SECTION] Answers

void AgeData::OnPressOk() {
  const bool yearChosen = SelectedIndex(yearDropdown) > 0;
  const bool monthChosen = SelectedIndex(monthDropdown) > 0;
  const bool dayChosen = SelectedIndex(dayDropdown) > 0;
  if (yearChosen && monthChosen && dayChosen) {
    const eng::DateTime birth = eng::DateTime::Date(Year(), Month(), Day());
    if (birth.IsValid()) {
      // Up by one at the first moment of the birthday.
      age_ = eng::DateTime::WholeYearsBetween(birth, eng::DateTime::Now());
      eng::Prefs::SetInt(ageKey, age_);
      isUnderage_ = age_ < ageCutoff;
      AdMob::ResetAdConsentKey();
      RemovePanel();
      return;
    }
    eng::Log("AgeData: " + std::to_string(Year()) + "-" + std::to_string(Month()) + "-" + std::to_string(Day()) +
             " is not a date");
  }
  if (agePanel) agePanel->SetActive(false);
  // A day that its month does not have counts as no day.
  const bool dayCounts = dayChosen && !(yearChosen && monthChosen);
  if (incorrectText) incorrectText->SetText(IncompleteDateMessage(yearChosen, monthChosen, dayCounts));
  if (incorrectPanel) incorrectPanel->SetActive(true);
}

void AgeData::OnPressCancel() {
  age_ = 0;
  eng::Prefs::SetInt(ageKey, 0);
  isUnderage_ = true;
  AdMob::ResetAdConsentKey();
  RemovePanel();
}

std::string AgeData::IncompleteDateMessage(bool yearChosen, bool monthChosen, bool dayChosen) {
  // One whole sentence per set of missing parts: languages join lists their own way.
  std::string key = "age.select";
  if (!yearChosen) key += ".year";
  if (!monthChosen) key += yearChosen ? ".month" : "_month";
  if (!dayChosen) key += yearChosen && monthChosen ? ".day" : "_day";
  // Everything chosen never comes here; it reads as the full list all the same.
  if (yearChosen && monthChosen && dayChosen) key += ".year_month_day";
  return eng::Strings::Get(key);
}

void AgeData::RemovePanel() {
  if (removed_) return;
  removed_ = true;
  eng::Prefs::Save();
  isActive_ = false;
  // Now that the age group is known, advertising may start.
  if (AdMob* manager = AdMob::Instance(); manager && manager->isActiveAndEnabled()) manager->Initialize();
  SetBannerHidden(false);
  eng::Destroy(gameObject());
}

// [SECTION] Button sound

void AgeData::PlayButtonSFX() { StartCoroutine(ButtonSound()); }

eng::Task AgeData::ButtonSound() {
  eng::GameObject* sfx = gameObject()->CreateChild("SFX");
  const std::uint64_t sfxId = sfx->id();
  auto* source = sfx->AddComponent<eng::AudioSource>();
  source->clip = buttonSFX;
  source->Play();
  co_await eng::Seconds{(buttonSFX ? buttonSFX->length : 0.f) + 0.1f};
  if (eng::World* w = eng::World::Current())
    if (eng::GameObject* o = w->FindById(sfxId)) eng::Destroy(o);
}

void AgeData::Reflect(eng::TypeBuilder<AgeData>& t) {
  t.Field("agePanel", &AgeData::agePanel);
  t.Field("yearDropdown", &AgeData::yearDropdown);
  t.Field("monthDropdown", &AgeData::monthDropdown);
  t.Field("dayDropdown", &AgeData::dayDropdown);
  t.Field("incorrectPanel", &AgeData::incorrectPanel);
  t.Field("incorrectText", &AgeData::incorrectText);
  t.Field("ageCutoff", &AgeData::ageCutoff);
  t.Field("adMobManager", &AgeData::adMobManager);
  t.Field("buttonSFX", &AgeData::buttonSFX);
  t.Method("OnPressOk", &AgeData::OnPressOk);
  t.Method("OnPressCancel", &AgeData::OnPressCancel);
  t.Method("PlayButtonSFX", &AgeData::PlayButtonSFX);
}

GS_REGISTER_COMPONENT(AgeData);

// Each test starts from the values the game starts with.
const eng::Statics::List& AgeData::kStatics = eng::Statics::Declare("AgeData")
    .Field("IsActive", &AgeData::isActive_)
    .Field("Age", &AgeData::age_)
    .Field("IsUnderage", &AgeData::isUnderage_);
