// ParticleEffect: a short burst of sparkles drawn over the object's rectangle.
//
// Play restarts the burst from the beginning; Stop clears it. The particles
// use their own random generator so effects never disturb the game's random
// sequence (a seeded run draws the same like counts with or without sparkles).
// Particle sizes are whole steps of 1/kSizeSteps of `size`, so a renderer
// that pre-scales pictures meets a small fixed set of sizes and a steady
// animation scales (and allocates) nothing.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/ui/Graphic.h"

namespace eng {

struct Sprite;

class ParticleEffect : public Graphic {
 public:
  static constexpr int kSizeSteps = 8;

  ParticleEffect() { raycastTarget = false; }

  const Sprite* sprite = nullptr;  // each particle's picture
  static constexpr int kMaxCount = 256;  // particles a burst can hold
  int count = 18;                  // particles per burst, up to kMaxCount
  float lifetime = 0.9f;           // seconds a particle lives
  float speed = 420.f;             // reference pixels per second, at start
  float size = 56.f;               // particle size at start
  float gravity = 300.f;           // downward pull
  bool loop = false;               // start a new burst when one ends
  bool playOnAwake = false;

  void Awake() override;
  void Update() override;
  void Draw(Renderer& renderer) override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // How many times Play ran (tests check which effects played).
  int playCount() const { return playCount_; }
  int aliveParticles() const;

  static void Reflect(TypeBuilder<ParticleEffect>& t);

 private:
  struct Particle {
    Vec2 origin;
    Vec2 velocity;
    float spin = 0.f;
    float sizeScale = 1.f;
  };
  void Emit();

  std::vector<Particle> particles_;
  float age_ = 0.f;
  bool playing_ = false;
  int playCount_ = 0;
  std::minstd_rand rng_{0x5eed};
};

}  // namespace eng
