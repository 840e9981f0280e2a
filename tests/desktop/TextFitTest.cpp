// [Desktop][Strings] in every language, every text of every real scene fits
// its box in the smallest window the game allows (180 x 320) and in the
// readable one (405 x 720): each line as the renderer draws it at that size is
// no wider than its label, and the lines are no taller (unless the label
// grows with its text in a scroll view). The texts that code writes are put
// into their real labels: the age question's messages and month names, the
// grown-up question, every pair of comments the post view shows together,
// the album's row captions, the languages' names and the full-album notice.
// The real font's glyphs are checked too: no letter of any table is missing.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/desktop/SdlText.h"
#include "platform/render/Renderer.h"
#include "platform/services/DateTime.h"
#include "platform/services/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Notice.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "posts/AlbumStrip.h"
#include "posts/SerilizeElements.h"
#include "posts/commentsLoad.h"
#include "settings/AgeData.h"
#include "support/GameHarness.h"

namespace {

struct Fit {
  std::string where;
  std::string text;
  int widest = 0;  // the widest line as drawn, in window pixels
  int width = 0;   // the label's width in window pixels
  int tall = 0;    // the lines' height as drawn
  int height = 0;  // the label's height (0: it grows with its text)
  double squeeze = 1.0;  // the most a drawn line is narrowed to its layout's width
  double hinted = 1.0;   // the most a line at the label's own size came out wider than its layout
};

bool InScrollView(const eng::GameObject* o) {
  for (const eng::GameObject* p = o->parent(); p; p = p->parent())
    if (p->GetComponent<eng::ScrollView>()) return true;
  return false;
}

bool FillsAButton(const eng::GameObject& o) {
  const eng::GameObject* p = o.parent();
  if (!p || !p->GetComponent<eng::Button>()) return false;
  const eng::Rect a = o.WorldRect(), b = p->WorldRect();
  return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.w - b.w) < 0.5f;
}

class Fitting {
 public:
  Fitting(eng::SdlRenderer& r) : renderer_(r) { eng::Gui::SetMeasure(&r); }
  ~Fitting() { eng::Gui::SetMeasure(nullptr); }

  // The label as it is now, laid out with the real font at the reference size
  // and each line measured as drawn at the window's size.
  Fit Measure(eng::GameObject& o, eng::Text& t) {
    Fit f;
    f.where = o.Path();
    f.text = t.shownText();
    const eng::Rect wr = o.WorldRect();
    const float s = o.rect.w > 0.f ? wr.w / o.rect.w : 1.f;
    const float scale = renderer_.scale();
    const int px = static_cast<int>(std::lround(t.fontSize * s * scale));
    eng::TextStyle style;
    style.size = t.fontSize;
    style.bold = t.bold;
    style.italic = t.italic;
    const auto& lines = t.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The line as the renderer draws it (what Text::Draw asks for): a line
      // hinted wider than its layout is drawn a pixel or two smaller, and
      // squeezed only past that.
      eng::TextStyle drawn = style;
      drawn.size = t.fontSize * s;
      drawn.width = lines[i].width * s;
      const std::string text = t.LineText(i);
      if (text.find_first_not_of(' ') == std::string::npos) continue;  // an empty line draws nothing
      const eng::SdlText::Line& line = renderer_.TextLine(text, drawn);
      EXPECT_TRUE(line.texture) << "no font";
      const float onScreen = renderer_.DrawnWidth(line, drawn);
      f.widest = std::max(f.widest, static_cast<int>(std::ceil(onScreen)));
      if (onScreen > 0.f) f.squeeze = std::max(f.squeeze, static_cast<double>(line.width) / onScreen);
      int w = 0;
      EXPECT_TRUE(renderer_.text().Measure(text, style, px, w));
      if (drawn.width > 0.f) f.hinted = std::max(f.hinted, static_cast<double>(w) / (drawn.width * scale));
    }
    f.tall = static_cast<int>(std::lround(t.preferredHeight() * s * scale));
    f.width = static_cast<int>(std::floor(wr.w * scale));
    // A label that fills a button keeps off the far ends of the pill's
    // rounded sides: 15 % of the height on each side.
    if (FillsAButton(o)) f.width = static_cast<int>(std::floor((wr.w - wr.h * 0.3f) * scale));
    f.height = t.autoHeight || InScrollView(&o) ? 0 : static_cast<int>(std::floor(wr.h * scale));
    return f;
  }

 private:
  eng::SdlRenderer& renderer_;
};

