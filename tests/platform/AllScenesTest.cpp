// [Engine][Scene] every packaged scene file loads: types, fields, references,
// click methods and sprites all resolve; so does every prefab.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"

namespace {

TEST(AllScenes, EveryListedSceneExistsAndEverySceneFileResolves) {
  eng::ScopedLogCapture logs;
  const std::string dir = std::string(GS_TEST_ASSET_DIR) + "/scenes";
  ASSERT_TRUE(eng::SceneManager::LoadSceneList(dir));
  ASSERT_GT(eng::SceneManager::sceneCount(), 0);
  // The list is checked against the folder first; the loop further down goes through the folder
  // itself, so it also covers scene files that are not listed.
  for (int i = 0; i < eng::SceneManager::sceneCount(); ++i)
    EXPECT_TRUE(std::filesystem::exists(eng::SceneManager::FileOf(eng::SceneManager::NameAt(i))))
        << eng::SceneManager::NameAt(i);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // scenes.json is the list and not a scene. The iterator does not enter subfolders, so prefabs
    // are left to the next test.
    if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    try {
      auto loaded = eng::SceneLoader::LoadFile(entry.path().string());
      EXPECT_FALSE(loaded.objects.empty());
      // A missing sprite or clip does not make the load throw; it is only collected, so it has to
      // be turned into a failure here.
      for (const auto& missing : loaded.missingSprites) ADD_FAILURE() << "missing sprite " << missing;
      for (const auto& missing : loaded.missingClips) ADD_FAILURE() << "missing audio clip " << missing;
      // Creating the objects runs their Awake/OnEnable: none may throw or log an exception.
      eng::Engine engine(std::make_unique<eng::VirtualClock>());
      engine.world().AddSceneObjects(std::move(loaded.objects));
      engine.Frame();
      for (const auto& line : eng::Logger::Lines())
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
      // Keeps the lines of one scene from being blamed on the next.
      eng::Logger::Clear();
    } catch (const eng::SceneError& e) {
      // Caught inside the loop, so one broken file is reported and the remaining ones are still
      // loaded.
      ADD_FAILURE() << e.what();
    }
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_GT(files, 0);
  // The scene list is static and would otherwise stay loaded for later tests.
  eng::SceneManager::Reset();
}

TEST(AllScenes, EveryPrefabBuildsUnderAParentAndResolves) {
  eng::ScopedLogCapture logs;
  const std::string dir = std::string(GS_TEST_ASSET_DIR) + "/scenes";
  ASSERT_TRUE(eng::SceneManager::LoadSceneList(dir));
  int prefabs = 0;
  // Recursive, because a prefab name may contain subfolders.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir + "/prefabs")) {
    if (entry.path().extension() != ".json") continue;
    ++prefabs;
    // The name is the path under prefabs/, without the extension.
    const std::string name =
        std::filesystem::relative(entry.path(), dir + "/prefabs").replace_extension().generic_string();
    SCOPED_TRACE(name);
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    eng::GameObject* parent = engine.world().CreateObject("Parent");
    eng::GameObject* built = eng::SceneLoader::LoadPrefab(name, parent);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->parent(), parent);
    engine.Frame();
    for (const auto& line : eng::Logger::Lines()) {
      EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
      // LoadPrefab returns just the object, with no lists of missing sprites and clips as LoadFile
      // gives, so unresolved names are looked for in the log.
      EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
      EXPECT_EQ(line.find("Prefab load failed"), std::string::npos) << line;
    }
    eng::Logger::Clear();
  }
  // The engine's own dropdown row is one of them.
  EXPECT_GT(prefabs, 0);
  eng::SceneManager::Reset();
}

}  // namespace
