// Drawing through a real window and GL ES context. Needs a display: ./scripts/test runs the suite
// under xvfb-run when there is none; with no display at all these tests are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const Color kSky = Color::rgba(0.0f, 0.0f, 1.0f, 1.0f);

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowConfig config;
        config.vsync = false;
        window_ = GameWindow::open(config, &openError_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no window could be opened (" << openError_ << "); run under xvfb-run";
        // Back to portrait between tests.
        if (window_->drawableWidth() != 480 || window_->drawableHeight() != 800) resizeTo(480, 800);
        engine_ = std::make_unique<Engine>();
        window_->attach(*engine_);
        ASSERT_TRUE(Renderer::instance().drawsPixels());
    }
    void TearDown() override {
        engine_.reset();
    }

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

    // Draws one frame and reads it back before it is shown.
    std::shared_ptr<Texture> drawFrame() {
        engine_->frame(kFrame);
        auto picture = Renderer::instance().captureFrame();
        window_->swap();
        return picture;
    }

    static void resizeTo(int w, int h) {
        window_->requestSize(w, h);
        Engine scratch;
        window_->attach(scratch);
        EventPump pump(*window_);
        for (int i = 0; i < 200 && (window_->drawableWidth() != w || window_->drawableHeight() != h); ++i) {
            pump.pump(scratch, 0.0f);
            window_->refreshSize();
            window_->swap();
            SDL_Delay_ms(5);
        }
    }
    static void SDL_Delay_ms(int ms);

    static GameWindow* window_;
    static std::string openError_;
    std::unique_ptr<Engine> engine_;
};

GameWindow* WindowTest::window_ = nullptr;
std::string WindowTest::openError_;

void WindowTest::SDL_Delay_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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

}  // namespace
}  // namespace vt
