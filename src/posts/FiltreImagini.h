// FiltreImagini: the tablet's background, filter and sticker steppers.
//
// Sits on the tablet's background image. The three choices are game-wide, so
// the album store can copy them into the post; they start over (background 1,
// no filter, no sticker) each time a tablet is set up. Stepping wraps:
// background 1-2-3-4-1, filter 0-1-2-3-4-0, sticker 0-1-2-3-0; number 0 hides
// the layer. The makeup tablet uses the "tableta-makeup" pictures, the dress-up
// tablet (dressup true) the "tableta-dressup" ones.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class FiltreImagini : public eng::Behaviour {
 public:
  bool dressup = false;
  static inline std::int32_t Background = 1;
  static inline std::int32_t Filter = 0;
  static inline std::int32_t Stickers = 0;
  eng::GameObject* Filtru = nullptr;
  eng::GameObject* Sticker = nullptr;
  eng::Button* ButtonBackground = nullptr;
  eng::Button* ButtonFiltru = nullptr;
  eng::Button* ButtonStickers = nullptr;

  // Resets the choices; binds the buttons only when ButtonFiltru is set.
  void Start() override;

  void ChangeBackground();
  void ChangeFilters();
  void ChangeStickers();

  static void Reflect(eng::TypeBuilder<FiltreImagini>& t);
};
