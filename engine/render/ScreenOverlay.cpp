/*
 * Keeps the enabled overlays in one shared list and hands out a sorted copy through collect,
 * leaving the list itself in the order of enabling. Every enabling takes a new, higher stamp, so
 * an overlay that is switched off and on again moves behind the others of equal order.
 */
#include "engine/render/ScreenOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/InsertionSort.h"
#include "engine/render/Renderer.h"

namespace vt {
namespace {
std::vector<ScreenOverlay*>& enabledOverlays() {
    static std::vector<ScreenOverlay*> overlays;
    return overlays;
}
std::uint64_t g_stamp = 0;
}  // namespace

ScreenOverlay::~ScreenOverlay() { OnDisable(); }

void ScreenOverlay::OnEnable() {
    auto& overlays = enabledOverlays();
    // An overlay already listed keeps its stamp and so its place.
    if (std::find(overlays.begin(), overlays.end(), this) != overlays.end()) return;
    enabledStamp_ = ++g_stamp;
    overlays.push_back(this);
    if (Engine* engine = Engine::currentOrNull()) engine->ensureSystem<Renderer>();
}

void ScreenOverlay::OnDisable() {
    auto& overlays = enabledOverlays();
    overlays.erase(std::remove(overlays.begin(), overlays.end(), this), overlays.end());
}

void ScreenOverlay::collect(std::vector<const ScreenOverlay*>& out) {
    out.assign(enabledOverlays().begin(), enabledOverlays().end());
    insertionSort(out.begin(), out.end(), [](const ScreenOverlay* a, const ScreenOverlay* b) {
        return a->order != b->order ? a->order < b->order : a->enabledStamp_ < b->enabledStamp_;
    });
}

}  // namespace vt
