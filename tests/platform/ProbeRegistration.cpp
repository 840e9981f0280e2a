/*
 * Registers the shared test Probe component from a single source file.
 */
#include "platform/scene/Registry.h"
#include "support/Probe.h"

using testsupport::Probe;
GS_REGISTER_COMPONENT(Probe);
