// [Art][Scenes] every text of every scene file is readable: no font smaller
// than 12 window pixels in a 405 x 720 window with the banner's strip kept
// free, and text on a button or a chip stands out from the generated picture
// under it by the WCAG contrast ratio for normal text (4.5 : 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Label {
  std::string where;  // file and object path
  double fontSize = 0;
  std::string color;
  std::string hostSprite;  // the picture under it: the nearest Image of itself or its parents
  std::string hostColor;   // that Image's tint ("" for white)
  bool onControl = false;  // the host is a button, or a pill or chip picture
  // The host's size and where the text lies on it (0..1 of its width and
  // height; the whole host when the text has no rectangle of its own).
  double hostW = 0, hostH = 0;
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

bool IsChip(const std::string& sprite) {
  return sprite.find("btn-pill") != std::string::npos || sprite.find("post-row") != std::string::npos;
}

void Collect(const json& o, const std::string& file, const std::string& path, const Label& host,
             std::vector<Label>& out) {
  if (!o.is_object() || !o.contains("name")) return;  // a prefab reference: its own file is read too
  const std::string here = path.empty() ? o["name"].get<std::string>() : path + "/" + o["name"].get<std::string>();
  Label mine = host;
  const json* text = nullptr;
  bool button = false;
  static const json kNone = json::array();
  const json& components = o.contains("components") ? o["components"] : kNone;
  for (const auto& c : components) {
    if (!c.is_object()) continue;
    const std::string type = c.value("type", "");
    if (type == "Image" && c.contains("sprite")) {
      mine.hostSprite = c["sprite"].get<std::string>();
      mine.hostColor = c.value("color", "");
    }
    if (type == "Button") button = true;
    if (type == "Text") text = &c;
  }
  const bool newHost = mine.hostSprite != host.hostSprite;
  if (newHost) {
    mine.onControl = button || IsChip(mine.hostSprite);
    if (o.contains("rect")) {
      mine.hostW = o["rect"][2].get<double>();
      mine.hostH = o["rect"][3].get<double>();
    }
  }
  if (text) {
    Label l = mine;
    l.x0 = l.y0 = 0;
    l.x1 = l.y1 = 1;
    if (!newHost && o.contains("rect") && mine.hostW > 0 && mine.hostH > 0) {
      const auto& r = o["rect"];
      l.x0 = std::clamp(r[0].get<double>() / mine.hostW, 0.0, 1.0);
      l.y0 = std::clamp(r[1].get<double>() / mine.hostH, 0.0, 1.0);
      l.x1 = std::clamp((r[0].get<double>() + r[2].get<double>()) / mine.hostW, l.x0, 1.0);
      l.y1 = std::clamp((r[1].get<double>() + r[3].get<double>()) / mine.hostH, l.y0, 1.0);
    }
    l.where = file + ": " + here;
    l.fontSize = text->value("fontSize", 40.0);
    l.color = text->value("color", "#282828");
    out.push_back(l);
  }
  for (const auto& c : o.value("children", json::array())) Collect(c, file, here, mine, out);
}

std::vector<Label> AllLabels() {
  std::vector<Label> out;
  const fs::path scenes = fs::path(GS_TEST_SOURCE_DIR) / "assets" / "scenes";
  for (const fs::path& dir : {scenes, scenes / "prefabs"})
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      const json j = json::parse(in, nullptr, false);
      if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) continue;
      for (const auto& o : j["objects"]) Collect(o, e.path().filename().string(), "", Label{}, out);
    }
  return out;
}

double Channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r / 255) + 0.7152 * Channel(g / 255) + 0.0722 * Channel(b / 255);
}
bool ParseColor(std::string hex, double rgb[3]) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16);
  return true;
}
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(ReadableText, NoTextIsSmallerThanTwelvePixelsInTheSmallWindow) {
  // The banner's strip in a 405 x 720 window (50 dp, 3 reference pixels a dp),
  // kept free under the canvas.
  const float bannerPx = std::round(150.f * std::min(405.f / 1080.f, 720.f / 1920.f));
  const eng::Rect canvas = eng::LetterboxCanvas({405.f, 720.f}, bannerPx);
  const double scale = canvas.w / 1080.0;
  const auto labels = AllLabels();
  ASSERT_GT(labels.size(), 50u);
  for (const Label& l : labels) EXPECT_GE(l.fontSize * scale, 12.0 - 1e-6) << l.where << ": " << l.fontSize;
}

TEST(ReadableText, TextOnButtonsAndChipsHasContrastAgainstThePictureUnderIt) {
  int checked = 0;
  for (const Label& l : AllLabels()) {
    if (!l.onControl) continue;
    SCOPED_TRACE(l.where + " on " + l.hostSprite);
    double text[3];
    ASSERT_TRUE(ParseColor(l.color, text)) << l.color;
    double tint[3] = {255, 255, 255};
    if (!l.hostColor.empty()) {
      ASSERT_TRUE(ParseColor(l.hostColor, tint));
    }
    testsupport::Picture pic;
    ASSERT_TRUE(pic.Load(std::string(GS_TEST_ASSET_DIR) + "/" + l.hostSprite + ".png"));
    // The middle of the label's place on the picture, where its letters are:
    // the light and the dark end of what lies there both count.
    const double w = l.x1 - l.x0, h = l.y1 - l.y0;
    const int ya = static_cast<int>(pic.h * (l.y0 + h * 0.25)), yb = static_cast<int>(pic.h * (l.y1 - h * 0.25));
    const int xa = static_cast<int>(pic.w * (l.x0 + w * 0.15)), xb = static_cast<int>(pic.w * (l.x1 - w * 0.15));
    std::vector<double> lum;
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x) {
        const unsigned char* p = &pic.rgb[static_cast<std::size_t>((y * pic.w + x) * 3)];
        lum.push_back(Luminance(p[0] * tint[0] / 255, p[1] * tint[1] / 255, p[2] * tint[2] / 255));
      }
    ASSERT_FALSE(lum.empty());
    std::sort(lum.begin(), lum.end());
    const double t = Luminance(text[0], text[1], text[2]);
    for (const double q : {0.1, 0.9}) {
      const double under = lum[static_cast<std::size_t>(q * static_cast<double>(lum.size() - 1))];
      EXPECT_GE(Ratio(t, under), 4.5) << l.color << " at the " << q << " luminance point";
    }
    ++checked;
  }
  EXPECT_GE(checked, 30);
}

}  // namespace
