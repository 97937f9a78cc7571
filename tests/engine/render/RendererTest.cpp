// The renderer's decisions, seen through a backend that records them: what each camera sees, in which
// order, and how many draw calls it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "RecordingBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own engine and a recording backend installed in the shared Renderer. Tests
// place cameras and renderers, run a frame, and then read the recorder or the renderer's
// statistics.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move, because the renderer owns the backend afterwards. The pointer is
        // good only until another backend is set.
        recorded_ = backend.get();
        Renderer::instance().setBackend(std::move(backend));
    }

    // The camera keeps its default rotation and looks along +z, so from z = -10 it faces objects
    // around the origin and larger z is farther away.
    Camera* makeCamera(Vec3 position, bool orthographic = false) {
        GameObject* o = GameObject::create("Camera");
        o->transform().setPosition(position);
        auto* c = o->addComponent<Camera>();
        c->orthographic = orthographic;
        return c;
    }
    MeshRenderer* makeRenderer(const std::string& name, Vec3 position, std::shared_ptr<Material> material,
                               std::shared_ptr<Mesh> mesh = nullptr, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        // Set after parenting and in world space, so a child lands here wherever its parent
        // stands.
        o->transform().setPosition(position);
        // No mesh means the quad shared by the whole fixture, which makes such renderers
        // candidates for instancing. Pass a new mesh to rule that out.
        return o->addComponent<MeshRenderer>(mesh ? mesh : quad_, std::move(material));
    }
    const RecordingBackend& frame() {
        engine_.frame(kFrame);
        return *recorded_;
    }
    // Names of the objects drawn, in order, one per renderer (merged draws are split by material).
    std::vector<const Mesh*> meshesDrawn() const {
        // A merged draw has a null mesh, so tests that compare order switch batching off to get
        // one recognisable pointer per renderer.
        std::vector<const Mesh*> out;
        for (const auto& d : recorded_->draws) out.push_back(d.mesh);
        return out;
    }

    Engine engine_;
    RecordingBackend* recorded_ = nullptr;
    std::shared_ptr<Mesh> quad_ = MeshBuilder::quad();
};

TEST_F(RendererTest, CamerasSeeOnlyTheLayersOfTheirMask) {
    Camera* camera = makeCamera({0, 0, -10});
    // All layers but 5.
    camera->cullingMask = ~(1u << 5);
    auto mat = Material::unlit(Color::white());
    makeRenderer("World", {0, 0, 0}, mat);
    makeRenderer("Ui", {0, 0, 0}, mat)->gameObject().setLayer(5);
    frame();
    ASSERT_EQ(recorded_->draws.size(), 1u);
    EXPECT_EQ(Renderer::instance().lastFrameStats().itemsDrawn, 1);
}

TEST_F(RendererTest, WhatLiesOutsideTheViewIsCulled) {
    makeCamera({0, 0, -10});
    auto mat = Material::unlit(Color::white());
    makeRenderer("Ahead", {0, 0, 0}, mat);
    makeRenderer("Behind", {0, 0, -20}, mat);
    makeRenderer("FarLeft", {-100, 0, 0}, mat);
    // Its centre is outside but its edge reaches in: still drawn.
    makeRenderer("Edge", {0, 0, 0}, mat, MeshBuilder::box({40, 1, 1}))->transform().setPosition({-22, 0, 0});
    frame();
    const RenderStats& stats = Renderer::instance().lastFrameStats();
    // The wide box is 40 long and centred at -22, so it spans -42 to -2 and reaches into view. It
    // is drawn together with Ahead; Behind and FarLeft are the two culled.
    EXPECT_EQ(stats.itemsDrawn, 2);
    EXPECT_EQ(stats.itemsCulled, 2);
}

