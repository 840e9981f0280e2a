/*
 * Registers the empty marker component so that scene objects can carry it.
 */
#include "settings/SoundControl.h"

#include "platform/scene/Registry.h"

GS_REGISTER_COMPONENT(SoundControl);
