/*
 * Holds the single registry pointer that Install replaces, null until then and never deleted here.
 */
#include "platform/core/ComponentTypes.h"

namespace eng {

namespace {
const ComponentTypes* g_types = nullptr;
}  // namespace

void ComponentTypes::Install(const ComponentTypes* types) { g_types = types; }

const ComponentTypes* ComponentTypes::Installed() { return g_types; }

}  // namespace eng