TEST_F(RendererTest, DisabledRenderersAndInactiveObjectsDrawNothing) {
    makeCamera({0, 0, -10});
    auto mat = Material::unlit(Color::white());
    makeRenderer("Off", {0, 0, 0}, mat)->setEnabled(false);
    makeRenderer("Hidden", {0, 0, 0}, mat)->gameObject().setActive(false);
    // Cleared afterwards, because makeRenderer would replace a null mesh with the shared quad.
    makeRenderer("NoMesh", {0, 0, 0}, mat)->setMesh(nullptr);
    makeRenderer("NoMaterial", {0, 0, 0}, nullptr);
    frame();
    EXPECT_TRUE(recorded_->draws.empty());
}

TEST_F(RendererTest, MeshWithIndicesPastItsVerticesIsLoggedOnceAndSkipped) {
    makeCamera({0, 0, -10});
    auto broken = MeshBuilder::quad();
    broken->setName("Broken");
    // A quad has four vertices, so 99 points far past the end.
    broken->editIndices()[4] = 99;
    auto mat = Material::unlit(Color::white());
    makeRenderer("Broken", {0, 0, 0}, mat, broken);
    makeRenderer("Fine", {1, 0, 0}, mat, MeshBuilder::quad());
    Log::clearErrors();
    // Two frames with the fault in place, to show that the error is not repeated on each one.
    frame();
    frame();
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_NE(Log::errors()[0].find("Broken"), std::string::npos);
    // Statistics cover the latest frame alone, so this is the one good quad.
    EXPECT_EQ(Renderer::instance().lastFrameStats().itemsDrawn, 1);
    // Mended, it draws again.
    broken->editIndices()[4] = 2;
    // Being skipped is not final: once its indices are edited, the mesh is judged again.
    frame();
    EXPECT_EQ(Renderer::instance().lastFrameStats().itemsDrawn, 2);
    Log::clearErrors();
}

// Cases of neighbours that may or may not share one draw call.
struct BatchCase {
    const char* name;
    int renderers;
    bool sameTexture;
    bool batching;
    // Works as a switch and not as a count: 4 builds a quad, and another value a sphere too large
    // to merge.
    std::size_t meshVertices;  // 4 for a quad
    bool sharedMesh;           // all copies of one mesh
    int drawCalls;
};

class BatchingTest : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchingTest, DrawCalls) {
    const BatchCase& c = GetParam();
    Renderer::instance().batching = c.batching;
    // Orthographic, so the renderers are drawn in the order they were made and the alternating
    // textures really are neighbours.
    makeCamera({0, 0, -10}, true);
    auto texA = std::make_shared<Texture>(4, 4, Color::white());
    auto texB = std::make_shared<Texture>(4, 4, Color::white());
    auto make = [&] { return c.meshVertices == 4 ? MeshBuilder::quad() : MeshBuilder::sphere(0.5f, 40, 30); };
    const auto shared = make();
    // Confirms what the cases rely on: the sphere is above the merge limit and the quad is not. If
    // the limit changes, this fails first and shows why.
    ASSERT_EQ(shared->vertexCount() > Renderer::instance().maxBatchedMeshVertices, c.meshVertices > 4);
    for (int i = 0; i < c.renderers; ++i) {
        const auto mesh = c.sharedMesh ? shared : make();
        // Each its own material (colours differ), alternating textures when they differ.
        auto mat = Material::transparent(Color::rgba(1, 1, 1, 0.1f * static_cast<float>(i % 10)),
                                         c.sameTexture || i % 2 == 0 ? texA : texB);
        // Small steps in x keep all the quads in view, so culling cannot alter the counts.
        makeRenderer("R" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 0}, mat, mesh);
    }
    frame();
    EXPECT_EQ(static_cast<int>(recorded_->draws.size()), c.drawCalls);
    EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), c.drawCalls);
    // Renderers whose alpha is zero, such as number 0 and number 10, still count as drawn.
    EXPECT_EQ(Renderer::instance().lastFrameStats().itemsDrawn, c.renderers);
}

