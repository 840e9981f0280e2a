// ChangeDescription: the tablet's caption picture. Each of the four caption
// buttons calls ChoseDescription with its number (1 to 4); the number is
// game-wide and carries over to the next post of the run until another is
// chosen. A number with no picture in Descrieri is logged and ignored. A
// tablet set up after a caption was chosen shows that caption from the start,
// since the next post will carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
struct Sprite;
}

class ChangeDescription : public eng::Behaviour {
 public:
  std::vector<const eng::Sprite*> Descrieri{nullptr, nullptr, nullptr, nullptr};
  static inline std::int32_t NrDescriere = 0;

  void Start() override;
  void ChoseDescription(int nr);

  static void Reflect(eng::TypeBuilder<ChangeDescription>& t);
};