// One pixel of slack: a line's edge may round either way. In the readable
// window a drawn line squeezed by more than a twentieth would lose columns of
// its letters; at 180 x 320 letters are 6 pixels tall and a pixel less is a
// sixth, so some squeeze stays.
double MostSqueeze(int windowWidth) { return windowWidth >= 405 ? 1.05 : 1.15; }
bool Fits(const Fit& f, double mostSqueeze) {
  return f.widest <= f.width + 1 && (f.height == 0 || f.tall <= f.height + 1) && f.squeeze <= mostSqueeze;
}

std::string Describe(const Fit& f) {
  return f.where + " '" + f.text + "': " + std::to_string(f.widest) + " x " + std::to_string(f.tall) + " px in " +
         std::to_string(f.width) + " x " + std::to_string(f.height) + ", squeezed " + std::to_string(f.squeeze);
}

void Visit(eng::GameObject& o, const std::function<void(eng::GameObject&)>& fn) {
  fn(o);
  for (int i = 0; i < o.childCount(); ++i)
    if (eng::GameObject* c = o.GetChild(i)) Visit(*c, fn);
}

struct Size {
  int w, h;
};

class TextFit : public ::testing::TestWithParam<std::tuple<const char*, Size>> {
 protected:
  void SetUp() override { eng::Strings::SetLanguage(std::get<0>(GetParam())); }

  // Every label of the loaded scene, active or not, as the scene file wrote it.
  void CheckScene(GameHarness& game, Fitting& fit, const std::string& scene) {
    for (const auto& root : game.engine.world().sceneObjects())
      Visit(*root, [&](eng::GameObject& o) {
        auto* t = o.GetComponent<eng::Text>();
        if (!t || t->shownText().empty() || o.rect.w <= 0.f) return;
        Check(fit.Measure(o, *t), scene);
      });
  }

  // Each text in turn in the label at path, active or not.
  void CheckTexts(GameHarness& game, Fitting& fit, const std::string& path, const std::vector<std::string>& texts) {
    eng::GameObject* o = FindAny(game, path);
    ASSERT_NE(o, nullptr) << path;
    auto* t = o->GetComponent<eng::Text>();
    ASSERT_NE(t, nullptr) << path;
    const std::string before = t->text;
    for (const std::string& text : texts) {
      t->SetText(text);
      Check(fit.Measure(*o, *t), "code");
    }
    t->SetText(before);
  }

  static eng::GameObject* FindAny(GameHarness& game, const std::string& path) {
    eng::GameObject* hit = nullptr;
    for (const auto& root : game.engine.world().sceneObjects())
      Visit(*root, [&](eng::GameObject& o) {
        if (!hit && o.Path() == path) hit = &o;
      });
    return hit;
  }

  void Check(const Fit& f, const std::string& scene) {
    ++checked_;
    EXPECT_TRUE(Fits(f, MostSqueeze(std::get<1>(GetParam()).w))) << scene << ": " << Describe(f);
    const double ratio = f.width > 0 ? static_cast<double>(f.widest) / f.width : 0.0;
    squeeze_ = std::max(squeeze_, f.squeeze);
    hinted_ = std::max(hinted_, f.hinted);
    if (ratio > tightest_) {
      tightest_ = ratio;
      tightestWhere_ = Describe(f);
    }
  }

  int checked_ = 0;
  double tightest_ = 0.0;
  double squeeze_ = 1.0;
  double hinted_ = 1.0;
  std::string tightestWhere_;
};

std::vector<std::string> Comments(bool makeup) {
  const auto list = makeup ? commentsLoad::MakeupComments() : commentsLoad::DressupComments();
  std::vector<std::string> out;
  // The post view shows the two newest at once, in either order.
  for (const std::string& a : list)
    for (const std::string& b : list)
      if (a != b) out.push_back(a + "\n" + b + "\n");
  return out;
}

