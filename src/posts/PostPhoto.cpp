/*
 * Paints the current look onto this object's children whenever it is enabled; Redraw can also be
 * called by name, to follow a look that changes while the photo is open.
 */
#include "posts/PostPhoto.h"

#include "character/LoadClothsStatic.h"
#include "character/PersonajInit.h"
#include "platform/scene/Registry.h"

void PostPhoto::OnEnable() { Redraw(); }

void PostPhoto::Redraw() {
  const std::vector<int> ids = LoadClothsStatic::IDVector(PersonajInit::MainCharacter);
  if (Makeup) LoadClothsStatic::LoadMakeupStaticAll(gameObject(), ids);
  else LoadClothsStatic::LoadClothsStaticAll(gameObject(), ids);
}

void PostPhoto::Reflect(eng::TypeBuilder<PostPhoto>& t) {
  t.Field("Makeup", &PostPhoto::Makeup);
  t.Method("Redraw", &PostPhoto::Redraw);
}

GS_REGISTER_COMPONENT(PostPhoto);
