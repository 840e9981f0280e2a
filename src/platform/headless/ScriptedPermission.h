// ScriptedPermission: the permission dialog's test double, and a scope that
// installs one. It answers on the main thread, at once or after some game
// time, so it needs the frame loop's clock and hand-off.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/services/Permission.h"

namespace eng {

// Test double. Starts with nothing granted and answers "deny" at once.
class ScriptedPermission : public IPermissionBackend {
 public:
  enum class Answer { Grant, Deny, Never };
  Answer answer = Answer::Deny;
  // Seconds of game time before the answer comes (0: at once, inside the request).
  float delaySeconds = 0.f;
  int requests = 0;
  std::set<std::string> granted;

  bool HasUserAuthorizedPermission(const std::string& permission) override { return granted.count(permission) > 0; }
  void RequestUserPermission(const std::string& permission, std::function<void()> onGranted,
                             std::function<void()> onDenied) override;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// For tests: a ScriptedPermission for the scope.
class ScopedPermission {
 public:
  ScopedPermission();
  ~ScopedPermission();
  ScopedPermission(const ScopedPermission&) = delete;
  ScopedPermission& operator=(const ScopedPermission&) = delete;
  ScriptedPermission& script() { return *script_; }

 private:
  ScriptedPermission* script_;
  std::unique_ptr<IPermissionBackend> previous_;
};

}  // namespace eng
