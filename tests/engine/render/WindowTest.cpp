// Drawing through a real window and GL ES context. Needs a display: ./scripts/test runs the suite
// under xvfb-run when there is none; with no display at all these tests are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "tests/engine/WindowFixture.h"

namespace vt {
namespace {

const Color kSky = Color::rgba(0.0f, 0.0f, 1.0f, 1.0f);

class WindowTest : public testing::WindowFixture {
protected:
    Camera* makeCamera(Vec3 position, Color background = kSky) {
        GameObject* o = GameObject::create("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition(position);
        auto* camera = o->addComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    GameObject* makeBox(Vec3 position, std::shared_ptr<Material> material, Vec3 size = Vec3{1.0f}) {
        GameObject* o = GameObject::create("Box");
        o->transform().setPosition(position);
        o->addComponent<MeshRenderer>(MeshBuilder::box(size), std::move(material));
        return o;
    }
};

::testing::AssertionResult near(Color actual, Color expected, float tolerance = 0.03f) {
    const float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") want ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

Color at(const Texture& t, Vec3 screen) {
    return t.pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

TEST_F(WindowTest, BoxAppearsWhereItsProjectionSays) {
    Camera* camera = makeCamera({0, 0, -10});
    const Color red = Color::rgba(1, 0, 0);
    // Off centre in both directions, so a flipped axis or a wrong aspect would miss.
    const Vec3 where{2.0f, 3.0f, 0.0f};
    makeBox(where, Material::unlit(red), Vec3{0.5f});
    auto frame = drawFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 480);
    EXPECT_EQ(frame->height(), 800);
    const Vec3 centre = camera->worldToScreenPoint(where);
    EXPECT_TRUE(near(at(*frame, centre), red));
    // The box's corners as projected: just inside is red, just outside is sky.
    const Vec3 right = camera->worldToScreenPoint(where + Vec3{0.25f, 0, -0.25f});
    EXPECT_TRUE(near(at(*frame, right - Vec3{2, 0, 0}), red));
    EXPECT_TRUE(near(at(*frame, right + Vec3{3, 0, 0}), kSky));
    const Vec3 top = camera->worldToScreenPoint(where + Vec3{0, 0.25f, -0.25f});
    EXPECT_TRUE(near(at(*frame, top - Vec3{0, 2, 0}), red));
    EXPECT_TRUE(near(at(*frame, top + Vec3{0, 3, 0}), kSky));
    EXPECT_TRUE(near(at(*frame, camera->worldToScreenPoint({-2.0f, -3.0f, 0.0f})), kSky));
}

TEST_F(WindowTest, FadeOverlayAtFullAlphaCoversTheScreen) {
    makeCamera({0, 0, -10});
    makeBox({0, 0, 0}, Material::unlit(Color::rgba(1, 0, 0)), Vec3{3.0f});
    GameObject* fade = GameObject::create("Fade");
    auto* overlay = fade->addComponent<ScreenOverlay>(Color::rgba(0, 0, 0, 1));
    auto frame = drawFrame();
    ASSERT_TRUE(frame);
    for (const auto& [x, y] : {std::pair{0, 0}, {479, 799}, {240, 400}, {10, 700}}) {
        EXPECT_TRUE(near(frame->pixel(x, y), Color::black())) << x << "," << y;
    }
    // Half way, the box shows through at half strength.
    overlay->tint.a = 0.5f;
    frame = drawFrame();
    EXPECT_TRUE(near(frame->pixel(240, 400), Color::rgba(0.5f, 0, 0)));
    EXPECT_TRUE(near(frame->pixel(5, 5), Color::rgba(0, 0, 0.5f)));
}

TEST_F(WindowTest, TransparentObjectsBlendBackToFront) {
    makeCamera({0, 0, -10}, Color::black());
    // Two half-transparent quads over each other, made in the wrong order (near first).
    auto nearMat = Material::transparent(Color::rgba(1, 0, 0, 0.5f));
    auto farMat = Material::transparent(Color::rgba(0, 1, 0, 0.5f));
    GameObject* nearQuad = GameObject::create("Near");
    nearQuad->transform().setPosition({0, 0, -1});
    nearQuad->addComponent<MeshRenderer>(MeshBuilder::quad(4, 4), nearMat);
    GameObject* farQuad = GameObject::create("Far");
    farQuad->transform().setPosition({0, 0, 1});
    farQuad->addComponent<MeshRenderer>(MeshBuilder::quad(4, 4), farMat);
    auto frame = drawFrame();
    ASSERT_TRUE(frame);
    // Far green first over black: (0, .5, 0); then near red: (.5, .25, 0).
    EXPECT_TRUE(near(frame->pixel(240, 400), Color::rgba(0.5f, 0.25f, 0.0f)));
    // Swap their depths: now green is in front.
    nearQuad->transform().setPosition({0, 0, 2});
    frame = drawFrame();
    EXPECT_TRUE(near(frame->pixel(240, 400), Color::rgba(0.25f, 0.5f, 0.0f)));
}

TEST_F(WindowTest, ResizeChangesAspectWithoutStretching) {
    Camera* camera = makeCamera({0, 0, -10});
    const Color red = Color::rgba(1, 0, 0);
    makeBox({0, 0, 0}, Material::unlit(red), Vec3{2.0f, 2.0f, 0.01f});
    auto measure = [&](const Texture& f) {
        // Width and height in pixels of the red square through the middle of the screen.
        int w = 0, h = 0;
        for (int x = 0; x < f.width(); ++x) w += near(f.pixel(x, f.height() / 2), red) ? 1 : 0;
        for (int y = 0; y < f.height(); ++y) h += near(f.pixel(f.width() / 2, y), red) ? 1 : 0;
        return std::pair{w, h};
    };
    auto portrait = drawFrame();
    const auto [pw, ph] = measure(*portrait);
    EXPECT_NEAR(pw, ph, 2);

    engine_.reset();
    resizeTo(800, 480);
    ASSERT_EQ(window_->drawableWidth(), 800);
    ASSERT_EQ(window_->drawableHeight(), 480);
    engine_ = std::make_unique<Engine>();
    window_->attach(*engine_);
    EXPECT_EQ(engine_->screenWidth(), 800);
    EXPECT_EQ(engine_->screenHeight(), 480);
    camera = makeCamera({0, 0, -10});
    makeBox({0, 0, 0}, Material::unlit(red), Vec3{2.0f, 2.0f, 0.01f});
    auto landscape = drawFrame();
    ASSERT_EQ(landscape->width(), 800);
    const auto [lw, lh] = measure(*landscape);
    // Still square: the wider window sees more to the sides, nothing is stretched.
    EXPECT_NEAR(lw, lh, 2);
    EXPECT_NEAR(camera->aspect(), 800.0f / 480.0f, 1e-4f);
    // The vertical field of view holds, so the square keeps its height in pixels per screen height.
    EXPECT_NEAR(static_cast<float>(lh) / 480.0f, static_cast<float>(ph) / 800.0f, 0.01f);
}

TEST_F(WindowTest, ScreenshotIsWrittenAsPng) {
    makeCamera({0, 0, -10});
    makeBox({0, 0, 0}, Material::unlit(Color::rgba(1, 0, 0)));
    const auto dir = std::filesystem::path(VANTREL_BINARY_DIR) / "test-screenshots";
    std::filesystem::remove_all(dir);
    Renderer& renderer = Renderer::instance();
    renderer.setScreenshotDir(dir);
    ASSERT_TRUE(renderer.screenshotToDir("GameWindow_Pause"));
    drawFrame();
    ASSERT_EQ(renderer.screenshotsWritten().size(), 1u);
    const auto path = renderer.screenshotsWritten()[0];
    EXPECT_EQ(path.filename(), "0001_GameWindow_Pause.png");
    auto back = Texture::loadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 480);
    EXPECT_EQ(back->height(), 800);
    // The file keeps the screen's orientation: the sky at the top, the box in the middle.
    EXPECT_TRUE(near(back->pixel(240, 400), Color::rgba(1, 0, 0)));
    EXPECT_TRUE(near(back->pixel(240, 790), kSky));
}

TEST_F(WindowTest, SharedDrawCallsLookLikeOneCallPerRenderer) {
    Camera* camera = makeCamera({0, 3, -8});
    camera->transform().setEulerAngles({20, 0, 0});
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();
    auto checker = std::make_shared<Texture>(2, 2, Color::white());
    checker->setPixel(0, 0, Color::rgba(0.2f, 0.2f, 0.2f));
    checker->setPixel(1, 1, Color::rgba(0.2f, 0.2f, 0.2f));
    checker->filter = TextureFilter::Point;
    checker->wrap = TextureWrap::Repeat;
    auto ball = MeshBuilder::sphere(0.4f, 20, 14);
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i % 4) - 1.5f;
        const float z = static_cast<float>(i / 4) * 1.5f;
        // Lit boxes of different sizes and colours (merged), copies of one ball (instanced), tiled glass.
        auto lit = Material::lit(Color::rgba(0.3f + 0.05f * static_cast<float>(i), 0.5f, 0.9f - 0.05f * static_cast<float>(i)), checker);
        lit->mainTextureScale = {2.0f, 1.0f + static_cast<float>(i % 3)};
        makeBox({x, 0, z}, lit, Vec3{0.5f, 0.3f + 0.1f * static_cast<float>(i % 4), 0.5f})
            ->transform().setEulerAngles({0, 15.0f * static_cast<float>(i), 0});
        GameObject* b = GameObject::create("Ball");
        b->transform().setPosition({x, 0.8f, z});
        b->transform().setLocalScale({1.0f, 0.6f + 0.1f * static_cast<float>(i % 3), 1.0f});
        b->addComponent<MeshRenderer>(ball, Material::lit(Color::rgba(1.0f, 0.2f * static_cast<float>(i % 5), 0.1f)));
        makeBox({x, 1.6f, z - 0.5f}, Material::transparent(Color::rgba(0.1f, 1.0f, 0.3f, 0.4f)), Vec3{0.6f, 0.2f, 0.05f});
    }
    Renderer& renderer = Renderer::instance();
    renderer.batching = false;
    auto alone = drawFrame();
    const int aloneCalls = renderer.drawCallsLastFrame();
    renderer.batching = true;
    auto shared = drawFrame();
    EXPECT_EQ(aloneCalls, 36);
    EXPECT_LT(renderer.drawCallsLastFrame(), 6);
    EXPECT_GT(renderer.lastFrameStats().mergedDrawCalls, 0);
    EXPECT_GT(renderer.lastFrameStats().instancedDrawCalls, 0);
    ASSERT_TRUE(alone && shared);
    int differing = 0;
    for (int y = 0; y < alone->height(); ++y) {
        for (int x = 0; x < alone->width(); ++x) {
            if (!near(alone->pixel(x, y), shared->pixel(x, y), 0.02f)) ++differing;
        }
    }
    // Rounding may flip the odd edge pixel, nothing more.
    EXPECT_LT(differing, 100) << "of " << alone->width() * alone->height();
}

TEST_F(WindowTest, EventPumpTurnsMouseKeysAndCloseIntoGameInput) {
    EventPump pump(*window_);
    std::vector<InputEvent> got;
    pump.sink = [&](const InputEvent& e) { got.push_back(e); };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = window_->windowId();
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;  // from the top in window terms
    push(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.keysym.sym = SDLK_RIGHT;
    push(key);
    pump.pump(*engine_, 0.1f);

    using T = InputEvent::Type;
    auto find = [&](T type) {
        for (const InputEvent& e : got) {
            if (e.type == type) return e;
        }
        ADD_FAILURE() << "no event of type " << static_cast<int>(type);
        return InputEvent{};
    };
    // The left button is finger 0, in pixels from the bottom left.
    const InputEvent touch = find(T::TouchDown);
    EXPECT_EQ(touch.id, 0);
    EXPECT_FLOAT_EQ(touch.x, 10.5f);
    EXPECT_FLOAT_EQ(touch.y, 800.0f - 20.5f);
    EXPECT_EQ(find(T::MouseDown).id, 0);
    EXPECT_EQ(find(T::KeyDown).id, static_cast<int>(Key::Escape));
    // Holding the right arrow tilts towards +1, letting go eases back to 0.
    EXPECT_NEAR(find(T::Acceleration).x, 0.3f, 1e-5f);
    got.clear();
    pump.pump(*engine_, 1.0f);
    EXPECT_NEAR(find(T::Acceleration).x, 1.0f, 1e-5f);
    SDL_Event release{};
    release.type = SDL_KEYUP;
    release.key.keysym.sym = SDLK_RIGHT;
    push(release);
    got.clear();
    pump.pump(*engine_, 0.2f);
    EXPECT_NEAR(find(T::Acceleration).x, 0.4f, 1e-5f);
    pump.pump(*engine_, 1.0f);
    EXPECT_FLOAT_EQ(pump.tilt(), 0.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    pump.pump(*engine_, 0.0f);
    EXPECT_TRUE(pump.quitRequested());
    EXPECT_TRUE(engine_->quitRequested());
}

// The game's keep-screen-awake setting reaches the window system: the screen saver is held off
// exactly while it is on.
TEST_F(WindowTest, TheScreenSaverFollowsTheKeepAwakeSetting) {
    if (stopped()) return;
    for (const bool keepAwake : {true, false, true, false}) {
        Application::setKeepScreenOn(keepAwake);
        window_->swap();
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, !keepAwake) << keepAwake;
    }
}

}  // namespace
}  // namespace vt
