#pragma once
// A group of widgets drawn together. Its alpha multiplies everything below it (nested panels too);
// its depth orders it among the other panels of its root (higher draws later, on top), which makes it
// the root of the drawing order: all widgets of a panel draw between the panels below and above it.
// With clipping on, only what lies inside the clip rectangle shows (and can be pressed): the
// rectangle is given in the panel's own space and moved by the clip offset, which is how a scroll
// view keeps the window still while the content moves.
//
// The widgets are built into triangles in the panel's space, one run per atlas page or texture in
// depth order, and each run is drawn by one MeshRenderer on the panel's object, its material tinted by
// the panel's final alpha. The triangles are built again only when a widget changed or moved relative
// to the panel; moving or fading the panel itself costs nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/AlphaAnimatable.h"
#include "engine/ui/UIGeometry.h"

namespace vt {

class Material;
class Mesh;
class MeshRenderer;
class UIRoot;
class UIWidget;

class UIPanel final : public Component, public AlphaAnimatable {
public:
    UIPanel();

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    // Animation clips' alpha keys fade the panel (windows opening from alpha 0.01).
    void setAnimatedAlpha(float alpha) override { alpha_ = alpha; }
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

    bool clipping() const { return clipping_; }
    void setClipping(bool on);
    Rect clipRegion() const { return clipRegion_; }
    void setClipRegion(Rect region);
    Vec2 clipOffset() const { return clipOffset_; }
    void setClipOffset(Vec2 offset);
    // The region moved by the offset, in the panel's space.
    Rect clipRect() const;

    // Its alpha times every widget and panel alpha above it.
    float finalAlpha() const;
    // The panel and root above it: found once, again after the tree changes (Component::treeVersion).
    UIPanel* parentPanel() const;
    UIRoot* root() const;
    // True when a world point lies inside the clip rectangles of this panel and the panels above it.
    bool isVisible(Vec3 worldPoint) const;

    void markDirty() { dirty_ = true; }

    // Builds the triangles again if something changed and hands its runs to its renderers, numbering
    // them from `sortingOrder`. Returns the next free number. The UI calls this once per frame.
    int updateDrawing(int sortingOrder);
    const UIGeometry& geometry() const { return geometry_; }
    int drawCallCount() const { return activeDrawCalls_; }
    std::uint64_t rebuildCount() const { return rebuilds_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Tracked {
        Ref<UIWidget> widget;
        std::uint64_t version = 0;  // the newest local change between the panel and the widget
        Mat4 toPanel{1.0f};
        float chainAlpha = 1.0f;
        int depth = 0;
    };
    enum class Rebuild : std::uint8_t { None, Place, Collect };
    // None: the triangles stand. Place: the same widgets, moved or clipped anew. Collect: the widgets
    // themselves changed, so the panel walks its objects again.
    Rebuild needsRebuild();
    void rebuild(Rebuild kind);
    void refreshLinks() const;
    void collect(GameObject& object, float chainAlpha, const Mat4& toPanel, std::uint64_t newest);
    // Where an object below sits in the panel's space, from the transforms between them: the panel's
    // own placement plays no part, so moving or scrolling the panel leaves its triangles alone.
    Mat4 placeInPanel(const GameObject& object) const;
    // The newest local change between the panel and `object`; false when it is not below the panel.
    bool chainVersion(const GameObject& object, std::uint64_t& newest) const;
    // The clip rectangle of this panel and those above it, in this panel's space.
    bool effectiveClip(Rect& out) const;
    void submit(int& sortingOrder);
    void hideDrawCalls();

    float alpha_ = 1.0f;
    int depth_ = 0;
    bool clipping_ = false;
    Rect clipRegion_{-240.0f, -400.0f, 480.0f, 800.0f};
    Vec2 clipOffset_{0.0f};

    bool dirty_ = true;
    std::uint64_t seenAtlasRevision_ = 0;
    bool seenClipOn_ = false;
    Rect seenClip_{};
    std::vector<Tracked> tracked_;
    std::vector<Tracked> scratch_;
    std::vector<std::uint32_t> order_;
    UIGeometry geometry_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<std::shared_ptr<Material>> materials_;
    int activeDrawCalls_ = 0;
    bool submitMeshes_ = true;
    std::uint64_t rebuilds_ = 0;

    // What lies above the panel, as of tree version `linksSeen_`: its parent panel, its root and, in
    // walking order, the widgets and panels whose alphas multiply its own.
    struct AlphaSource {
        const UIWidget* widget = nullptr;
        const UIPanel* panel = nullptr;
    };
    mutable std::uint64_t linksSeen_ = 0;
    mutable UIPanel* parentPanel_ = nullptr;
    mutable UIRoot* root_ = nullptr;
    mutable std::vector<AlphaSource> alphaSources_;
};

}  // namespace vt
