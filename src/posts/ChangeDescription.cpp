/*
 * Shows the picture of the chosen caption on this object's Image, in the player's language when
 * such a picture loads. ChoseDescription stores the number in the static NrDescriere, and Start
 * reads it back, so the choice outlives the component that took it. Numbers are 1-based, while
 * Descrieri is indexed from 0.
 */
#include "posts/ChangeDescription.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/Strings.h"
#include "platform/ui/Image.h"

namespace {
// The caption picture in the player's language ("<path>-ro"), when there is one.
const eng::Sprite* InLanguage(const eng::Sprite* english) {
  // A null entry of Descrieri comes back as null here, before its path is read.
  if (!english || eng::Strings::Code() == "en") return english;
  const eng::Sprite* own = eng::Resources::LoadSprite(english->path + "-" + std::string(eng::Strings::Code()));
  return own ? own : english;
}
}  // namespace

void ChangeDescription::Start() {
  // The starting value 0 fails this test and leaves the Image as it was. The lower bound is tested
  // first because a negative number cast to size_t would become huge.
  if (NrDescriere >= 1 && static_cast<std::size_t>(NrDescriere) <= Descrieri.size()) {
    if (auto* img = gameObject()->GetComponent<eng::Image>())
      img->sprite = InLanguage(Descrieri[static_cast<std::size_t>(NrDescriere - 1)]);
  }
}

void ChangeDescription::ChoseDescription(int nr) {
  if (nr < 1 || static_cast<std::size_t>(nr) > Descrieri.size()) {
    eng::Log("ChangeDescription: no description " + std::to_string(nr));
    return;
  }
  // Stored before the Image is looked up, so the choice counts even when this object has no Image
  // to show it.
  NrDescriere = nr;
  if (auto* img = gameObject()->GetComponent<eng::Image>()) img->sprite = InLanguage(Descrieri[static_cast<std::size_t>(nr - 1)]);
  else eng::Log("ChangeDescription: '" + gameObject()->Path() + "' has no Image");
}

void ChangeDescription::Reflect(eng::TypeBuilder<ChangeDescription>& t) {
  t.Field("Descrieri", &ChangeDescription::Descrieri);
  t.Method("ChoseDescription", &ChangeDescription::ChoseDescription);
}

GS_REGISTER_COMPONENT(ChangeDescription);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("ChangeDescription").Field("NrDescriere", &ChangeDescription::NrDescriere);
}  // namespace
