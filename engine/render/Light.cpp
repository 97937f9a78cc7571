/*
 * Keeps one program-wide list of enabled lights in the order they were enabled; the front one is
 * main, and disabling it promotes the next.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace vt {
namespace {
std::vector<Light*>& enabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

// The list holds raw pointers, so a light must leave it before it dies.
Light::~Light() { OnDisable(); }

Light* Light::main() { return enabledLights().empty() ? nullptr : enabledLights().front(); }

void Light::OnEnable() {
    auto& lights = enabledLights();
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::OnDisable() {
    auto& lights = enabledLights();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

}  // namespace vt
