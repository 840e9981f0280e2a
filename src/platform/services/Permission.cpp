#include "platform/services/Permission.h"

#include "platform/core/Time.h"
#include "platform/core/MainThread.h"

namespace eng {

namespace {

std::unique_ptr<IPermissionBackend>& Backend() {
  static std::unique_ptr<IPermissionBackend> backend = std::make_unique<DesktopPermission>();
  return backend;
}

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

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
  return Backend()->HasUserAuthorizedPermission(permission);
}

void Permission::RequestUserPermission(const std::string& permission, std::function<void()> granted,
                                       std::function<void()> denied) {
  Backend()->RequestUserPermission(permission, std::move(granted), std::move(denied));
}

std::unique_ptr<IPermissionBackend> Permission::SetBackend(std::unique_ptr<IPermissionBackend> backend) {
  std::unique_ptr<IPermissionBackend> previous = std::move(Backend());
  Backend() = backend ? std::move(backend) : std::make_unique<DesktopPermission>();
  return previous;
}

ScopedPermission::ScopedPermission() {
  auto script = std::make_unique<ScriptedPermission>();
  script_ = script.get();
  previous_ = Permission::SetBackend(std::move(script));
}

ScopedPermission::~ScopedPermission() { Permission::SetBackend(std::move(previous_)); }

}  // namespace eng
