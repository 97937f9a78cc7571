// CPU cost of the UI's part of a frame on a busy screen: five windows of 300 quads in all, drawn by
// 50 widgets (sliced panels, icons and labels with counters), each window a panel of its own, one of
// them clipped like a scroll list. Reports the draw calls the renderer made (`draw_calls`, goal at
// most 30), the UI's own runs (`ui_draw_calls`), the quads and the widgets. Headless through the null
// backend (the same batching decisions as on screen); the GL variant needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {

constexpr int kWindows = 5;

class UIBenchScreen {
public:
    UIBenchScreen() {
        Resources::setAssetsDir(VANTREL_ASSETS);
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->cullingMask = ~(1u << UIRoot::kLayer);
        UIRoot* root = UIRoot::create();
        const char* texts[] = {"Tickets 420", "Combo 12/20", "Score 4200", "Bonus x3.5"};
        for (int w = 0; w < kWindows; ++w) {
            GameObject* window = GameObject::create("GameWindow_" + std::to_string(w), &root->gameObject());
            window->transform().setLocalPosition(Vec3{0.0f, 300.0f - 150.0f * static_cast<float>(w), 0.0f});
            auto* panel = window->addComponent<UIPanel>();
            panel->setDepth(w);
            if (w == 2) {
                panel->setClipping(true);
                panel->setClipRegion(Rect{-230, -70, 460, 140});
            }
            panels_.push_back(panel);
            for (int i = 0; i < 2; ++i) {
                GameObject* bg = GameObject::create("Bg", window);
                bg->transform().setLocalPosition(Vec3{-110.0f + 220.0f * static_cast<float>(i), 0.0f, 0.0f});
                auto* s = bg->addComponent<UISprite>("UI_RoundedRect");
                s->setSize({210, 130});
                s->setColor(Color::rgba(0.2f, 0.45f, 0.85f, 1));
                bg->addComponent<UIBoxCollider>();
                bg->addComponent<UIButton>();
            }
            for (int i = 0; i < 4; ++i) {
                GameObject* icon = GameObject::create("Icon", window);
                icon->transform().setLocalPosition(Vec3{-200.0f + 110.0f * static_cast<float>(i), 40.0f, 0.0f});
                auto* s = icon->addComponent<UISprite>("UI_Circle");
                s->setSize({36, 36});
                s->setDepth(1);
                GameObject* text = GameObject::create("Label", window);
                text->transform().setLocalPosition(Vec3{-165.0f + 110.0f * static_cast<float>(i), -20.0f, 0.0f});
                auto* label = text->addComponent<UILabel>(texts[i], 18);
                label->setDepth(2);
                labels_.push_back(label);
            }
        }
        engine_.frame(1.0 / 60.0);  // first frame: atlas painting and glyphs
    }

    Engine& engine() { return engine_; }
    // One score counter ticks (the steady frame of a round-end window), or every label changes.
    void change(bool everything) {
        ++tick_;
        const std::string score = "Score " + std::to_string(1000 + tick_ % 9000);
        if (!everything) {
            labels_[2]->setText(score);
            return;
        }
        for (UILabel* l : labels_) l->setText(l == labels_[2] ? score : l->text() == "Tickets 420" ? "Tickets 421" : l->text());
        for (UIPanel* p : panels_) p->markDirty();
    }
    std::size_t quads() const {
        std::size_t n = 0;
        for (const UIPanel* p : panels_) n += p->geometry().pieceCount();
        return n;
    }

private:
    Engine engine_;
    std::vector<UIPanel*> panels_;
    std::vector<UILabel*> labels_;
    int tick_ = 0;
};

void report(benchmark::State& state, UIBenchScreen& screen) {
    state.counters["draw_calls"] = Renderer::instance().drawCallsLastFrame();
    state.counters["ui_draw_calls"] = UI::system().drawCallCount();
    state.counters["quads"] = static_cast<double>(screen.quads());
    state.counters["widgets"] = kWindows * 10;
}

void BM_UIScreen(benchmark::State& state) {
    Log::setLevel(LogLevel::Error);
    UIBenchScreen screen;
    const bool everything = state.range(0) != 0;
    for (auto _ : state) {
        screen.change(everything);
        screen.engine().frame(1.0 / 60.0);
    }
    report(state, screen);
}
// 0: one counter changes per frame; 1: every window is built again each frame.
BENCHMARK(BM_UIScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UIScreenGL(benchmark::State& state) {
    Log::setLevel(LogLevel::Error);
    WindowConfig config;
    config.vsync = false;
    std::string error;
    auto window = GameWindow::open(config, &error);
    if (!window) {
        state.SkipWithError(("no window (" + error + "); run under xvfb-run").c_str());
        return;
    }
    auto screen = std::make_unique<UIBenchScreen>();
    window->attach(screen->engine());
    for (auto _ : state) {
        screen->change(false);
        screen->engine().frame(1.0 / 60.0);
        window->swap();
    }
    report(state, *screen);
    screen.reset();
}
BENCHMARK(BM_UIScreenGL)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vt