TEST_P(TextFit, EveryTextFitsItsBoxInEveryScene) {
  const auto [code, size] = GetParam();
  desktoptest::Headless h(size.w, size.h);
  ASSERT_TRUE(h.renderer);
  GameHarness game;
  game.engine.SetRenderer(h.renderer);
  Fitting fit(*h.renderer);

  for (const char* scene : {"Loading", "Title", "Makeup", "DressupFuste", "DressupRochie", "Album"}) {
    SCOPED_TRACE(scene);
    game.Open(scene);
    game.Frames(2);
    CheckScene(game, fit, scene);
    const std::string overlay = "Canvas/Background/";
    std::vector<std::string> names;
    for (const std::string_view c : eng::Strings::kCodes) names.push_back(*eng::Strings::FindIn(c, "language.name"));
    CheckTexts(game, fit, overlay + "DeTestat/Settings/Main/Language/Label", names);
    // The widest sum the check asks.
    CheckTexts(game, fit, overlay + "GrownUp/Gate/Panel/Question", {eng::Strings::Format("grownup.question", {"9", "9"})});
  }

  game.Open("Loading");
  game.Frames(1);
  std::vector<std::string> messages;
  for (int missing = 1; missing < 8; ++missing)
    messages.push_back(AgeData::IncompleteDateMessage(!(missing & 1), !(missing & 2), !(missing & 4)));
  CheckTexts(game, fit, "AgeGate/IncorrectPanel/Panel/Message", messages);
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.emplace_back(eng::DateTime::MonthName(m));
  CheckTexts(game, fit, "AgeGate/AgePanel/Panel/Month/Label", months);

  for (const char* studio : {"Makeup", "DressupFuste"}) {
    game.Open(studio);
    game.Frames(1);
    CheckTexts(game, fit, "Tableta/PostView/Comments/Text", Comments(std::string(studio) == "Makeup"));
  }

  game.Open("Album");
  game.Frames(2);
  std::vector<std::string> captions;
  FinalObject post;
  for (const bool makeup : {true, false})
    for (int n = 0; n <= 4; ++n) {
      post.Makeup = makeup;
      post.IDDescription = n;
      captions.push_back(AlbumStrip::RowCaption(post));
    }
  CheckTexts(game, fit, "Canvas/Posts/Area/Rows/Post1/Caption", captions);
  eng::Notice::Show(SerilizeElements::FullMessage());
  game.Frames(1);
  CheckScene(game, fit, "Album with the notice");

  EXPECT_GT(checked_, 300);
  std::printf("[ %s %dx%d ] %d texts; widest hinting %.2f, most squeezed line %.2f; tightest %.2f of its width: %s\n",
              code, size.w, size.h, checked_, hinted_, squeeze_, tightest_, tightestWhere_.c_str());
}

const char* const kLanguages[] = {"en", "ro", "es", "fr", "de"};

INSTANTIATE_TEST_SUITE_P(Languages, TextFit,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::Values(Size{180, 320}, Size{405, 720})),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param)) + "_" + std::to_string(std::get<1>(p.param).w);
                         });

TEST(TextGlyphs, TheGameFontsHaveEveryLetterOfEveryLanguage) {
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  for (const char* file : {"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"}) {
    SCOPED_TRACE(file);
    TTF_Font* font = TTF_OpenFont((std::string(GS_TEST_ASSET_DIR) + "/fonts/" + file).c_str(), 20);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const std::string_view code : eng::Strings::kCodes)
      for (const std::string& key : eng::Strings::Keys(code)) {
        const std::string& text = *eng::Strings::FindIn(code, key);
        for (std::size_t i = 0; i < text.size();) {
          // One UTF-8 sequence (the tables are valid UTF-8: the JSON reader checked).
          const auto c = static_cast<unsigned char>(text[i]);
          const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
          std::uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
          for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
          i += static_cast<std::size_t>(n);
          if (cp == '\n') continue;
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << code << " " << key << ": U+" << std::hex << cp;
        }
      }
    TTF_CloseFont(font);
  }
}

}  // namespace
