// Shared bits of the character tests: the record put back after each test,
// and small character trees built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "character/PersonajInit.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "settings/SoundManager.h"

// Keeps the game-wide record and hairstyle as the test found them.
class RecordGuard {
 public:
  RecordGuard() : car_(PersonajInit::MainCharacter), coafura_(SoundManager::CoafuraMakeup) {}
  ~RecordGuard() {
    PersonajInit::MainCharacter = car_;
    SoundManager::CoafuraMakeup = coafura_;
  }
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;

 private:
  PersonajInit::Car car_;
  int coafura_;
};

// A layer child with an Image, active or not.
inline eng::GameObject* AddLayer(eng::GameObject* parent, const std::string& name, bool active = true) {
  eng::GameObject* o = parent->CreateChild(name);
  o->AddComponent<eng::Image>();
  o->SetActive(active);
  return o;
}

// The path of the picture an object's image shows, "" for none.
inline std::string PictureOf(const eng::GameObject* o) {
  const auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image && image->sprite ? image->sprite->path : std::string();
}