// Runs form between neighbours in drawing order. With textures A, B, A, B, A, B no two neighbours
// match, so six renderers take six calls. Large meshes are not merged, so five different ones take
// five calls, but five copies of one become instances of a single call.
INSTANTIATE_TEST_SUITE_P(Renderer, BatchingTest,
                         ::testing::Values(BatchCase{"SmallMeshesMergeIntoOneCall", 50, true, true, 4, false, 1},
                                           BatchCase{"CopiesOfOneMeshAreInstances", 50, true, true, 4, true, 1},
                                           BatchCase{"AlternatingTexturesBreakRuns", 6, false, true, 4, false, 6},
                                           BatchCase{"BatchingOff", 10, true, false, 4, true, 10},
                                           BatchCase{"BigMeshesDrawAlone", 5, true, true, 1000, false, 5},
                                           BatchCase{"CopiesOfABigMeshAreInstances", 5, true, true, 1000, true, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RendererTest, MergedGeometryIsInWorldSpaceWithMaterialColourBakedIn) {
    makeCamera({0, 0, -10}, true);
    auto red = Material::transparent(Color::rgba(1, 0, 0, 0.5f));
    auto blue = Material::transparent(Color::rgba(0, 0, 1, 1));
    blue->mainTextureScale = {2, 2};
    blue->mainTextureOffset = {0.5f, 0};
    // Each renderer gets a quad of its own, since two copies of one mesh would be drawn as
    // instances and not merged.
    makeRenderer("A", {1, 0, 0}, red, MeshBuilder::quad());
    MeshRenderer* b = makeRenderer("B", {-1, 2, 0}, blue, MeshBuilder::quad());
    b->transform().setLocalScale({3, 3, 3});
    frame();
    ASSERT_EQ(recorded_->draws.size(), 1u);
    const auto& d = recorded_->draws[0];
    EXPECT_EQ(d.mesh, nullptr);
    ASSERT_EQ(d.instances.size(), 1u);
    // The vertices are already in world space, so another transform here would move them twice.
    // White likewise leaves their baked colours as they are.
    EXPECT_EQ(d.instances[0].model, Mat4(1.0f));
    EXPECT_EQ(d.instances[0].color, Color::white());
    ASSERT_EQ(d.vertices.size(), 8u);
    // Two quads of four vertices and six indices each.
    EXPECT_EQ(d.indexCount, 12u);
    // Quad corners at ±0.5, moved and scaled.
    EXPECT_EQ(d.vertices[0].position, Vec3(0.5f, -0.5f, 0));
    EXPECT_EQ(d.vertices[0].color, Color::rgba(1, 0, 0, 0.5f));
    // B's first corner, (-0.5, -0.5), is scaled by 3 to (-1.5, -1.5) and then moved by (-1, 2).
    EXPECT_EQ(d.vertices[4].position, Vec3(-2.5f, 0.5f, 0));
    EXPECT_EQ(d.vertices[4].color, Color::rgba(0, 0, 1, 1));
    // The third corner of B has uv (1, 1), which the tiling of 2 and the offset of (0.5, 0) turn
    // into (2.5, 2).
    EXPECT_EQ(d.vertices[6].uv, Vec2(2.5f, 2.0f));
}

TEST_F(RendererTest, InstancesCarryEachRenderersPlacementColourAndTiling) {
    makeCamera({0, 0, -10});
    // One mesh for both renderers, which is what lets two different materials share an instanced
    // call.
    auto ball = MeshBuilder::sphere(0.5f, 24, 16);
    auto red = Material::lit(Color::rgba(1, 0, 0));
    auto green = Material::lit(Color::rgba(0, 1, 0));
    green->mainTextureOffset = {0.25f, 0.5f};
    makeRenderer("Near", {0, 0, 0}, red, ball);
    makeRenderer("Far", {1, 0, 5}, green, ball);
    frame();
    ASSERT_EQ(recorded_->draws.size(), 1u);
    const auto& d = recorded_->draws[0];
    EXPECT_EQ(d.mesh, ball.get());
    ASSERT_EQ(d.instances.size(), 2u);
    // Front to back within the run.
    EXPECT_EQ(d.instances[0].color, Color::rgba(1, 0, 0));
    // The fourth column of the model matrix holds the translation.
    EXPECT_EQ(Vec3(d.instances[1].model[3]), Vec3(1, 0, 5));
    // Tiling in the first two components and offset in the last two, so each instance can place
    // the texture in its own way.
    EXPECT_EQ(d.instances[1].uvTransform, Vec4(1, 1, 0.25f, 0.5f));
    EXPECT_EQ(Renderer::instance().lastFrameStats().instancedDrawCalls, 1);
}

TEST_F(RendererTest, HeadlessCountsTheSameDrawCallsAsTheScreen) {
    makeCamera({0, 0, -10});
    auto a = Material::lit(Color::white());
    auto b = Material::transparent(Color::white());
    // Every third object is transparent: 7 of the 20, against 13 opaque. The positions differ in
    // depth, so sorting has work to do as well.
    for (int i = 0; i < 20; ++i) makeRenderer("R", {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i)}, i % 3 ? a : b);
    frame();
    // Read now, because the next frame overwrites the count.
    const int onScreen = Renderer::instance().drawCallsLastFrame();
    Renderer::instance().setBackend(nullptr);  // the null backend
    EXPECT_FALSE(Renderer::instance().drawsPixels());
    // Steps the engine directly, because frame() goes through recorded_, and that recorder is no
    // longer the backend.
    engine_.frame(kFrame);
    EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), onScreen);
    // Fewer calls than objects shows that batching took place, so the equal counts above say
    // something about it.
    EXPECT_LT(onScreen, 20);
}

