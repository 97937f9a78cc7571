/*
 * Keeps one process-wide list of the enabled render components, which enabledComponents hands out
 * by reference. Each component remembers its own index in listSlot_, with -1 for not listed, so
 * enabling twice or disabling twice does nothing and removal needs no search.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace vt {
namespace {
std::vector<RenderComponent*>& enabledList() {
    static std::vector<RenderComponent*> list;
    return list;
}
}  // namespace

RenderComponent::~RenderComponent() { unlist(); }

int RenderComponent::layer() const { return gameObject().layer(); }

const Mat4& RenderComponent::drawMatrix() const { return transform().localToWorldMatrix(); }

const std::vector<RenderComponent*>& RenderComponent::enabledComponents() { return enabledList(); }

void RenderComponent::OnEnable() {
    if (listSlot_ >= 0) return;
    auto& list = enabledList();
    listSlot_ = static_cast<int>(list.size());
    list.push_back(this);
    // Whatever draws needs a renderer, headless or not.
    if (Engine* engine = Engine::currentOrNull()) engine->ensureSystem<Renderer>();
}

void RenderComponent::OnDisable() { unlist(); }

void RenderComponent::unlist() {
    if (listSlot_ < 0) return;
    auto& list = enabledList();
    // Swap with the last one: O(1), order does not matter here.
    RenderComponent* last = list.back();
    list[static_cast<std::size_t>(listSlot_)] = last;
    // When this component is itself the last one, both writes change nothing. Setting listSlot_ to
    // -1 has to come after them, or the moved component would get -1.
    last->listSlot_ = listSlot_;
    list.pop_back();
    listSlot_ = -1;
}

}  // namespace vt
