#include "platform/headless/ScriptedPermission.h"

#include "platform/core/MainThread.h"
#include "platform/core/Time.h"

namespace eng {

namespace {

// Checks once a frame, through the main-thread queue, until the time has come.
// The double may be gone by then: the weak token says so.
void AnswerWhenDue(std::weak_ptr<int> alive, double due, std::function<void()> give) {
  MainThread::Post([alive = std::move(alive), due, give = std::move(give)]() mutable {
    if (alive.expired()) return;
    if (Time::time() + 1e-9 < due) {
      AnswerWhenDue(std::move(alive), due, std::move(give));
      return;
    }
    give();
  });
}

}  // namespace

void ScriptedPermission::RequestUserPermission(const std::string& permission, std::function<void()> onGranted,
                                               std::function<void()> onDenied) {
  ++requests;
  if (answer == Answer::Never) return;
  auto give = [this, permission, onGranted = std::move(onGranted), onDenied = std::move(onDenied)] {
    if (answer == Answer::Grant) {
      granted.insert(permission);
      if (onGranted) onGranted();
    } else if (onDenied) {
      onDenied();
    }
  };
  if (delaySeconds <= 0.f) {
    give();
    return;
  }
  AnswerWhenDue(alive_, Time::time() + delaySeconds, std::move(give));
}

ScopedPermission::ScopedPermission() {
  auto script = std::make_unique<ScriptedPermission>();
  script_ = script.get();
  previous_ = Permission::SetBackend(std::move(script));
}

ScopedPermission::~ScopedPermission() { Permission::SetBackend(std::move(previous_)); }

}  // namespace eng
