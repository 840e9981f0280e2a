/*
 * Keeps a component's enabled flag and its timed sequences, and tells the World when either
 * changes what it must call. Sequences start only on an active component in a world; they wait in
 * tasks_, where runningTask_ marks the one being resumed.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
const std::string kUnnamed = "Component";
}

const std::string& Component::typeName() const { return typeName_ ? *typeName_ : kUnnamed; }

void Component::Update() {
  // Reached only when no override replaces it, so an override that calls this base version would
  // switch off its own updates.
  wantsUpdate_ = false;
  if (gameObject_ && gameObject_->world()) gameObject_->world()->MarkCallListsDirty();
}
void Component::OnGUI() {
  wantsGUI_ = false;
  if (gameObject_ && gameObject_->world()) gameObject_->world()->MarkCallListsDirty();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isDestroyed();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; no callback is due yet.
  if (!gameObject_ || !gameObject_->world() || !gameObject_->activeInHierarchy()) return;
  if (on)
    gameObject_->world()->OnBecameActive(this);
  else
    gameObject_->world()->OnBecameInactive(this);
}

void Component::StartCoroutine(Task task) {
  if (task.Done()) {
    // A sequence that finished at once never enters tasks_, so its exception has to be logged
    // here.
    if (task.Valid() && task.Promise().error) {
      try {
        std::rethrow_exception(task.Promise().error);
      } catch (const std::exception& e) {
        Log(std::string("Exception in sequence of ") + typeName() + ": " + e.what());
      } catch (...) {
        Log(std::string("Exception in sequence of ") + typeName());
      }
    }
    return;  // ran to the end at once
  }
  if (!isActiveAndEnabled() || !gameObject_->world()) {
    Log("StartCoroutine: " + typeName() + " on '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
        "' is not active; the sequence is dropped");
    return;
  }
  tasks_.push_back(std::move(task));
  gameObject_->world()->TrackTasks(this);
}

void Component::StopAllCoroutines() {
  for (int i = 0; i < static_cast<int>(tasks_.size()); ++i) {
    // The sequence being resumed cannot destroy its own frame; the scheduler
    // ends it as soon as it suspends.
    if (i == runningTask_) continue;
    // Reset in place rather than erased, so runningTask_ keeps pointing at the right slot.
    tasks_[static_cast<std::size_t>(i)].Reset();
  }
  if (runningTask_ >= 0) stopRunning_ = true;
}

int Component::runningCoroutines() const {
  int n = 0;
  for (const auto& t : tasks_)
    if (!t.Done()) ++n;
  return n;
}

}  // namespace eng