TEST_F(RendererTest, OpaqueFirstThenTransparentFarthestFirst) {
    // One draw per renderer, so that the order can be read from the list of meshes.
    Renderer::instance().batching = false;
    makeCamera({0, 0, -10});
    auto opaque = Material::unlit(Color::white());
    auto glass = Material::transparent(Color::rgba(1, 1, 1, 0.5f));
    auto meshNear = MeshBuilder::quad(), meshMid = MeshBuilder::quad(), meshFar = MeshBuilder::quad();
    // Opaque copies of one mesh (which would be instances of it) go front to back.
    auto wall = MeshBuilder::quad();
    makeRenderer("GlassNear", {0, 0, 1}, glass, meshNear);
    makeRenderer("GlassFar", {0, 0, 9}, glass, meshFar);
    makeRenderer("WallFar", {0, 0, 10}, opaque, wall);
    makeRenderer("GlassMid", {0, 0, 5}, glass, meshMid);
    // Made last yet expected first, so creation order cannot explain the result.
    MeshRenderer* wallNear = makeRenderer("WallNear", {0, 0, 2}, opaque, wall);
    frame();
    // Both walls, then the glass at z = 9, 5 and 1. Blending needs what lies behind to be drawn
    // already.
    const std::vector<const Mesh*> want = {wall.get(), wall.get(), meshFar.get(), meshMid.get(), meshNear.get()};
    EXPECT_EQ(meshesDrawn(), want);
    // The walls share a mesh, so only the position can tell which of them came first.
    EXPECT_EQ(Vec3(recorded_->draws[0].instances[0].model[3]), wallNear->transform().position());
}

TEST_F(RendererTest, SortingOrderComesBeforeDistance) {
    Renderer::instance().batching = false;
    makeCamera({0, 0, -10});
    auto glass = Material::transparent(Color::rgba(1, 1, 1, 0.5f));
    auto nearMesh = MeshBuilder::quad(), farMesh = MeshBuilder::quad();
    // Below the 0 that the other renderer has by default. By distance alone the far quad would
    // come first.
    makeRenderer("Near", {0, 0, 0}, glass, nearMesh)->sortingOrder = -1;
    makeRenderer("Far", {0, 0, 5}, glass, farMesh);
    frame();
    const std::vector<const Mesh*> want = {nearMesh.get(), farMesh.get()};
    EXPECT_EQ(meshesDrawn(), want);
}

