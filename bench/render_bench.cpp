// CPU cost of submitting a frame of about a hundred mesh renderers: culling, sorting, batching and
// the backend's calls. Headless through the null backend; through GL ES when a window can be opened
// (run under xvfb-run for that one).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace vt {
namespace {

// A lane-like scene: a floor, rails, pins, balls, glass panels and a UI camera of quads.
class BenchScene {
public:
    explicit BenchScene(int renderers) {
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 6, -12});
        cam->transform().setEulerAngles({25, 0, 0});
        cam->addComponent<Camera>()->cullingMask = ~(1u << 5);
        GameObject* ui = GameObject::create("UI Camera");
        ui->transform().setPosition({0, 0, -10});
        auto* uiCam = ui->addComponent<Camera>();
        uiCam->orthographic = true;
        uiCam->depth = 1;
        uiCam->clearFlags = CameraClear::Depth;
        uiCam->cullingMask = 1u << 5;
        GameObject* sun = GameObject::create("Sun");
        sun->transform().setEulerAngles({50, -30, 0});
        sun->addComponent<Light>();

        const std::shared_ptr<Mesh> meshes[] = {MeshBuilder::box(), MeshBuilder::sphere(0.3f, 16, 12),
                                                MeshBuilder::cylinder(0.2f, 1.0f, 16), MeshBuilder::ringSector(90, 1, 1.3f, 0.2f, 16)};
        auto atlas = std::make_shared<Texture>(64, 64, Color::white());
        const std::shared_ptr<Material> materials[] = {
            Material::lit(Color::rgba(0.8f, 0.7f, 0.5f)), Material::lit(Color::rgba(0.9f, 0.1f, 0.1f)),
            Material::lit(Color::white(), atlas), Material::transparent(Color::rgba(1, 1, 1, 0.4f))};
        auto uiMaterial = Material::transparent(Color::white(), atlas);
        uiMaterial->depthTest = false;
        uiMaterial->cull = CullMode::Off;
        const int world = renderers * 7 / 10;
        for (int i = 0; i < renderers; ++i) {
            GameObject* o = GameObject::create("R" + std::to_string(i));
            if (i < world) {
                o->transform().setPosition({static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i / 7) * 1.5f});
                o->addComponent<MeshRenderer>(meshes[i % 4], materials[(i / 4) % 4]);
                moving_.push_back(o);
            } else {
                o->setLayer(5);
                o->transform().setPosition({static_cast<float>(i % 6) - 3.0f, static_cast<float>(i % 9) - 4.0f, 0});
                o->addComponent<MeshRenderer>(MeshBuilder::quad(0.8f, 0.4f), uiMaterial)->sortingOrder = i % 3;
            }
        }
    }
    // Some of the world moves every frame, as balls and pins do.
    void step(float t) {
        for (std::size_t i = 0; i < moving_.size(); i += 4) {
            Vec3 p = moving_[i]->transform().position();
            p.y = 0.1f * static_cast<float>(i % 3) * std::sin(t);
            moving_[i]->transform().setPosition(p);
        }
    }

private:
    std::vector<GameObject*> moving_;
};

void report(benchmark::State& state, const Renderer& renderer) {
    const RenderStats& s = renderer.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["renderers_drawn"] = s.itemsDrawn;
    state.counters["culled"] = s.itemsCulled;
}

// Draws the bench scene every iteration through `backend` (the null backend when none is given).
void runSubmission(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
    Log::setLevel(LogLevel::Warning);
    Engine engine;
    Renderer& renderer = Renderer::instance();
    if (backend) renderer.setBackend(std::move(backend));
    BenchScene scene(static_cast<int>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        scene.step(t += 0.016f);
        renderer.render();
    }
    report(state, renderer);
}

void BM_RenderSubmitNull(benchmark::State& state) { runSubmission(state, nullptr); }
BENCHMARK(BM_RenderSubmitNull)->Arg(100)->Arg(300);

// Takes every command as a drawing backend would, so merged geometry is built, and sends nothing on:
// the renderer's own CPU cost without a driver's.
class DiscardingBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return true; }
    void beginFrame(int, int) override {}
    void beginCamera(const CameraPass&) override {}
    void draw(const DrawCommand& c) override { benchmark::DoNotOptimize(c.vertices); }
    void drawOverlay(const Texture*, Color) override {}
    void endFrame() override {}
    std::shared_ptr<Texture> readFrame() override { return nullptr; }
};

void BM_RenderSubmitMerging(benchmark::State& state) { runSubmission(state, std::make_unique<DiscardingBackend>()); }
BENCHMARK(BM_RenderSubmitMerging)->Arg(100)->Arg(300);

void BM_RenderSubmitGl(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    WindowConfig config;
    config.vsync = false;
    std::string error;
    auto window = GameWindow::open(config, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        Engine engine;
        window->attach(engine);
        Renderer& renderer = Renderer::instance();
        BenchScene scene(static_cast<int>(state.range(0)));
        float t = 0.0f;
        for (auto _ : state) {
            scene.step(t += 0.016f);
            renderer.render();
            // Showing the frame is the driver's time, not ours.
            state.PauseTiming();
            window->swap();
            state.ResumeTiming();
        }
        report(state, renderer);
    }
}
BENCHMARK(BM_RenderSubmitGl)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vt
