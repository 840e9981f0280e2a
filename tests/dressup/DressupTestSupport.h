// Shared pieces of the dress-up tests: the two scenes' tab and layer names,
// a clean game-wide state, and copies of a real scene under another name or
// with its tree rearranged.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "character/PersonajInit.h"
#include "dressup/ControlMenu.h"
#include "dressup/SelectItemMenuDressup.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace dressup_test {

inline constexpr std::string_view kFuste = "DressupFuste";
inline constexpr std::string_view kRochie = "DressupRochie";

// Tab object names by category, as the scenes name them.
inline constexpr std::array<const char*, 8> kFusteTabs{"Coafuri", "Bluze", "Fuste", "Pantaloni",
                                                       "Coliere", "Coronite", "Posete", "Pantofi"};
inline constexpr std::array<const char*, 8> kRochieTabs{"Coafuri", "Rochii", "Jachete", "Colanti",
                                                        "Coliere", "Coronite", "Posete", "Pantofi"};
// Tab picture names by category.
inline constexpr std::array<const char*, 8> kFusteTabPictures{"coafuri", "bluze", "fuste", "pantaloni",
                                                              "coliere", "coronite", "posete", "pantofi"};
inline constexpr std::array<const char*, 8> kRochieTabPictures{"coafuri", "rochii", "jachete", "colanti",
                                                               "coliere", "coronite", "posete", "pantofi"};

inline std::string TabPath(std::string_view scene, int c) {
  const auto& names = scene == kRochie ? kRochieTabs : kFusteTabs;
  return std::string("Canvas/Tabs/") + names.at(static_cast<size_t>(c));
}
inline std::string ItemPath(int k) { return "Canvas/Items/Item" + std::to_string(k); }

// The garment and accessory layers under Canvas/Character, with the record
// field and picture name each one shows.
struct GarmentLayer {
  const char* object;
  std::int32_t PersonajInit::Car::*field;
  const char* picture;  // "Sprites/personaj dressup/E-<picture><index>"
};
inline const std::array<GarmentLayer, 10>& GarmentLayers() {
  using Car = PersonajInit::Car;
  static const std::array<GarmentLayer, 10> layers{{
      {"Bluza", &Car::IDBluza, "bluza"},         {"Colier", &Car::IDColier, "colier"},
      {"Colanti", &Car::IDColanti, "colanti"},   {"Fusta", &Car::IDFusta, "fusta"},
      {"Pantaloni", &Car::IDPantaloni, "pantaloni"}, {"Coronita", &Car::IDCoronita, "coronita"},
      {"Rochie", &Car::IDRochie, "rochie"},      {"Jacheta", &Car::IDJacheta, "jacheta"},
      {"Poseta", &Car::IDPoseta, "poseta"},      {"Pantofi", &Car::IDPantofi, "pantofi"},
  }};
  return layers;
}

// The six sparkles under Canvas/Sparkles, in the menu's field order.
inline constexpr std::array<const char*, 6> kSparkles{"Poseta", "Coafura", "Bluza", "Fusta", "Pantofi", "Rochie"};

// The picture an image shows, "" for none.
inline std::string PictureOf(eng::GameObject* o) {
  if (!o) return "<no object>";
  eng::Image* image = o->GetComponent<eng::Image>();
  if (!image) return "<no image>";
  return image->sprite ? image->sprite->path : "";
}

// Every game-wide value the dress-up studio reads, back to a fresh process.
inline void ResetGameState() {
  PersonajInit::MainCharacter = PersonajInit::Car{};
  SoundManager::CoafuraMakeup = 0;
  SelectItemMenuDressup::SelectedItem = 0;
  ControlMenu::SelectedMenu = 0;
}

inline nlohmann::json ReadScene(std::string_view name) {
  std::ifstream in(std::string(GS_TEST_ASSET_DIR) + "/scenes/" + std::string(name) + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

// A scene folder of its own, for scenes that are real ones changed or renamed.
class SceneFolder {
 public:
  // The real prefabs come along, so copied scenes that place them still load.
  SceneFolder() {
    std::filesystem::copy(std::string(GS_TEST_ASSET_DIR) + "/scenes/prefabs", dir_.Path("prefabs"),
                          std::filesystem::copy_options::recursive);
  }
  void Add(const std::string& name, const nlohmann::json& scene) {
    dir_.Write(name + ".json", scene.dump(1));
    names_.push_back(name);
  }
  // Points the scene list at this folder (after the harness read the real list).
  void Use() const { eng::SceneManager::SetSceneList(dir_.Path(), names_); }

 private:
  TempDir dir_;
  std::vector<std::string> names_;
};

// Canvas' child named `name` in a scene document, nullptr when there is none.
inline nlohmann::json* CanvasChild(nlohmann::json& scene, std::string_view name) {
  for (auto& child : scene["objects"][0]["children"])
    if (child["name"] == name) return &child;
  return nullptr;
}

}  // namespace dressup_test
