#include "platform/ui/RectMask.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Graphic.h"

namespace eng {

// Graphics look for their mask again.
RectMask::RectMask() { Graphic::HierarchyChanged(); }

void RectMask::Reflect(TypeBuilder<RectMask>&) {}

GS_REGISTER_COMPONENT(RectMask);

}  // namespace eng
