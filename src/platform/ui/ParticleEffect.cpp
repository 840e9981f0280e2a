/*
 * Draws a burst of particles whose random start values are fixed once, in Emit, and whose later
 * positions are worked out from one shared age. Play starts a burst, Update advances the age and
 * ends or repeats it, and Draw only reads the state, so the path does not depend on the frame
 * rate.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eng {

void ParticleEffect::Awake() {
  if (!sprite) sprite = Resources::LoadSprite("Sprites/ui/sparkle");
  particles_.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMaxCount)));
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  // Counts calls to Play only; a looping burst that starts over in Update does not add to it.
  ++playCount_;
  playing_ = true;
  age_ = 0.f;
  Emit();
}

void ParticleEffect::Stop() {
  playing_ = false;
  particles_.clear();
  age_ = 0.f;
}

void ParticleEffect::Emit() {
  particles_.clear();
  const Rect r = gameObject() ? gameObject()->WorldRect() : Rect{};
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // Clamped here as well, because code can set the public field directly, past the limit given in
  // Reflect.
  const int n = std::clamp(count, 0, kMaxCount);
  for (int i = 0; i < n; ++i) {
    Particle p;
    // Spread over the rectangle, flying outwards from its centre.
    p.origin = {r.x + r.w * unit(rng_), r.y + r.h * unit(rng_)};
    const float angle = unit(rng_) * 6.2831853f;
    // Between 35% and 100% of speed: 147 to 420 at the default.
    const float v = speed * (0.35f + 0.65f * unit(rng_));
    // y grows downwards, so subtracting 30% of speed gives the burst an upward lift before gravity
    // wins.
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v - speed * 0.3f};
    p.spin = unit(rng_);
    p.sizeScale = 0.5f + unit(rng_) * 0.7f;
    particles_.push_back(p);
  }
}

void ParticleEffect::Update() {
  if (!playing_) return;
  age_ += Time::deltaTime();
  if (age_ >= lifetime) {
    if (loop) {
      // The age restarts at zero; time past the lifetime is not carried into the new burst.
      age_ = 0.f;
      Emit();
    } else {
      playing_ = false;
      particles_.clear();
    }
  }
}

int ParticleEffect::aliveParticles() const { return playing_ ? static_cast<int>(particles_.size()) : 0; }

void ParticleEffect::Draw(Renderer& renderer) {
  // The lifetime check also protects the division below.
  if (!playing_ || particles_.empty() || lifetime <= 0.f) return;
  const float t = age_;
  const float life = t / lifetime;
  // Fade in quickly, then out; shrink towards the end.
  const float fade = life < 0.15f ? life / 0.15f : 1.f - (life - 0.15f) / 0.85f;
  Color c = DrawColor();
  c.a = static_cast<std::uint8_t>(std::clamp(fade, 0.f, 1.f) * c.a);
  if (c.a == 0) return;
  for (const Particle& p : particles_) {
    const float scale = p.sizeScale * (1.f - 0.5f * life) * (0.8f + 0.2f * std::sin((t * 8.f) + p.spin * 6.28f));
    // Rounded to eighths of size, with one eighth as the least: a scale of 0.6 gives 4.8, so 5
    // steps, which is 35 at the default size of 56.
    const float s = size * std::max(1.f, std::round(scale * kSizeSteps)) / kSizeSteps;
    const float x = p.origin.x + p.velocity.x * t;
    const float y = p.origin.y + p.velocity.y * t + 0.5f * gravity * t * t;
    const Rect pr{x - s * 0.5f, y - s * 0.5f, s, s};
    if (sprite)
      renderer.DrawSprite(sprite, pr, c);
    else
      renderer.DrawRect(pr, c);
  }
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& t) {
  t.Base<Graphic>();
  t.Field("sprite", &ParticleEffect::sprite);
  t.Field("count", &ParticleEffect::count).Clamp(0, kMaxCount);
  t.Field("lifetime", &ParticleEffect::lifetime);
  t.Field("speed", &ParticleEffect::speed);
  t.Field("size", &ParticleEffect::size);
  t.Field("gravity", &ParticleEffect::gravity);
  t.Field("loop", &ParticleEffect::loop);
  t.Field("playOnAwake", &ParticleEffect::playOnAwake);
  t.Method("Play", &ParticleEffect::Play);
  t.Method("Stop", &ParticleEffect::Stop);
}

GS_REGISTER_COMPONENT(ParticleEffect);

}  // namespace eng
