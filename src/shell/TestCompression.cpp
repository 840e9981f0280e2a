/*
 * Only registers the component type; it has no behaviour to define here.
 */
#include "shell/TestCompression.h"

#include "platform/scene/Registry.h"

GS_REGISTER_COMPONENT(TestCompression);