TEST_F(RendererTest, OrthographicCamerasDrawBySortingOrderThenHierarchy) {
    Renderer::instance().batching = false;
    makeCamera({0, 0, -10}, true);
    auto mat = Material::transparent(Color::white());
    std::vector<std::shared_ptr<Mesh>> m;
    for (int i = 0; i < 5; ++i) m.push_back(MeshBuilder::quad());
    // Panel (m0) with children Button (m1) and Label (m2); Popup (m3) made later but on top by order;
    // Backdrop (m4), nearer the camera, is made last: hierarchy puts it after the panel's children.
    MeshRenderer* panel = makeRenderer("Panel", {0, 0, 0}, mat, m[0]);
    makeRenderer("Button", {0, 0, 0}, mat, m[1], &panel->gameObject());
    MeshRenderer* label = makeRenderer("Label", {0, 0, 0}, mat, m[2], &panel->gameObject());
    makeRenderer("Popup", {0, 0, 0}, mat, m[3])->sortingOrder = 10;
    makeRenderer("Backdrop", {0, 0, -5}, mat, m[4]);
    frame();
    // Button and Label follow their parent, the Backdrop follows that whole branch, and the Popup
    // is last because its order of 10 outranks the hierarchy.
    std::vector<const Mesh*> want = {m[0].get(), m[1].get(), m[2].get(), m[4].get(), m[3].get()};
    EXPECT_EQ(meshesDrawn(), want);
    // Moving the label first among its siblings moves it in the drawing order too.
    label->gameObject().setSiblingIndex(0);
    frame();
    want = {m[0].get(), m[2].get(), m[1].get(), m[4].get(), m[3].get()};
    EXPECT_EQ(meshesDrawn(), want);
    // Deeper levels count, and the long-lived scene comes before the active one.
    auto deepMesh = MeshBuilder::quad(), keptMesh = MeshBuilder::quad();
    GameObject* a = GameObject::create("A", &label->gameObject());
    // A has no renderer of its own; the walk still has to pass through it to reach B.
    GameObject* b = GameObject::create("B", a);
    makeRenderer("Deep", {0, 0, 0}, mat, deepMesh, b);
    MeshRenderer* kept = makeRenderer("Kept", {0, 0, 0}, mat, keptMesh);
    // Moves the object to the long-lived scene. It was made last, so only that move can bring it
    // to the front.
    GameObject::dontDestroyOnLoad(&kept->gameObject());
    frame();
    // Depth first: Deep comes straight after Label, its ancestor, and before Label's sibling
    // Button.
    want = {keptMesh.get(), m[0].get(), m[2].get(), deepMesh.get(), m[1].get(), m[4].get(), m[3].get()};
    EXPECT_EQ(meshesDrawn(), want);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderWithTheirClearAndLight) {
    Camera* ui = makeCamera({0, 0, -10}, true);
    // Made first but given the higher depth, so it has to be drawn second, over the world.
    ui->depth = 5;
    ui->clearFlags = CameraClear::Depth;
    // Left, bottom, width and height as fractions of the frame: the right half at full height.
    ui->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    Camera* world = makeCamera({0, 0, -10});
    world->backgroundColor = Color::rgba(0.1f, 0.2f, 0.3f, 1);
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles({90, 0, 0});  // shining straight down
    sun->addComponent<Light>()->intensity = 0.5f;
    frame();
    ASSERT_EQ(recorded_->passes.size(), 2u);
    EXPECT_EQ(recorded_->passes[0].clear, CameraClear::SolidColor);
    EXPECT_EQ(recorded_->passes[0].background, world->backgroundColor);
    EXPECT_EQ(recorded_->passes[1].clear, CameraClear::Depth);
    // Half of a frame 480 wide, for the left edge and for the width alike.
    EXPECT_FLOAT_EQ(recorded_->passes[1].viewport.x, 240.0f);
    EXPECT_FLOAT_EQ(recorded_->passes[1].viewport.width, 240.0f);
    // A pitch of 90 degrees turns the light's forward direction from +z to -y.
    EXPECT_NEAR(recorded_->passes[0].lightDirection.y, -1.0f, 1e-5f);
    // The colour arrives with the intensity already multiplied in.
    EXPECT_FLOAT_EQ(recorded_->passes[0].lightColor.r, 0.5f);
}

