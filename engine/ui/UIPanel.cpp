/*
 * Gathers the widgets below a panel, builds their geometry and hands it to mesh renderers, one per
 * texture run. updateDrawing drives this: needsRebuild finds the least work that will do, rebuild
 * refreshes the widget list or only the places and refills the geometry, and submit copies runs
 * into meshes. Widget alphas are baked into the vertices, while the alpha of the panel and what
 * lies above it goes into the materials. Widgets under a nested live panel are left to that panel.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace vt {
namespace {

// The tolerance keeps rounding differences in recomputed matrices from counting as movement.
bool sameMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
        }
    }
    return true;
}

bool sameRect(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
           std::abs(a.height - b.height) < 1e-3f;
}

// Spans of 0 to 100 and 60 to 160 give a start of 60 and a width of 40. Without overlap the size
// is held at zero instead of going negative.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UIPanel::UIPanel() { setKinds(ui_hierarchy::kPanelKind); }

void UIPanel::setClipping(bool on) {
    if (clipping_ != on) dirty_ = true;
    clipping_ = on;
}

void UIPanel::setClipRegion(Rect region) {
    clipRegion_ = region;
    dirty_ = true;
}

void UIPanel::setClipOffset(Vec2 offset) {
    if (offset != clipOffset_) dirty_ = true;
    clipOffset_ = offset;
}

Rect UIPanel::clipRect() const {
    return Rect{clipRegion_.x + clipOffset_.x, clipRegion_.y + clipOffset_.y, clipRegion_.width, clipRegion_.height};
}

// Looks up the parent panel, the root and the alpha sources again only when the tree version has
// moved. The raw pointers kept here are good only for that version, so accessors call this before
// reading them.
void UIPanel::refreshLinks() const {
    if (linksSeen_ == Component::treeVersion()) return;
    linksSeen_ = Component::treeVersion();
    const GameObject* parent = gameObject().parent();
    parentPanel_ = parent ? ui_hierarchy::panelOf(*parent) : nullptr;
    root_ = ui_hierarchy::rootOf(gameObject());
    alphaSources_.clear();
    // Starts at the parent: this panel's own alpha is the starting value in finalAlpha, and
    // widgets on its own object are counted by collect.
    for (const GameObject* o = parent; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const UIWidget* w = ui_hierarchy::widgetIn(*c); w && w->isActiveAndEnabled()) alphaSources_.push_back({w, nullptr});
            if (const UIPanel* p = ui_hierarchy::panelIn(*c); p && p->isActiveAndEnabled()) alphaSources_.push_back({nullptr, p});
        }
    }
}

// An own alpha of 0.8 under a widget at 0.5 and a panel at 0.5 gives 0.2. submit applies this
// through the materials, so fading from above needs no new geometry.
float UIPanel::finalAlpha() const {
    refreshLinks();
    float a = alpha_;
    for (const AlphaSource& s : alphaSources_) a *= s.widget ? s.widget->alpha() : s.panel->alpha();
    return a;
}

UIPanel* UIPanel::parentPanel() const {
    refreshLinks();
    return parentPanel_;
}

UIRoot* UIPanel::root() const {
    refreshLinks();
    return root_;
}

// Tests the point in each clipping panel's own space, so the panels may be moved or scaled against
// each other.
bool UIPanel::isVisible(Vec3 worldPoint) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->clipping_) continue;
        const Vec3 local = p->transform().inverseTransformPoint(worldPoint);
        if (!p->clipRect().contains(Vec2{local.x, local.y})) return false;
    }
    return true;
}

// Intersects the clip regions of this panel and those above it, in this panel's space. Returns
// false and leaves `out` untouched when none of them clips.
bool UIPanel::effectiveClip(Rect& out) const {
    bool any = false;
    const Mat4 toThis = transform().worldToLocalMatrix();
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->clipping_) continue;
        const Rect r = p->clipRect();
        const Mat4 m = p == this ? Mat4(1.0f) : toThis * p->transform().localToWorldMatrix();
        Vec2 lo{1e30f};
        Vec2 hi{-1e30f};
        for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                                  Vec2{r.x + r.width, r.y + r.height}}) {
            const Vec2 q = Vec2(m * Vec4(corner, 0.0f, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        // A turned region is taken as its upright bounds, since the geometry clips against an
        // axis-aligned rectangle.
        const Rect mine{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        out = any ? intersect(out, mine) : mine;
        any = true;
    }
    return any;
}

void UIPanel::Awake() { gameObject().setLayer(UIRoot::kLayer); }

void UIPanel::OnEnable() {
    dirty_ = true;
    UI::system().addPanel(this);
    // Widgets below that the panel above drew until now are this panel's from here on.
    if (UIPanel* parent = parentPanel()) parent->markDirty();
}

void UIPanel::OnDisable() {
    // The engine or its UI system may already be gone when a panel is disabled, so both are
    // checked first.
    if (UISystem* system = Engine::currentOrNull() ? Engine::current().system<UISystem>() : nullptr) system->removePanel(this);
    hideDrawCalls();
    // The widgets this panel drew may now belong to the panel above, which has to collect them.
    if (UIPanel* parent = parentPanel()) parent->markDirty();
}

void UIPanel::OnDestroy() { hideDrawCalls(); }

// The renderers are only switched off and stay in the pool; submit switches the needed ones on
// again. An entry can be null, hence the test.
void UIPanel::hideDrawCalls() {
    for (auto& r : renderers_) {
        if (MeshRenderer* m = r.get()) m->setEnabled(false);
    }
    activeDrawCalls_ = 0;
}

// Cheap tests come first, and the first difference decides. Collect gathers the widgets anew,
// while Place keeps the list and only refreshes positions and clip.
UIPanel::Rebuild UIPanel::needsRebuild() {
    if (dirty_) return Rebuild::Collect;
    if (UI::atlas().revision() != seenAtlasRevision_) return Rebuild::Collect;
    Rect clip{};
    const bool clipOn = effectiveClip(clip);
    if (clipOn != seenClipOn_ || (clipOn && !sameRect(clip, seenClip_))) return Rebuild::Place;

    for (Tracked& t : tracked_) {
        UIWidget* w = t.widget.get();
        if (!w || !w->isActiveAndEnabled()) return Rebuild::Collect;
        std::uint64_t newest = 0;
        if (!chainVersion(w->gameObject(), newest)) return Rebuild::Collect;
        // An unchanged stamp spares building the matrix for a widget that stood still.
        if (newest == t.version) continue;
        if (!sameMatrix(placeInPanel(w->gameObject()), t.toPanel)) return Rebuild::Place;
        // The stamp is brought up to date but the stored matrix is not, so tiny moves add up
        // against it until they pass the tolerance.
        t.version = newest;
    }
    return Rebuild::None;
}

// Finds the highest local version from the object up to this panel, or returns false if the panel
// isn't above it. The panel's own transform is left out, because its contents are placed relative
// to it.
bool UIPanel::chainVersion(const GameObject& object, std::uint64_t& newest) const {
    newest = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &gameObject()) return true;
        newest = std::max(newest, o->transform().localVersion());
    }
    return false;
}

Mat4 UIPanel::placeInPanel(const GameObject& object) const {
    Mat4 m{1.0f};
    // Each parent's matrix goes on the left: a widget W in a group G ends up as G * W, the same
    // product collect builds on its way down.
    for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent()) m = o->transform().localMatrix() * m;
    return m;
}

// Walks parents before children, carrying the alpha, matrix and version stamp down. The stamp
// starts at 0 for the panel's own object, as chainVersion reports it, so the two can be compared
// later.
void UIPanel::collect(GameObject& object, float chainAlpha, const Mat4& toPanel, std::uint64_t newest) {
    if (!object.activeInHierarchy()) return;
    if (&object != &gameObject()) {
        for (const auto& c : object.components()) {
            if (UIPanel* p = ui_hierarchy::panelIn(*c); p && p->isActiveAndEnabled()) return;  // draws its own
        }
    }
    // Alpha passes to children only, not between widgets on the same object. A child at 0.4 under
    // a widget at 0.5 gets a chain alpha of 0.5 and is drawn at 0.2.
    float below = chainAlpha;
    for (const auto& c : object.components()) {
        UIWidget* w = ui_hierarchy::widgetIn(*c);
        if (!w || !w->isActiveAndEnabled()) continue;
        Tracked t;
        t.widget = w;
        t.version = newest;
        t.toPanel = toPanel;
        t.chainAlpha = chainAlpha;
        t.depth = w->depth();
        scratch_.push_back(t);
        below *= w->alpha();
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const Transform& child = object.child(i)->transform();
        if (!child.gameObject().activeInHierarchy()) continue;
        collect(*object.child(i), below, toPanel * child.localMatrix(), std::max(newest, child.localVersion()));
    }
}

void UIPanel::rebuild(Rebuild kind) {
    ++rebuilds_;
    // Cleared before the widgets fill, so a mark set during the fill survives to the next update.
    dirty_ = false;
    // Read once up front. If filling a widget moves the atlas on, the stored revision is already
    // behind and the next update collects again.
    const std::uint64_t atlasRevision = UI::atlas().revision();
    seenAtlasRevision_ = atlasRevision;
    seenClipOn_ = effectiveClip(seenClip_);

    // needsRebuild can answer Place before it has looked at the whole list. A dead or disabled
    // widget found here forces Collect, since the Place branch uses the widget pointers unchecked.
    for (const Tracked& t : tracked_) {
        const UIWidget* w = t.widget.get();
        if (!w || !w->isActiveAndEnabled()) kind = Rebuild::Collect;
    }
    if (kind == Rebuild::Collect) {
        scratch_.clear();
        collect(gameObject(), 1.0f, Mat4(1.0f), 0);
        // Depth order, equal depths in walking order; sorting their places moves less than the entries.
        order_.resize(scratch_.size());
        // Depths 2, 0, 2 give the order 1, 0, 2: the stable sort leaves the two equal depths as
        // they were walked.
        for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::stable_sort(order_.begin(), order_.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return scratch_[a].depth < scratch_[b].depth; });
        tracked_.clear();
        for (const std::uint32_t i : order_) tracked_.push_back(scratch_[i]);
    } else {
        // The same widgets with the same alphas: only where those that moved sit is taken again.
        for (Tracked& t : tracked_) {
            const GameObject& at = t.widget.get()->gameObject();
            std::uint64_t newest = 0;
            chainVersion(at, newest);
            if (newest == t.version) continue;
            t.version = newest;
            t.toPanel = placeInPanel(at);
        }
    }

    geometry_.clear();
    for (const Tracked& t : tracked_) {
        UIWidget* w = t.widget.get();
        const float alpha = w->alpha() * t.chainAlpha;
        if (alpha <= 0.0f) continue;
        geometry_.setTransform(t.toPanel);
        geometry_.setClip(seenClipOn_, seenClip_);
        // A widget that is as it was last time is drawn where it was placed then, if that still holds.
        UIWidget::KeptPieces& kept = w->keptPieces();
        // replay must come last in the test, because it adds to the geometry when it succeeds.
        if (kept.valid && kept.changes == w->changeCount() && kept.atlasRevision == atlasRevision && kept.alpha == alpha &&
            geometry_.replay(kept.pieces)) {
            continue;
        }
        // Starts after the transform and clip are set, as the recording stores both to judge later
        // replays.
        geometry_.record(&kept.pieces);
        w->fill(geometry_, alpha);
        geometry_.record(nullptr);
        kept.valid = true;
        // Read after fill, so a change the widget counts while filling doesn't make it fill again
        // next time.
        kept.changes = w->changeCount();
        kept.atlasRevision = atlasRevision;
        kept.alpha = alpha;
    }
}

// submit runs even without a rebuild, because alpha and sorting order can change on their own. It
// advances the order per visible run: starting at 10 with three runs returns 13, and a panel faded
// out returns 10.
int UIPanel::updateDrawing(int sortingOrder) {
    if (const Rebuild kind = needsRebuild(); kind != Rebuild::None) {
        rebuild(kind);
        submitMeshes_ = true;
    }
    submit(sortingOrder);
    return sortingOrder;
}

void UIPanel::submit(int& sortingOrder) {
    const auto& runs = geometry_.runs();
    const float alpha = finalAlpha();
    const bool visible = alpha > 0.001f;
    // Renderers, meshes and materials grow together and share an index with the runs. The pool
    // isn't shrunk when there are fewer runs; the spare renderers are switched off below.
    while (renderers_.size() < runs.size()) {
        auto mesh = std::make_shared<Mesh>("UIPanel " + gameObject().name());
        mesh->dynamic = true;
        auto material = std::make_shared<Material>(Color::white(), Shading::Unlit, BlendMode::Transparent);
        material->name = "UI";
        material->cull = CullMode::Off;
        material->depthTest = false;
        material->depthWrite = false;
        auto* renderer = gameObject().addComponent<MeshRenderer>(mesh, material);
        renderers_.emplace_back(renderer);
        meshes_.push_back(std::move(mesh));
        materials_.push_back(std::move(material));
        submitMeshes_ = true;
    }
    activeDrawCalls_ = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* renderer = renderers_[i].get();
        if (!renderer) continue;
        const bool used = i < runs.size() && visible;
        // The meshes are filled even while the panel is invisible. The flag is cleared at the end,
        // so a later fade-in without a rebuild would otherwise show old contents.
        if (i < runs.size() && submitMeshes_) {
            const UIGeometry::Run& run = runs[i];
            const auto& v = geometry_.vertices();
            const auto& x = geometry_.indices();
            meshes_[i]->editVertices().assign(v.begin() + run.firstVertex, v.begin() + run.firstVertex + run.vertexCount);
            // Indices already count from the run's first vertex, so they fit the separate mesh
            // unchanged.
            meshes_[i]->editIndices().assign(x.begin() + run.firstIndex, x.begin() + run.firstIndex + run.indexCount);
            materials_[i]->mainTexture = run.texture;
            if (renderer->hasMaterialInstance()) renderer->material().mainTexture = run.texture;
        }
        if (used) {
            // Whatever the renderer draws with (an animation may have given it its own copy).
            Material& material = renderer->hasMaterialInstance() ? renderer->material() : *materials_[i];
            material.color = Color::rgba(1.0f, 1.0f, 1.0f, std::min(alpha, 1.0f));
            renderer->sortingOrder = sortingOrder++;
            ++activeDrawCalls_;
        }
        if (renderer->enabled() != used) renderer->setEnabled(used);
    }
    submitMeshes_ = false;
}

}  // namespace vt
