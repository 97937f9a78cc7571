#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/platform/Bot.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace vt::app {
namespace {

constexpr double kStuckSeconds = 60.0;
constexpr int kExitStuck = 3;

std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string checksum(const Engine& engine) {
    const std::uint64_t objects = engine.stateChecksum();
    const std::uint64_t prefs = fnv1a(Prefs::dumpText());
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(objects),
                  static_cast<unsigned long long>(prefs));
    return text;
}

nlohmann::json cpuFigures(std::vector<double> us) {
    if (us.empty()) return {{"min", 0}, {"median", 0}, {"p99", 0}, {"max", 0}};
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * (us.size() - 1) + 0.5))]; };
    return {{"min", us.front()}, {"median", at(0.5)}, {"p99", at(0.99)}, {"max", us.back()}};
}

double threadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

bool writeReport(const Options& o, const Engine& engine, const std::vector<double>& frameCpuUs) {
    nlohmann::json report = RunReport::document();
    report["frames"] = engine.frameCount();
    report["simulated_seconds"] = static_cast<double>(engine.frameCount()) / o.fps;
    report["scenes"] = engine.scenesEntered();
    for (const char* list : {"windows", "rounds", "launches", "ledger", "orders_granted"}) {
        if (!report.contains(list)) report[list] = nlohmann::json::array();
    }
    report["errors"] = Log::errors();
    report["frame_cpu_us"] = cpuFigures(frameCpuUs);
    report["checksum"] = checksum(engine);
    report["seed"] = o.seed;
    std::ofstream out(o.reportFile, std::ios::trunc);
    if (!out) {
        Log::errorf("Cannot write the report %s", o.reportFile.c_str());
        return false;
    }
    out << report.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int run(const Options& optionsIn) {
    Options o = optionsIn;
    LogLevel level = LogLevel::Info;
    Log::parseLevel(o.logLevel, level);
    Log::setLevel(level);
    if (!o.assetsDir.empty()) Resources::setAssetsDir(o.assetsDir);

    if (!Prefs::open(o.dataDir)) Log::errorf("The settings store in %s could not be opened", o.dataDir.c_str());
    if (o.dumpPrefs) {
        std::fputs(Prefs::dumpText().c_str(), stdout);
        return 0;
    }

    std::optional<SessionReplay> replay;
    if (!o.replayFile.empty()) {
        replay = SessionReplay::open(o.replayFile);
        if (!replay) return 2;
        const nlohmann::json& h = replay->header();
        o.seed = h.value("seed", o.seed);
        o.fps = h.value("fps", o.fps);
        o.screenWidth = h.value("width", o.screenWidth);
        o.screenHeight = h.value("height", o.screenHeight);
        o.scene = h.value("scene", o.scene);
        o.expert = h.value("expert", o.expert);
        o.host = h.value("host", o.host);  // the same phone; its answers come from the recording
        o.autoplay.clear();  // the bot's touches are in the recording
        if (!o.frames && !o.seconds) o.frames = static_cast<int>(replay->frameCount());
    }

    Engine engine(EngineConfig{o.screenWidth, o.screenHeight, 0.02f, 1.0f / 3.0f, o.seed});
    registerGame(engine, o);

    std::unique_ptr<Bot> bot;
    if (!o.autoplay.empty()) {
        bot = BotRegistry::create(o.autoplay);
        if (!bot) {
            std::fprintf(stderr, "vantrel: --autoplay: unknown plan \"%s\"\n", o.autoplay.c_str());
            return 2;
        }
    }

    std::unique_ptr<SessionRecorder> recorder;
    if (!o.recordFile.empty()) {
        recorder = std::make_unique<SessionRecorder>(
            engine, o.recordFile,
            nlohmann::json{{"seed", o.seed}, {"fps", o.fps}, {"width", o.screenWidth}, {"height", o.screenHeight},
                           {"scene", o.scene}, {"expert", o.expert}, {"autoplay", o.autoplay},
                           {"host", o.host}});
        if (!recorder->ok()) return 2;
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<EventPump> pump;
    if (!o.headless) {
        std::string why;
        window = GameWindow::open(WindowConfig{"Vantrel", o.screenWidth, o.screenHeight}, &why);
        if (!window) {
            std::fprintf(stderr, "vantrel: cannot open the game window (%s); use --headless to run without one\n",
                         why.c_str());
            return 1;
        }
        window->attach(engine);
        pump = std::make_unique<EventPump>(*window);
        engine.ensureSystem<AudioSystem>().start({.backend = AudioBackendKind::OpenAL});
    }
    Renderer& renderer = Renderer::instance();
    if (!o.screenshotDir.empty()) renderer.setScreenshotDir(o.screenshotDir);

    if (!engine.loadSceneNow(bootScene())) return 1;

    // Screenshots: once a scene has had a moment to fade in, and whenever the shown windows change.
    std::size_t windowsSeen = 0;
    std::uint64_t shotSceneFrame = 0;
    std::size_t scenesSeen = 0;
    auto takeScreenshots = [&] {
        if (o.screenshotDir.empty()) return;
        if (engine.scenesEntered().size() != scenesSeen) {
            scenesSeen = engine.scenesEntered().size();
            shotSceneFrame = engine.frameCount() + static_cast<std::uint64_t>(o.fps);  // a second later
        }
        if (shotSceneFrame != 0 && engine.frameCount() >= shotSceneFrame) {
            shotSceneFrame = 0;
            renderer.screenshotToDir(engine.activeSceneName());
        }
        const auto& doc = RunReport::document();
        const auto it = doc.find("windows");
        if (it != doc.end() && it->is_array() && it->size() != windowsSeen) {
            windowsSeen = it->size();
            if (windowsSeen > 0 && it->back().is_string()) renderer.screenshotToDir(it->back().get<std::string>());
        }
    };

    HeadlessDriver driver(engine, o.fps);
    const std::uint64_t frameLimit =
        o.frames ? static_cast<std::uint64_t>(*o.frames)
                 : (o.seconds ? static_cast<std::uint64_t>(*o.seconds * o.fps + 0.5) : ~std::uint64_t{0});
    const double secondsLimit = o.seconds ? *o.seconds : 1e300;
    int exitCode = 0;
    std::vector<double> windowedCpuUs;  // headless frames are timed by the driver
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.quitRequested()) {
        if (window ? engine.unscaledTime() >= secondsLimit || (o.frames && engine.frameCount() >= frameLimit)
                   : engine.frameCount() >= frameLimit) {
            break;
        }
        if (replay) replay->beforeFrame(engine.frameCount() + 1);
        if (bot) {
            if (bot->finished()) break;
            bot->beforeFrame();
        }
        if (window) {
            // A windowed frame lasts as long as it really took (vsync paces it).
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            pump->pump(engine, static_cast<float>(real));
            if (pump->quitRequested()) break;
            const double cpuStart = threadCpuMicros();
            engine.frame(replay || bot ? driver.frameSeconds() : real);
            windowedCpuUs.push_back(threadCpuMicros() - cpuStart);
            window->swap();
        } else {
            driver.step();
        }
        takeScreenshots();
        if (bot && !bot->finished() && engine.unscaledTime() - bot->lastProgressTime() > kStuckSeconds) {
            Log::errorf("Autoplay %s is stuck: %s", o.autoplay.c_str(), bot->status().c_str());
            exitCode = kExitStuck;
            break;
        }
    }
    if (!o.screenshotDir.empty() && renderer.drawsPixels()) {
        renderer.screenshotToDir("last");
        engine.frame(driver.frameSeconds());
    }
    recorder.reset();
    const std::vector<double>& frameCpuUs = window ? windowedCpuUs : driver.frameCpuMicros();
    if (!o.reportFile.empty() && !writeReport(o, engine, frameCpuUs) && exitCode == 0) exitCode = 1;
    return exitCode;
}

}  // namespace vt::app
