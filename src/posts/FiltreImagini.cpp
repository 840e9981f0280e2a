/*
 * Steps the tablet's background, filter and sticker, each through its own wrapping counter. A
 * button press calls a Change method, which advances the static number and loads the matching
 * picture for the studio that dressup selects. The background goes on this object's own Image,
 * while the filter and sticker are separate layers that can be hidden.
 */
#include "posts/FiltreImagini.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "posts/TabletSprites.h"

namespace {

tablet::Studio StudioOf(bool dressup) { return dressup ? tablet::Studio::Dressup : tablet::Studio::Makeup; }

// Shows `layer` with the picture, or hides it for number 0.
void ShowLayer(eng::GameObject* layer, const char* what, int n, const std::string& path) {
  if (!layer) {
    eng::Log(std::string("FiltreImagini: no ") + what + " layer");
    return;
  }
  // Callers build the path even for number 0, and this return keeps it from being loaded.
  if (n == 0) {
    layer->SetActive(false);
    return;
  }
  layer->SetActive(true);
  if (auto* img = layer->GetComponent<eng::Image>()) img->sprite = eng::Resources::LoadSprite(path);
  else eng::Log("FiltreImagini: '" + layer->Path() + "' has no Image");
}

}  // namespace

void FiltreImagini::Start() {
  // The counters are static and would otherwise keep the previous tablet's values.
  Background = 1;
  Filter = 0;
  Stickers = 0;
  // Without this button none of the three listeners is added, even if the other two buttons are
  // set; the Change methods can still be called directly.
  if (!ButtonFiltru) return;
  if (ButtonBackground) ButtonBackground->onClick.AddListener(*this, [this] { ChangeBackground(); });
  ButtonFiltru->onClick.AddListener(*this, [this] { ChangeFilters(); });
  if (ButtonStickers) ButtonStickers->onClick.AddListener(*this, [this] { ChangeStickers(); });
}

void FiltreImagini::ChangeBackground() {
  // The number is raised before the test: 4 becomes 5 and wraps to 1. The second test catches a
  // value that was below the range, such as -3, which becomes -2 and then 1.
  if (++Background >= 5 || Background < 1) Background = 1;
  if (auto* img = gameObject()->GetComponent<eng::Image>())
    img->sprite = eng::Resources::LoadSprite(tablet::Background(StudioOf(dressup), Background));
  else eng::Log("FiltreImagini: '" + gameObject()->Path() + "' has no Image");
}

void FiltreImagini::ChangeFilters() {
  // Unlike the background, 0 is a valid stop here: 4 becomes 5 and wraps to 0, which hides the
  // layer.
  if (++Filter >= 5 || Filter < 0) Filter = 0;
  ShowLayer(Filtru, "filter", Filter, tablet::Filter(StudioOf(dressup), Filter));
}

void FiltreImagini::ChangeStickers() {
  if (++Stickers >= 4 || Stickers < 0) Stickers = 0;
  ShowLayer(Sticker, "sticker", Stickers, tablet::Sticker(StudioOf(dressup), Stickers));
}

void FiltreImagini::Reflect(eng::TypeBuilder<FiltreImagini>& t) {
  t.Field("dressup", &FiltreImagini::dressup);
  t.Field("Filtru", &FiltreImagini::Filtru);
  t.Field("Sticker", &FiltreImagini::Sticker);
  t.Field("ButtonBackground", &FiltreImagini::ButtonBackground);
  t.Field("ButtonFiltru", &FiltreImagini::ButtonFiltru);
  t.Field("ButtonStickers", &FiltreImagini::ButtonStickers);
  t.Method("ChangeBackground", &FiltreImagini::ChangeBackground);
  t.Method("ChangeFilters", &FiltreImagini::ChangeFilters);
  t.Method("ChangeStickers", &FiltreImagini::ChangeStickers);
}

GS_REGISTER_COMPONENT(FiltreImagini);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("FiltreImagini")
    .Field("Background", &FiltreImagini::Background)
    .Field("Filter", &FiltreImagini::Filter)
    .Field("Stickers", &FiltreImagini::Stickers);
}  // namespace
