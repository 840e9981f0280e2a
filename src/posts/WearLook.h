// WearLook: the post view's "Wear this look" button. It puts the open post's
// stored record on the girl and enters the studio the post came from, where
// the look stays on instead of the studio's usual fresh start. So the album
// doubles as a wardrobe of saved looks.
//
// A makeup post goes to the makeup studio (its hairstyle counts as the
// makeup studio's pick, as if chosen there). A dress-up post does not say
// which of the two dress-up studios it came from; a dress, jacket or tights
// mean the dress studio, anything else the skirt studio (a post with neither
// kind of garment looks the same in both).
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "posts/SerilizeElements.h"

class LoadPhotos;
class Tranzition;

class WearLook : public eng::Behaviour {
 public:
  LoadPhotos* album = nullptr;
  Tranzition* transition = nullptr;

  // The button's click: the post at LoadPhotos::CurrentPhoto.
  void Wear();

  // The studio scene a post belongs to.
  static std::string_view StudioOf(const FinalObject& post);

  static void Reflect(eng::TypeBuilder<WearLook>& t);
};
