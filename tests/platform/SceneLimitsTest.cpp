// Scene files that are hostile or broken give a clear error within fixed
// limits: nesting depth, object count, name length, number ranges; counts are
// held where they are read; references resolve in time linear in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/ParticleEffect.h"

namespace {

std::string LoadError(const std::string& text) {
  try {
    eng::SceneLoader::LoadText(text, "limits.json");
  } catch (const eng::SceneError& e) {
    return e.what();
  }
  return "";
}

// One chain of objects `depth` deep.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += std::string(i ? R"(, "children": [)" : "") + R"({"name": "n")";
  for (int i = 0; i < depth; ++i) text += i + 1 < depth ? "}]" : "}";
  return text + "]}";
}

// `n` buttons, each calling the next one's SetActive through a click list.
std::string Buttons(int n) {
  std::string text = R"({"objects": [{"name": "Canvas", "children": [)";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",";
    text += R"({"name": "b)" + std::to_string(i) + R"(", "components": [{"type": "Button", "onClick": [)" +
            R"({"target": "Canvas/b)" + std::to_string((i + 1) % n) +
            R"(", "component": "GameObject", "method": "SetActive", "arg": true}]}]})";
  }
  return text + "]}]}";
}

// Processor time of one load, so that other programs running at once do not count.
double SecondsToLoad(const std::string& text) {
  const std::clock_t start = std::clock();
  eng::LoadedScene scene = eng::SceneLoader::LoadText(text, "buttons.json");
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

TEST(SceneLimits, NestingUpToTheLimitLoadsAndDeeperIsAClearError) {
  const eng::LoadedScene ok = eng::SceneLoader::LoadText(Nested(eng::kMaxSceneDepth), "deep.json");
  ASSERT_EQ(ok.objects.size(), 1u);
  for (const int depth : {eng::kMaxSceneDepth + 1, 3000, 10000}) {
    SCOPED_TRACE(depth);
    // Before the limit, 3000 levels cost gigabytes of place strings and 10000
    // overflowed the stack of the recursive builder.
    const std::string error = LoadError(Nested(depth));
    EXPECT_NE(error.find("limits.json: objects[0] 'n' children[0] 'n/n'"), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find("objects nested more than 64 deep"), std::string::npos) << error.substr(error.size() - 200);
  }
}

TEST(SceneLimits, TooManyObjectsIsAClearError) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i <= eng::kMaxSceneObjects; ++i) text += std::string(i ? "," : "") + R"({"name": "o"})";
  text += "]}";
  const std::string error = LoadError(text);
  EXPECT_NE(error.find("objects[100000] 'o': more than 100000 objects in one file"), std::string::npos) << error;
}

TEST(SceneLimits, NamesHaveAMaximumLength) {
  const std::string ok = std::string(eng::kMaxObjectNameBytes, 'x');
  EXPECT_EQ(LoadError(R"({"objects": [{"name": ")" + ok + R"("}]})"), "");
  EXPECT_EQ(LoadError(R"({"objects": [{"name": ")" + ok + R"(x"}]})"),
            "limits.json: objects[0]: an object name is limited to 256 bytes");
}

TEST(SceneLimits, IntegersAreRangeCheckedInTheirSignedAndUnsignedForms) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"18446744073709551615", false}, {"9223372036854775807", false}, {"2147483648", false},
                        {"-2147483649", false},          {"2147483647", true},          {"-2147483648", true},
                        {"0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string error = LoadError(std::string(R"({"objects": [{"name": "P", "components": [)") +
                                        R"({"type": "ParticleEffect", "count": )" + c.value + "}]}]}");
    if (c.ok) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, std::string("limits.json: objects[0] 'P' components[0] (ParticleEffect).count: integer ") +
                           c.value + " out of range");
    }
  }
}

