// [UI][Text] layout with FixedTextMeasure (size 20: 11 px a character, 25 px a
// line; bold 12 px), alignment, the layout cache, links and link clicks.
#include <gtest/gtest.h>

#include "ParamName.h"
#include "UiTestSupport.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLinkClick.h"

namespace {

class TextTest : public uitest::UiWorld {
 protected:
  // A label at (100, 200) of the given width, font size 20.
  eng::Text* Label(float width, const std::string& text, float height = 300.f) {
    eng::GameObject* o = engine.world().CreateObject("Label");
    o->rect = {100.f, 200.f, width, height};
    auto* t = o->AddComponent<eng::Text>();
    t->fontSize = 20.f;
    t->text = text;
    return t;
  }
  static std::vector<std::string> Lines(eng::Text& t) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.lines().size(); ++i) out.push_back(t.LineText(i));
    return out;
  }
};

struct WrapCase {
  const char* text;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.width << " px" << (c.wrap ? ", wrapped" : ", not wrapped");
}

class TextWrap : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, BreaksLinesLikeThis) {
  const WrapCase& c = GetParam();
  eng::Text* t = Label(c.width, c.text);
  t->wrap = c.wrap;
  EXPECT_EQ(Lines(*t), c.lines) << "text: " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, TextWrap,
    ::testing::Values(
        WrapCase{"aaaa bbbb cccc", 110.f, true, {"aaaa bbbb", "cccc"}},  // 10 characters a line
        WrapCase{"aaaa bbbb cccc", 110.f, false, {"aaaa bbbb cccc"}},
        WrapCase{"abcdefghijklmnop", 110.f, true, {"abcdefghij", "klmnop"}},
        WrapCase{"a\n\nb", 110.f, true, {"a", "", "b"}},
        WrapCase{"Emma: Wow!\n", 400.f, true, {"Emma: Wow!", ""}},
        WrapCase{"  indented", 400.f, true, {"  indented"}},
        WrapCase{"aaaaaaaaa     bbb", 110.f, true, {"aaaaaaaaa", "bbb"}},  // spaces at a break go
        WrapCase{"<b>bo</b>ld words", 60.f, true, {"bold", "words"}},  // a style change is no space
        WrapCase{"ééééé ééééé", 66.f, true, {"ééééé", "ééééé"}},          // characters, not bytes
        WrapCase{"", 110.f, true, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& p) {
      return uitest::ParamName(p.index, std::string(p.param.text) + (p.param.wrap ? " wrap" : " nowrap"));
    });

TEST_F(TextTest, RunsCarryTheirStyleAndPosition) {
  eng::Text* t = Label(400.f, "ab<b>cd</b><color=#ff0000>ef</color>");
  Frames(1);
  ASSERT_EQ(renderer.texts.size(), 3u);
  EXPECT_EQ(renderer.texts[0].text, "ab");
  EXPECT_FLOAT_EQ(renderer.texts[0].x, 100.f);
  EXPECT_FLOAT_EQ(renderer.texts[0].y, 200.f);
  EXPECT_EQ(renderer.texts[1].text, "cd");
  EXPECT_TRUE(renderer.texts[1].style.bold);
  EXPECT_FLOAT_EQ(renderer.texts[1].x, 122.f);
  EXPECT_FLOAT_EQ(renderer.texts[2].x, 146.f);  // after two bold characters of 12 px
  EXPECT_EQ(renderer.texts[2].style.color, (eng::Color{255, 0, 0, 255}));
  EXPECT_EQ(renderer.texts[0].style.color, t->color);
}

struct AlignCase {
  const char* alignment;
  float x;  // of the one line "abcd" (44 px) in a 200 x 100 box at (100, 200)
  float y;  // its line is 25 px high
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.alignment << " at (" << c.x << ", " << c.y << ")"; }

class TextAlign : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlock) {
  eng::Text* t = Label(200.f, "abcd", 100.f);
  t->alignment = GetParam().alignment;
  Frames(1);
  ASSERT_EQ(renderer.texts.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.texts[0].x, GetParam().x);
  EXPECT_FLOAT_EQ(renderer.texts[0].y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Layout, TextAlign,
                         ::testing::Values(AlignCase{"TopLeft", 100.f, 200.f},
                                           AlignCase{"MiddleCenter", 178.f, 237.5f},
                                           AlignCase{"middle centre", 178.f, 237.5f},
                                           AlignCase{"LowerRight", 256.f, 275.f},
                                           AlignCase{"Right", 256.f, 200.f}),
                         [](const ::testing::TestParamInfo<AlignCase>& p) {
                           return uitest::ParamName(p.index, p.param.alignment);
                         });

TEST_F(TextTest, UnknownAlignmentIsLoggedAndFallsBackToTopLeft) {
  eng::Text* t = Label(200.f, "abcd", 100.f);
  t->alignment = "sideways";
  Frames(1);
  EXPECT_TRUE(eng::Logger::Contains("Text on 'Label': unknown alignment 'sideways', using TopLeft"));
  EXPECT_FLOAT_EQ(renderer.texts.at(0).x, 100.f);
}

TEST_F(TextTest, LayoutIsKeptUntilTextOrWidthChanges) {
  eng::Text* t = Label(200.f, "some words to lay out");
  Frames(3);
  EXPECT_EQ(t->layoutCount(), 1);
  const int measured = renderer.widthCalls;
  // Moving, recolouring and redrawing reuse the layout.
  t->gameObject()->rect.x = 300.f;
  t->color = {1, 2, 3, 255};
  Frames(3);
  EXPECT_EQ(t->layoutCount(), 1);
  EXPECT_EQ(renderer.widthCalls, measured);
  EXPECT_FLOAT_EQ(renderer.texts.at(0).x, 300.f);

  t->text = "other words";
  Frames(1);
  EXPECT_EQ(t->layoutCount(), 2);
  t->gameObject()->rect.w = 90.f;
  Frames(1);
  EXPECT_EQ(t->layoutCount(), 3);
  t->fontSize = 30.f;
  Frames(1);
  EXPECT_EQ(t->layoutCount(), 4);
}

TEST_F(TextTest, AScaledObjectDrawsScaledText) {
  eng::Text* t = Label(200.f, "ab", 100.f);
  t->gameObject()->scale = 0.5f;  // around the centre (200, 250)
  Frames(1);
  ASSERT_EQ(renderer.texts.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.texts[0].style.size, 10.f);
  EXPECT_FLOAT_EQ(renderer.texts[0].x, 150.f);
  EXPECT_FLOAT_EQ(renderer.texts[0].y, 225.f);
  EXPECT_EQ(t->layoutCount(), 1);
}

// Changes a label's text from a timed sequence, which runs after Update.
class Retexter : public eng::Behaviour {
 public:
  eng::Text* label = nullptr;
  std::string next;
  void Start() override { StartCoroutine(Change()); }

