// AgeData: the age question of the first run, and the game-wide values it
// decides: whether the question is on screen, the player's age and whether
// she is underage. Only the gate writes them; everyone else reads the
// properties.
//
// On the first run the gate shows its panel with year, month and day lists;
// OK with a complete date stores the age under "Age", Cancel stores 0 (and
// counts as underage). Later runs read the stored age and the gate removes
// itself before its first frame. Removing it starts the advertising, now that
// the age group is known.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Statics.h"

class AdMob;

namespace eng {
class Dropdown;
class Text;
struct AudioClip;
}  // namespace eng

class AgeData : public eng::Behaviour {
 public:
  // The year the year list opens on, in years before this one.
  static constexpr int kOpenYearsAgo = 10;
  static bool IsActive() { return isActive_; }
  static int Age() { return age_; }
  static bool IsUnderage() { return isUnderage_; }

  // Scene-editor values. Option 0 of each list is a placeholder: nothing chosen.
  eng::GameObject* agePanel = nullptr;
  eng::Dropdown* yearDropdown = nullptr;
  eng::Dropdown* monthDropdown = nullptr;
  eng::Dropdown* dayDropdown = nullptr;
  eng::GameObject* incorrectPanel = nullptr;
  eng::Text* incorrectText = nullptr;
  int ageCutoff = 13;
  // Unused: the live ad manager is looked up when needed.
  AdMob* adMobManager = nullptr;
  const eng::AudioClip* buttonSFX = nullptr;
  static constexpr const char* ageKey = "Age";

  // The chosen date parts; today's stands in for a part not chosen.
  int Year() const;
  int Month() const;
  int Day() const;

  void Start() override;

  void OnPressOk();
  void OnPressCancel();
  void PlayButtonSFX();

  // The message for an incomplete date, from which parts are chosen.
  static std::string IncompleteDateMessage(bool yearChosen, bool monthChosen, bool dayChosen);

  static void Reflect(eng::TypeBuilder<AgeData>& t);

 protected:
  static inline bool isActive_ = false;
  static inline int age_ = 0;
  static inline bool isUnderage_ = false;
  // The statics above, declared once: the test reset and the state file.
  static const eng::Statics::List& kStatics;

 private:
  void GenerateDayDropDown(int ignored);
  void RemovePanel();
  eng::Task ButtonSound();
  static int SelectedIndex(const eng::Dropdown* list);
  bool removed_ = false;
};
