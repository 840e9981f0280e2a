// PersonajInit: the styled character that every studio edits and every view
// draws, and its two resets.
//
// MainCharacter is the only state that carries a look from scene to scene. It
// is zero when the process starts; a PersonajInit in a scene zeroes it again
// before that scene's first frame (a new look). ResetCloths is the dress-up
// studio's reset: garments off, makeup kept, the makeup-studio hairstyle back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

class PersonajInit : public eng::Behaviour {
 public:
  // Twenty item indices: 0 is nothing chosen, 1 to 12 an item of the category.
  // The order is the order saved posts write the fields in.
  struct Car {
    std::int32_t IDMRuj = 0;
    std::int32_t IDMSprancene = 0;
    std::int32_t IDMBlush = 0;
    std::int32_t IDMFard = 0;
    std::int32_t IDMGene = 0;
    std::int32_t IDMGloss = 0;  // no menu; always 0
    std::int32_t IDMOchi = 0;   // the contact-lens choice
    std::int32_t IDMTus = 0;    // no menu; always 0
    std::int32_t IDColanti = 0;
    std::int32_t IDPantofi = 0;
    std::int32_t IDFusta = 0;
    std::int32_t IDBluza = 0;
    std::int32_t IDRochie = 0;
    std::int32_t IDColier = 0;
    std::int32_t IDCoafura = 0;
    std::int32_t IDJacheta = 0;
    std::int32_t IDPoseta = 0;
    std::int32_t IDCercei = 0;  // no menu; always 0
    std::int32_t IDCoronita = 0;
    std::int32_t IDPantaloni = 0;

    friend bool operator==(const Car&, const Car&) = default;
  };

  // The field names in record order, with their members, for serialising.
  struct FieldRef {
    std::string_view name;
    std::int32_t Car::*member;
  };
  static const std::array<FieldRef, 20>& Fields();

  static Car MainCharacter;

  // Full reset before the scene's first frame: a new look.
  void Start() override;
  // Scene-editor value: the new look also forgets the makeup studio's last
  // hairstyle, which a dress-up visit would otherwise put back (the title
  // menu's new look; the makeup studio keeps it off, as it sets its own).
  bool forgetMakeupHairstyle = false;

  // Garments and accessories off, the makeup-studio hairstyle back on;
  // the eight makeup fields keep their values.
  static void ResetCloths();

  static void Reflect(eng::TypeBuilder<PersonajInit>& t);
};

// Defined here rather than in the class: a nested type's member defaults are
// not usable until the enclosing class is complete.
inline PersonajInit::Car PersonajInit::MainCharacter{};