 private:
  eng::Task Change() {
    co_await eng::NextFrame{};
    label->text = next;
  }
};

TEST_F(TextTest, DrawingNeverResizesTheRectangle) {
  eng::Text* t = Label(110.f, "aaaa");
  t->autoHeight = true;
  Frames(1);
  EXPECT_FLOAT_EQ(t->gameObject()->rect.h, 25.f);  // laid out in Update, before the draw
  auto* r = static_cast<Retexter*>(engine.world().CreateObject("Retexter")->AddComponent(std::make_unique<Retexter>()));
  r->label = t;
  r->next = "aaaa bbbb cccc dddd";
  Frames(2);  // Start, then the sequence changes the text after that frame's Update
  // The draw that followed the change showed the new text in the rectangle as it was,
  EXPECT_FLOAT_EQ(t->gameObject()->rect.h, 25.f);
  ASSERT_FALSE(renderer.texts.empty());
  EXPECT_EQ(renderer.texts.back().text, "cccc dddd");
  Frames(1);  // and the next Update fits it.
  EXPECT_FLOAT_EQ(t->gameObject()->rect.h, 50.f);
  EXPECT_EQ(t->lines().size(), 2u);
}

TEST_F(TextTest, AutoHeightFitsTheRectangleToTheLines) {
  eng::Text* t = Label(110.f, "");
  t->autoHeight = true;
  t->SetText("aaaa bbbb cccc dddd");
  EXPECT_FLOAT_EQ(t->gameObject()->rect.h, 50.f);
}

TEST_F(TextTest, LinesCloseUpOnlyAsFarAsAllowedWhenTheTextIsTooTall) {
  const struct {
    const char* text;
    float minSpacing, height;
    float expected;  // the block's height; lines are 25 tall at spacing 1
  } cases[] = {
      {"a\nb", 0.5f, 60.f, 50.f},      // fits: untouched
      {"a\nb\nc", 0.5f, 60.f, 60.f},  // closes up to the rectangle
      {"a\nb\nc", 0.9f, 60.f, 67.5f}, // no further than allowed
      {"a\nb\nc", 0.f, 60.f, 75.f},   // off
      {"a\nb\nc", 0.5f, 100.f, 75.f}, // a taller rectangle: room again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.height));
    eng::Text* t = Label(200.f, c.text, c.height);
    t->minLineSpacing = c.minSpacing;
    EXPECT_FLOAT_EQ(t->preferredHeight(), c.expected);
    const auto& lines = t->lines();
    EXPECT_FLOAT_EQ(lines.back().y + lines.back().height, c.expected) << "the lines stay in order, edge to edge";
  }
  // The same label given more room lays out again.
  eng::Text* t = Label(200.f, "a\nb\nc", 60.f);
  t->minLineSpacing = 0.5f;
  EXPECT_FLOAT_EQ(t->preferredHeight(), 60.f);
  t->gameObject()->rect.h = 100.f;
  EXPECT_FLOAT_EQ(t->preferredHeight(), 75.f);
}

TEST_F(TextTest, LinkAtFindsTheLinkUnderAPoint) {
  // "Read " is 55 px, so "policy" covers x 155..221 on the line y 200..225.
  eng::Text* t = Label(400.f, "Read <link=\"https://example.org/p\">policy</link> now");
  EXPECT_EQ(t->LinkAt({160.f, 210.f}), "https://example.org/p");
  EXPECT_EQ(t->LinkAt({220.f, 224.f}), "https://example.org/p");
  EXPECT_EQ(t->LinkAt({150.f, 210.f}), "");
  EXPECT_EQ(t->LinkAt({225.f, 210.f}), "");
  EXPECT_EQ(t->LinkAt({160.f, 230.f}), "");
  EXPECT_EQ(t->LinkIndexAt({160.f, 210.f}), 0);
  EXPECT_EQ(t->LinkId(7), "");
}

TEST_F(TextTest, ALinkBrokenOverTwoLinesIsHitOnBoth) {
  eng::Text* t = Label(110.f, "see <link=terms>our terms</link>");
  ASSERT_EQ(Lines(*t), (std::vector<std::string>{"see our", "terms"}));
  EXPECT_EQ(t->LinkAt({100.f + 4 * 11.f + 1.f, 205.f}), "terms");
  EXPECT_EQ(t->LinkAt({101.f, 230.f}), "terms");
  EXPECT_EQ(t->LinkAt({101.f, 205.f}), "");
}

TEST_F(TextTest, LinksFollowAlignment) {
  eng::Text* t = Label(400.f, "<link=x>abcd</link>", 100.f);
  t->alignment = "MiddleRight";  // the 44 px line sits at x 456..500, y 237.5..262.5
  EXPECT_EQ(t->LinkAt({460.f, 250.f}), "x");
  EXPECT_EQ(t->LinkAt({110.f, 250.f}), "");
}

class TextLinkClickTest : public TextTest {
 protected:
  TextLinkClickTest() {
    label = Label(400.f, "Read <link=\"https://example.org/p\">policy</link> now");
    click = label->gameObject()->AddComponent<eng::TextLinkClick>();
    click->AddListener(listening, [this](const std::string& id) { clicked.push_back(id); });
  }
  eng::Text* label;
  eng::TextLinkClick* click;
  std::vector<std::string> clicked;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(TextLinkClickTest, ATapOnALinkReachesTheListenerWithItsId) {
  Tap({160.f, 210.f});
  Tap({120.f, 210.f});  // on the text but beside the link
  EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.org/p"}));
}

TEST_F(TextLinkClickTest, TheLinkIsTheOneWhereThePointerWentDown) {
  Down({160.f, 210.f});
  Up({130.f, 210.f});  // slid off the link but still on the text
  EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.org/p"}));
  Down({160.f, 210.f});
  Up({900.f, 900.f});  // released away from the text: no click
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(TextLinkClickTest, OpenUrlHandsTheAddressToTheApplication) {
  eng::ScopedApplication app;
  click->openUrl = true;
  Tap({160.f, 210.f});
  EXPECT_EQ(app.recorder().openedUrls, (std::vector<std::string>{"https://example.org/p"}));
}

}  // namespace
