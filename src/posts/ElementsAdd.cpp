/*
 * Redraws a saved post by finding the layout's pieces by child position and filling each from the
 * stored numbers. UpdatePhoto first resolves the pieces through Child, then paints the character,
 * then sets the pictures and the like label. The helpers accept null, so one missing piece does
 * not stop the others from being drawn.
 */
#include "posts/ElementsAdd.h"

#include <string>

#include "character/LoadClothsStatic.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/Strings.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "posts/TabletSprites.h"

namespace {

// A null parent is treated like a missing child. A layout without its frame therefore logs the
// frame and then each piece inside it, and all of them come back null.
eng::GameObject* Child(eng::GameObject* parent, int index, const char* what) {
  eng::GameObject* c = parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
  if (!c) eng::Log(std::string("ElementsAdd: the post layout has no ") + what);
  return c;
}

void Picture(eng::GameObject* o, const std::string& path) {
  if (!o) return;
  if (auto* img = o->GetComponent<eng::Image>()) img->sprite = eng::Resources::LoadSprite(path);
  else eng::Log("ElementsAdd: '" + o->Path() + "' has no Image");
}

// Number 0 (or below) hides the layer.
void Layer(eng::GameObject* o, int n, const std::string& path) {
  if (!o) return;
  // Layouts are reused from post to post, so a layer left on by the previous post has to be
  // switched off here.
  if (n < 1) {
    o->SetActive(false);
    return;
  }
  Picture(o, path);
  o->SetActive(true);
}

}  // namespace

void ElementsAdd::UpdatePhoto(eng::GameObject* objectRef, std::int32_t IDDescription, std::int32_t IDBackground,
                              std::int32_t IDFilters, std::int32_t IDStickers, std::int32_t NRLikes,
                              PersonajInit::Car Character, bool makeup) {
  if (!objectRef) {
    eng::Log("ElementsAdd: no post layout");
    return;
  }
  eng::GameObject* description = Child(objectRef, 0, "caption image");
  eng::GameObject* likes = Child(objectRef, 1, "like label");
  eng::GameObject* frame = Child(objectRef, 2, "picture frame");
  // Only the three inner pieces move a level down for makeup; the background still goes on the
  // frame itself.
  eng::GameObject* inner = makeup ? Child(frame, 0, "makeup picture") : frame;
  eng::GameObject* character = Child(inner, 0, "character");
  eng::GameObject* filter = Child(inner, 1, "filter layer");
  eng::GameObject* sticker = Child(inner, 2, "sticker layer");

  const tablet::Studio studio = makeup ? tablet::Studio::Makeup : tablet::Studio::Dressup;
  // Both painters take the look as a list of ids, so the stored record is converted once for
  // either studio.
  const std::vector<int> ids = LoadClothsStatic::IDVector(Character);
  if (character) {
    if (makeup) LoadClothsStatic::LoadMakeupStaticAll(character, ids);
    else LoadClothsStatic::LoadClothsStaticAll(character, ids);
  }
  Picture(description, tablet::DescriptionIn(studio, IDDescription, eng::Strings::Code()));
  Picture(frame, tablet::Background(studio, IDBackground));
  Layer(filter, IDFilters, tablet::Filter(studio, IDFilters));
  Layer(sticker, IDStickers, tablet::Sticker(studio, IDStickers));
  if (likes) {
    if (auto* label = likes->GetComponent<eng::Text>()) label->SetText(std::to_string(NRLikes));
    else eng::Log("ElementsAdd: '" + likes->Path() + "' has no Text");
  }
}
