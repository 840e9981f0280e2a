/*
 * Passes the scene name bound to a click straight to the scene manager, with no check here.
 */
#include "shell/SceneSwitch.h"

#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"

void SceneSwitch::Load(std::string sceneName) { eng::SceneManager::LoadScene(sceneName); }

void SceneSwitch::Reflect(eng::TypeBuilder<SceneSwitch>& t) { t.Method("Load", &SceneSwitch::Load); }

GS_REGISTER_COMPONENT(SceneSwitch);