TEST(SceneLimits, AParticleCountIsHeldToWhatABurstHoldsWhereItIsRead) {
  struct Case {
    const char* value;
    int expected;
  };
  const Case cases[] = {{"2147483647", eng::ParticleEffect::kMaxCount}, {"-5", 0}, {"14", 14}, {"256", 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    eng::ScopedLogCapture log;
    eng::LoadedScene scene = eng::SceneLoader::LoadText(
        std::string(R"({"objects": [{"name": "P", "components": [{"type": "ParticleEffect", "count": )") + c.value +
            "}]}]}",
        "particles.json");
    ASSERT_EQ(scene.objects.size(), 1u);
    auto* effect = scene.objects[0]->GetComponent<eng::ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->count, c.expected);
    const bool clamped = std::to_string(c.expected) != c.value;
    const std::string line = "Scene particles.json: objects[0] 'P' components[0] (ParticleEffect).count: " +
                             std::string(c.value) + " clamped to " + std::to_string(c.expected);
    EXPECT_EQ(eng::Logger::Contains(line), clamped) << ::testing::PrintToString(log.Lines());
  }
}

TEST(SceneLimits, ReferencesResolveInLinearTime) {
  // Eight times the buttons: a quadratic resolver takes about 64 times as long.
  // The two sizes are loaded in turns and the middle ratio of the pairs is
  // taken, so a busy moment of the machine weighs on both sides alike.
  const std::string small = Buttons(2500), large = Buttons(20000);
  std::vector<double> ratios;
  std::string pairs;
  for (int run = 0; run < 5; ++run) {
    const double s = SecondsToLoad(small);
    const double l = SecondsToLoad(large);
    ratios.push_back(l / std::max(s, 1e-6));
    pairs += " " + std::to_string(s) + "/" + std::to_string(l);
  }
  std::nth_element(ratios.begin(), ratios.begin() + 2, ratios.end());
  EXPECT_LT(ratios[2], 32.0) << "seconds for 2500/20000 buttons:" << pairs;
}

TEST(SceneLimits, PathsResolveExactlyAsTheJoinedNamesRead) {
  const char* text = R"({"objects": [
      {"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}, {"name": "B"}]},
      {"name": "X/Y"},
      {"name": "R", "components": [{"type": "Button", "onClick": [
        {"target": "A/B/C", "component": "GameObject", "method": "SetActive", "arg": true},
        {"target": "X/Y", "component": "GameObject", "method": "SetActive", "arg": true}]}]}]})";
  EXPECT_EQ(LoadError(text), "");
  const std::string ambiguous = R"({"objects": [
      {"name": "A", "children": [{"name": "B"}, {"name": "B"}]},
      {"name": "R", "components": [{"type": "Button", "onClick": [
        {"target": "A/B", "component": "GameObject", "method": "SetActive", "arg": true}]}]}]})";
  EXPECT_NE(LoadError(ambiguous).find("(Button).onClick: path 'A/B' names 2 objects"), std::string::npos)
      << LoadError(ambiguous);
  const std::string missing = R"({"objects": [
      {"name": "A", "components": [{"type": "Button", "onClick": [
        {"target": "A/", "component": "GameObject", "method": "SetActive", "arg": true}]}]}]})";
  EXPECT_NE(LoadError(missing).find("no object at path 'A/'"), std::string::npos) << LoadError(missing);
}

TEST(SceneLimits, MissingSpritesAreListedUpToALimitThenCounted) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 150; ++i)
    text += std::string(i ? "," : "") + R"({"name": "i", "components": [{"type": "Image", "sprite": "Sprites/none"}]})";
  text += "]}";
  const eng::LoadedScene scene = eng::SceneLoader::LoadText(text, "missing.json");
  ASSERT_EQ(scene.missingSprites.size(), eng::kMaxListedMissing + 1);
  EXPECT_EQ(scene.missingSprites[0], "objects[0] 'i' components[0] (Image).sprite: Sprites/none");
  EXPECT_EQ(scene.missingSprites.back(), "missing.json: and 50 more missing");
}
