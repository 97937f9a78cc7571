/*
 * Switches objects on or off through one local helper, so that single and list calls treat a null
 * pointer alike.
 */
#include "game/foundation/MyUiTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

void setActive(vt::GameObject* obj, bool active) {
    if (!obj) {
        vt::Log::errorf("MyUiTools: asked to %s a missing object", active ? "show" : "hide");
        return;
    }
    obj->setActive(active);
}

}  // namespace

void MyUiTools::EnableUIGameObject(vt::GameObject* obj) { setActive(obj, true); }
void MyUiTools::DisableUIGameObject(vt::GameObject* obj) { setActive(obj, false); }

void MyUiTools::EnableUIGameObject(std::span<vt::GameObject* const> objs) {
    // A null entry costs one log line and the entries after it are still shown; an empty span does
    // nothing.
    for (vt::GameObject* obj : objs) setActive(obj, true);
}

void MyUiTools::DisableUIGameObject(std::span<vt::GameObject* const> objs) {
    for (vt::GameObject* obj : objs) setActive(obj, false);
}
