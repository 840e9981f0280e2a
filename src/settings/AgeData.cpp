#include "settings/AgeData.h"

#include "platform/headless/GameState.h"
#include "platform/scene/Registry.h"

void AgeData::Reflect(eng::TypeBuilder<AgeData>&) {}

GS_REGISTER_COMPONENT(AgeData);

namespace {
const bool registeredState = eng::GameState::Register("AgeData", [](eng::StateWriter& w) {
  w.Bool("IsActive", AgeData::IsActive());
  w.Int("Age", AgeData::Age());
  w.Bool("IsUnderage", AgeData::IsUnderage());
});
}  // namespace
