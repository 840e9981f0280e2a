/*
 * Plays keyframed states on a game object, moving its scale, position and a stored alpha.
 * ParseStates checks the scene's JSON and hands each state to AddState, which sorts the curves and
 * turns follow-up names into indices. OnEnable or Play begins a state through StartState; Update
 * then advances the time, handles looping and follow-ups, and calls Apply to write the pose. Apply
 * works from current_ and time_ alone, so both must be set before it runs.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/serial/Json.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {
const std::string kNoState;
// The order must match the Property enum, because ParseStates uses a name's position here as the
// index of its curve.
constexpr const char* kPropertyNames[Animator::kPropertyCount] = {"scale", "alpha", "x", "y"};
}  // namespace

Animator::Animator() { Graphic::HierarchyChanged(); }

void Animator::Awake() {
  basePosition_ = {gameObject()->rect.x, gameObject()->rect.y};
  hasBase_ = true;
}

void Animator::OnEnable() {
  if (defaultState.empty()) return;
  const int index = FindState(defaultState);
  if (index < 0) {
    Log("Animator on '" + gameObject()->Path() + "' has no state '" + defaultState + "'");
    return;
  }
  StartState(index);
}

void Animator::Update() {
  if (!playing_ || current_ < 0) return;
  const State& s = states_[static_cast<std::size_t>(current_)];
  time_ += Time::deltaTime() * speed;
  // A state with no duration ends on its first update. It cannot loop, since fmod by zero gives
  // NaN, so it goes to its follow-up or stops.
  if (s.duration <= 0.f || time_ >= s.duration) {
    if (s.loop && s.duration > 0.f) {
      // Keeps the time past the end so that the loop does not drift: with a duration of 1, a time
      // of 1.25 becomes 0.25. A looping state with a duration above zero never reaches its
      // follow-up.
      time_ = std::fmod(time_, s.duration);
    } else if (s.nextIndex >= 0) {
      const float over = s.duration > 0.f ? time_ - s.duration : 0.f;
      // The ending state's last pose first: the next one may not drive the same properties.
      time_ = s.duration;
      Apply();
      StartState(s.nextIndex);
      // Carries the rest of the frame into the next state: a time of 0.75 in a state of 0.5 starts
      // the next one at 0.25. The cap at that state's duration means one update moves on by at
      // most one state, however long the frame was.
      time_ = std::min(over, states_[static_cast<std::size_t>(current_)].duration);
    } else {
      // The Apply below still writes the final pose; later updates return early, and currentState
      // keeps naming the finished state.
      time_ = std::max(0.f, s.duration);
      playing_ = false;
    }
  }
  Apply();
}

// Playing the state that is already current restarts it from time 0.
void Animator::Play(std::string state) {
  const int index = FindState(state);
  if (index < 0) {
    Log("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "' has no state '" + state +
        "'");
    return;
  }
  StartState(index);
}

const std::string& Animator::currentState() const {
  return current_ < 0 ? kNoState : states_[static_cast<std::size_t>(current_)].name;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0.f;
  const float d = states_[static_cast<std::size_t>(current_)].duration;
  // A state without duration counts as being at its end, so its last keys give the pose as soon as
  // it starts.
  return d > 0.f ? std::clamp(time_ / d, 0.f, 1.f) : 1.f;
}

// A state with a known name is replaced in place, so indices held in current_ and nextIndex stay
// valid. The sort is stable because two keys may share a t to make a jump, and their given order
// decides its direction.
void Animator::AddState(State state) {
  for (auto& curve : state.curves)
    std::stable_sort(curve.begin(), curve.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
  const int existing = FindState(state.name);
  if (existing >= 0)
    states_[static_cast<std::size_t>(existing)] = std::move(state);
  else
    states_.push_back(std::move(state));
  // Names of follow-up states are resolved once here, not while playing.
  for (State& s : states_) s.nextIndex = s.next.empty() ? -1 : FindState(s.next);
}

int Animator::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::StartState(int index) {
  current_ = index;
  time_ = 0.f;
  playing_ = true;
  Apply();  // the first drawn frame already shows the start pose
}

// The curve must be sorted and not empty; Apply checks for empty ones. Outside the keys the
// nearest end value holds. With keys 0.5 at t 0 and 1 at t 1, t = 0.25 gives 0.5 + 0.5 * 0.25 =
// 0.625. Where two keys share a t, that exact t gives the first one's value and anything later
// starts from the second.
float Animator::Evaluate(const std::vector<Key>& curve, float t) {
  if (t <= curve.front().t) return curve.front().value;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Key& b = curve[i];
    if (t <= b.t) {
      const Key& a = curve[i - 1];
      const float span = b.t - a.t;
      return span > 0.f ? a.value + (b.value - a.value) * ((t - a.t) / span) : b.value;
    }
  }
  return curve.back().value;
}

void Animator::Apply() {
  if (current_ < 0 || !gameObject()) return;
  const State& s = states_[static_cast<std::size_t>(current_)];
  const float t = normalizedTime();
  GameObject& o = *gameObject();
  // A state can be started before Awake has run; without this, its offsets would count from the
  // zero position.
  if (!hasBase_) {
    basePosition_ = {o.rect.x, o.rect.y};
    hasBase_ = true;
  }
  if (!s.curves[kScale].empty()) o.scale = Evaluate(s.curves[kScale], t);
  // Alpha is only stored here, for alpha() to report, and it keeps its last value when a later
  // state has no alpha curve.
  if (!s.curves[kAlpha].empty()) alpha_ = std::clamp(Evaluate(s.curves[kAlpha], t), 0.f, 1.f);
  // The offset is added to the base, not to the current position, so repeated calls do not add up.
  if (!s.curves[kX].empty()) o.rect.x = basePosition_.x + Evaluate(s.curves[kX], t);
  if (!s.curves[kY].empty()) o.rect.y = basePosition_.y + Evaluate(s.curves[kY], t);
}

// [SECTION] Scene field

namespace {
// Reads every state into a local list and checks the names between them before any reaches the
// animator, so "next" may name a state that comes later. The code relies on ctx.Fail not
// returning: after an unknown property, for instance, prop is still -1 and would index outside the
// curves.
void ParseStates(Component* c, const JsonValue& value, LoadContext& ctx) {
  auto* animator = static_cast<Animator*>(c);
  const nlohmann::json& v = value.json;
  if (!v.is_object()) ctx.Fail("\"states\" must be an object of named states");
  std::vector<Animator::State> parsed;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string at = "states." + it.key() + ": ";
    const nlohmann::json& sj = it.value();
    if (!sj.is_object()) ctx.Fail(at + "a state must be an object");
    Animator::State s;
    s.name = it.key();
    for (auto f = sj.begin(); f != sj.end(); ++f) {
      const std::string& k = f.key();
      const nlohmann::json& fv = f.value();
      if (k == "duration") {
        if (!FitsFloat(fv) || fv.get<float>() < 0.f) ctx.Fail(at + "\"duration\" must be a number of seconds >= 0");
        s.duration = fv.get<float>();
      } else if (k == "loop") {
        if (!fv.is_boolean()) ctx.Fail(at + "\"loop\" must be true or false");
        s.loop = fv.get<bool>();
      } else if (k == "next") {
        if (!fv.is_string()) ctx.Fail(at + "\"next\" must be a state name");
        s.next = fv.get<std::string>();
      } else if (k == "keys") {
        if (!fv.is_array() || fv.empty()) ctx.Fail(at + "\"keys\" must be a non-empty list");
        for (std::size_t i = 0; i < fv.size(); ++i) {
          const nlohmann::json& kj = fv[i];
          const std::string kat = at + "keys[" + std::to_string(i) + "]: ";
          if (!kj.is_object() || !kj.contains("t") || !FitsFloat(kj["t"])) ctx.Fail(kat + "a key needs a number \"t\"");
          const float t = kj["t"].get<float>();
          if (!(t >= 0.f && t <= 1.f)) ctx.Fail(kat + "\"t\" runs from 0 to 1");
          for (auto p = kj.begin(); p != kj.end(); ++p) {
            if (p.key() == "t") continue;
            int prop = -1;
            for (int n = 0; n < Animator::kPropertyCount; ++n)
              if (p.key() == kPropertyNames[n]) prop = n;
            if (prop < 0) ctx.Fail(kat + "unknown property \"" + p.key() + "\" (scale, alpha, x, y)");
            if (!FitsFloat(p.value())) ctx.Fail(kat + "\"" + p.key() + "\" must be a number");
            // One JSON key feeds a separate curve for each property it names: {"t": 0, "scale":
            // 0.8, "alpha": 0} adds one entry to scale and one to alpha. The entries may arrive
            // out of order, as AddState sorts them.
            s.curves[prop].push_back({t, p.value().get<float>()});
          }
        }
      } else {
        ctx.Fail(at + "unknown key \"" + k + "\" (duration, loop, next, keys)");
      }
    }
    parsed.push_back(std::move(s));
  }
  for (const auto& s : parsed) {
    if (s.next.empty()) continue;
    bool found = false;
    for (const auto& o : parsed) found = found || o.name == s.next;
    if (!found) ctx.Fail("states." + s.name + ": \"next\" names no state '" + s.next + "'");
  }
  if (!animator->defaultState.empty()) {
    bool found = false;
    for (const auto& o : parsed) found = found || o.name == animator->defaultState;
    if (!found) ctx.Fail("\"defaultState\" names no state '" + animator->defaultState + "'");
  }
  for (auto& s : parsed) animator->AddState(std::move(s));
}
}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("defaultState", &Animator::defaultState);
  t.Field("speed", &Animator::speed);
  // ParseStates compares the state names with defaultState, so that check works only if the field
  // has been filled by the time this reader runs.
  t.Custom("states", &ParseStates);
  t.Method("Play", &Animator::Play);
}

GS_REGISTER_COMPONENT(Animator);

}  // namespace eng
