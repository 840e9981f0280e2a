#pragma once
// Runtime permissions, as a phone asks for them ("android.permission.
// WRITE_EXTERNAL_STORAGE" before saving to the gallery). The desktop has no
// such dialog: everything is granted at once. Tests install a
// ScriptedPermission (headless/ScriptedPermission.h) that refuses, grants, or
// answers only after a delay, to play the player who taps "Deny" or takes her time. Answers always arrive on
// the main thread, in a later frame step or at once. Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace eng {

constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

class IPermissionBackend {
 public:
  virtual ~IPermissionBackend() = default;
  virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
  // Exactly one of the callbacks runs, now or later, on the main thread.
  virtual void RequestUserPermission(const std::string& permission, std::function<void()> granted,
                                     std::function<void()> denied) = 0;
};

// Desktop: nothing to ask.
class DesktopPermission : public IPermissionBackend {
 public:
  bool HasUserAuthorizedPermission(const std::string&) override { return true; }
  void RequestUserPermission(const std::string&, std::function<void()> granted, std::function<void()>) override {
    if (granted) granted();
  }
};

class Permission {
 public:
  static bool HasUserAuthorizedPermission(const std::string& permission);
  static void RequestUserPermission(const std::string& permission, std::function<void()> granted,
                                    std::function<void()> denied);
  // Installs `backend` (null: the desktop one) and returns the previous one.
  static std::unique_ptr<IPermissionBackend> SetBackend(std::unique_ptr<IPermissionBackend> backend);
};

}  // namespace eng
