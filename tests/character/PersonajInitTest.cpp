// [Character][Record] the character record: the clothes reset and copies.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "character/CharacterTestSupport.h"

namespace {

using Car = PersonajInit::Car;

// Every field a different non-zero value, so a field written by mistake shows.
Car Numbered() {
  Car c;
  int n = 1;
  // Walks the table through its member pointers, so a field's value is its place in the saved
  // order: IDMRuj gets 1, IDCoafura 15 and IDPantaloni 20.
  for (const auto& f : PersonajInit::Fields()) c.*f.member = n++;
  return c;
}

TEST(PersonajInit, ResetClothsKeepsMakeupAndBringsBackTheMakeupHairstyle) {
  RecordGuard guard;
  PersonajInit::MainCharacter = Numbered();
  // Neither 0 nor the 15 that Numbered() gives IDCoafura, so a hairstyle merely zeroed or merely
  // kept fails the check below.
  SoundManager::CoafuraMakeup = 9;

  PersonajInit::ResetCloths();

  // Numbered() gives the same values on every call, so a second call stands for the record as it
  // was before the reset.
  const Car before = Numbered();
  const Car& after = PersonajInit::MainCharacter;
  for (const auto& f : PersonajInit::Fields()) {
    SCOPED_TRACE(std::string(f.name));
    const std::string_view n = f.name;
    if (n.starts_with("IDM"))
      EXPECT_EQ(after.*f.member, before.*f.member);  // the eight makeup fields
    else if (n == "IDCoafura")
      EXPECT_EQ(after.*f.member, 9);
    else
      EXPECT_EQ(after.*f.member, 0);
  }
  // The reset reads this value without using it up, so a later reset can bring the same hairstyle
  // back.
  EXPECT_EQ(SoundManager::CoafuraMakeup, 9);
}

TEST(PersonajInit, FreshProcessHairstyleIsTheDefaultAfterResetCloths) {
  RecordGuard guard;
  PersonajInit::MainCharacter = Numbered();
  // With 0 here the record must drop from 15 to 0: the reset takes this value even when it is zero
  // and does not fall back on the old hairstyle.
  SoundManager::CoafuraMakeup = 0;
  PersonajInit::ResetCloths();
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 0);
}

TEST(PersonajInit, FullResetZeroesAllTwentyButNotTheMakeupHairstyle) {
  RecordGuard guard;
  PersonajInit::MainCharacter = Numbered();
  SoundManager::CoafuraMakeup = 4;
  PersonajInit reset;
  reset.Start();
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
  // A ResetCloths after this Start would therefore put hairstyle 4 back on. A wholly new look
  // needs CoafuraMakeup cleared as well.
  EXPECT_EQ(SoundManager::CoafuraMakeup, 4);
}

TEST(PersonajInit, ACopyOfTheRecordDoesNotFollowLaterChanges) {
  RecordGuard guard;
  PersonajInit::MainCharacter = Numbered();
  const Car saved = PersonajInit::MainCharacter;

  // Changes one makeup field by hand because ResetCloths leaves those alone: 12 against the saved
  // 1 keeps the two records different whatever the reset does.
  PersonajInit::MainCharacter.IDMRuj = 12;
  PersonajInit::MainCharacter.IDPantaloni = 0;
  PersonajInit::ResetCloths();

  EXPECT_EQ(saved, Numbered());
  EXPECT_NE(saved, PersonajInit::MainCharacter);
}

TEST(PersonajInit, TheRecordIsTwentyIndicesInTheSavedOrder) {
  // Saved posts write the fields by these names, in this order.
  const char* const expected[] = {"IDMRuj",    "IDMSprancene", "IDMBlush",  "IDMFard",   "IDMGene",
                                  "IDMGloss",  "IDMOchi",      "IDMTus",    "IDColanti", "IDPantofi",
                                  "IDFusta",   "IDBluza",      "IDRochie",  "IDColier",  "IDCoafura",
                                  "IDJacheta", "IDPoseta",     "IDCercei",  "IDCoronita", "IDPantaloni"};
  // Twenty 4-byte integers with no padding make the offsets below exact: IDCoafura, at index 14,
  // must start at byte 56.
  static_assert(sizeof(Car) == 20 * sizeof(std::int32_t));
  const Car c;
  const auto* base = reinterpret_cast<const char*>(&c);
  const auto& fields = PersonajInit::Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(fields[i].name, expected[i]);
    // Each name is bound to the member at its own place in the record.
    EXPECT_EQ(reinterpret_cast<const char*>(&(c.*fields[i].member)) - base,
              static_cast<std::ptrdiff_t>(i * sizeof(std::int32_t)));
  }
}

}  // namespace
