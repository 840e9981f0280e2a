/*
 * Passes permission questions to one replaceable backend, which is the desktop one until
 * SetBackend installs another.
 */
#include "platform/services/Permission.h"

namespace eng {

namespace {

// Created on first use, so it is ready even for a call made during static initialisation.
std::unique_ptr<IPermissionBackend>& Backend() {
  static std::unique_ptr<IPermissionBackend> backend = std::make_unique<DesktopPermission>();
  return backend;
}

}  // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
  return Backend()->HasUserAuthorizedPermission(permission);
}

void Permission::RequestUserPermission(const std::string& permission, std::function<void()> granted,
                                       std::function<void()> denied) {
  Backend()->RequestUserPermission(permission, std::move(granted), std::move(denied));
}

std::unique_ptr<IPermissionBackend> Permission::SetBackend(std::unique_ptr<IPermissionBackend> backend) {
  std::unique_ptr<IPermissionBackend> previous = std::move(Backend());
  // Null becomes a new desktop backend, so the calls above can use Backend() without a null check.
  Backend() = backend ? std::move(backend) : std::make_unique<DesktopPermission>();
  return previous;
}

}  // namespace eng
