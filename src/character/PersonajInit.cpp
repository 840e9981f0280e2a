/*
 * Names the fields of the shared record and resets it in two ways. Start replaces the whole
 * record, while ResetCloths clears the dress-up fields and takes the hairstyle from
 * SoundManager::CoafuraMakeup, which Start can set to 0. The state writer walks the same field
 * table, so a field added to Car appears in the written state only once it is listed there too.
 */
#include "character/PersonajInit.h"

#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "settings/SoundManager.h"

using Car = PersonajInit::Car;

const std::array<PersonajInit::FieldRef, 20>& PersonajInit::Fields() {
  // Built on the first call and kept, so the returned reference stays valid. Member pointers let
  // one table serve any Car.
  static const std::array<FieldRef, 20> fields{{
      {"IDMRuj", &Car::IDMRuj},         {"IDMSprancene", &Car::IDMSprancene},
      {"IDMBlush", &Car::IDMBlush},     {"IDMFard", &Car::IDMFard},
      {"IDMGene", &Car::IDMGene},       {"IDMGloss", &Car::IDMGloss},
      {"IDMOchi", &Car::IDMOchi},       {"IDMTus", &Car::IDMTus},
      {"IDColanti", &Car::IDColanti},   {"IDPantofi", &Car::IDPantofi},
      {"IDFusta", &Car::IDFusta},       {"IDBluza", &Car::IDBluza},
      {"IDRochie", &Car::IDRochie},     {"IDColier", &Car::IDColier},
      {"IDCoafura", &Car::IDCoafura},   {"IDJacheta", &Car::IDJacheta},
      {"IDPoseta", &Car::IDPoseta},     {"IDCercei", &Car::IDCercei},
      {"IDCoronita", &Car::IDCoronita}, {"IDPantaloni", &Car::IDPantaloni},
  }};
  return fields;
}

void PersonajInit::Start() {
  MainCharacter = Car{};
  // After this, ResetCloths gives hairstyle 0 until CoafuraMakeup is set again.
  if (forgetMakeupHairstyle) SoundManager::CoafuraMakeup = 0;
}

void PersonajInit::ResetCloths() {
  Car& c = MainCharacter;
  c.IDColanti = 0;
  c.IDPantofi = 0;
  c.IDFusta = 0;
  c.IDBluza = 0;
  c.IDRochie = 0;
  c.IDColier = 0;
  c.IDCoafura = SoundManager::CoafuraMakeup;
  c.IDJacheta = 0;
  c.IDPoseta = 0;
  c.IDCercei = 0;
  c.IDCoronita = 0;
  c.IDPantaloni = 0;
}

void PersonajInit::Reflect(eng::TypeBuilder<PersonajInit>& t) {
  t.Field("forgetMakeupHairstyle", &PersonajInit::forgetMakeupHairstyle);
}

GS_REGISTER_COMPONENT(PersonajInit);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("PersonajInit")
    .Field("MainCharacter", &PersonajInit::MainCharacter,
           [](eng::StateWriter& w, std::string_view key, const PersonajInit::Car& car) {
             w.Begin(key);
             for (const auto& f : PersonajInit::Fields()) w.Int(f.name, car.*f.member);
             w.End();
           },
           [](PersonajInit::Car& car) { ++car.IDMRuj; });
}  // namespace