TEST_F(RendererTest, OverlaysDrawLastInOrderAndCountAsDrawCalls) {
    makeCamera({0, 0, -10});
    makeRenderer("Box", {0, 0, 0}, Material::unlit(Color::white()));
    auto* fade = GameObject::create("Fade")->addComponent<ScreenOverlay>(Color::rgba(0, 0, 0, 1));
    // Made before the flash but drawn after it, because the higher order goes on top.
    fade->order = 10;
    auto flashTexture = std::make_shared<Texture>(2, 2, Color::white());
    auto* flash = GameObject::create("Flash")->addComponent<ScreenOverlay>(Color::rgba(1, 1, 1, 0.5f), flashTexture);
    auto* hidden = GameObject::create("Hidden")->addComponent<ScreenOverlay>(Color::rgba(1, 1, 1, 0));
    (void)hidden;
    Renderer::instance().drawOverlay(nullptr, Color::rgba(1, 0, 0, 0.25f));
    frame();
    // Flash, fade and the one-frame overlay. The hidden one has zero alpha and is left out.
    ASSERT_EQ(recorded_->overlays.size(), 3u);
    EXPECT_EQ(recorded_->overlays[0].texture, flashTexture.get());
    EXPECT_EQ(recorded_->overlays[1].tint, Color::rgba(0, 0, 0, 1));
    EXPECT_EQ(recorded_->overlays[2].tint, Color::rgba(1, 0, 0, 0.25f));
    // One call for the box and three for the overlays.
    EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), 4);
    // The one-frame overlay is gone next frame; disabling an overlay takes it away.
    flash->setEnabled(false);
    frame();
    ASSERT_EQ(recorded_->overlays.size(), 1u);
    EXPECT_EQ(recorded_->overlays[0].tint, Color::rgba(0, 0, 0, 1));
}

TEST_F(RendererTest, ScreenshotsHeadlessAreSkippedWithAWarning) {
    Renderer::instance().setBackend(nullptr);
    std::vector<std::string> warnings;
    // The sink writes to a local vector through a reference, so it has to be removed before the
    // test returns.
    const int sink = Log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Renderer::instance().requestScreenshot("never.png");
    EXPECT_FALSE(Renderer::instance().screenshotToDir("x"));  // no folder set
    engine_.frame(kFrame);
    Log::removeSink(sink);
    EXPECT_TRUE(Renderer::instance().screenshotsWritten().empty());
    // The two requests and the frame together leave a single warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("screenshot"), std::string::npos);
}

TEST(MeshRendererTest, MaterialInstanceLeavesTheSharedOneAlone) {
    // There is no fixture here, so the test makes its own engine before creating objects.
    Engine engine;
    auto shared = Material::unlit(Color::rgba(1, 0, 0));
    auto* a = GameObject::create("A")->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    auto* b = GameObject::create("B")->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    EXPECT_FALSE(a->hasMaterialInstance());
    // Asking for material() is what creates the private copy, so code that only wants to read
    // should use drawMaterial() and keep sharing.
    a->material().color.a = 0.25f;
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // Once the copy exists, sharedMaterial() no longer returns the original.
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(a->drawMaterial()->color.a, 0.25f);
    // Assigning a shared material drops the private copy, and the faded alpha goes with it.
    a->setSharedMaterial(shared);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(a->drawMaterial(), shared.get());
}

}  // namespace
}  // namespace vt
