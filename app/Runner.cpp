#include "app/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/platform/Bot.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/SessionRecorder.h"
#include "engine/prefs/CommitCrashSwitch.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace vt::app {
namespace {

constexpr double kStuckSeconds = 60.0;
constexpr int kExitStuck = 3;

// Folds each byte in by xor and then multiplies; the unsigned product wraps, as intended. Passing
// an earlier result as `h` continues a hash, and an empty text gives `h` back.
std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
    // Reading the bytes as unsigned char keeps those above 127 from being sign-extended before the
    // xor.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// 32 hex digits: the first 16 stand for the engine's state, the last 16 for the settings, so two
// runs that differ show which half went apart.
std::string checksum(const Engine& engine) {
    const std::uint64_t objects = engine.stateChecksum();
    const std::uint64_t prefs = fnv1a(Prefs::dumpText());
    char text[40];
    // The zero padding keeps both halves at 16 digits; with the closing null that is 33 of the 40
    // bytes.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(objects),
                  static_cast<unsigned long long>(prefs));
    return text;
}

nlohmann::json cpuFigures(const FrameTimeStats& us) {
    // Before any frame is timed there is no quantile to ask for; zeros keep the keys of the report
    // the same.
    if (us.size() == 0) return {{"min", 0}, {"median", 0}, {"p99", 0}, {"max", 0}};
    return {{"min", us.min()}, {"median", us.quantile(0.5)}, {"p99", us.quantile(0.99)}, {"max", us.max()}};
}

// Writes `text` to `file` whole or not at all: a regular file (or a new one) is written beside
// itself and renamed into place, so a failed or cut-short write never costs the report that was
// there; anything else (a pipe, a terminal, /dev/null) is written straight. False (logged) when any
// byte did not reach it.
bool writeWholeFile(const std::filesystem::path& file, const std::string& text, const char* what) {
    const std::string shown = Log::printable(file.string());
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file is not `straight`, so a new report also goes through the temporary file.
    const bool straight = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    // Being in the same folder keeps the rename within one file system, and the process id keeps
    // two runs apart: process 71 writes report.json.tmp-71 for report.json.
    const std::filesystem::path target = straight ? file : std::filesystem::path(file.string() + ".tmp-" + std::to_string(getpid()));
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (out) {
            out << text;
            // Closed before the stream is tested, because buffered bytes may only fail to be
            // written at the flush that close does.
            out.close();
        }
        if (!out) {
            Log::errorf("Cannot write the %s %s: %s", what, shown.c_str(), std::strerror(errno));
            // Only the temporary file is removed; a straight target is the pipe or device that the
            // user named.
            if (!straight) std::filesystem::remove(target, ec);
            return false;
        }
    }
    if (straight) return true;
    // Replaces an existing report only now that the new text is complete.
    std::filesystem::rename(target, file, ec);
    if (ec) {
        Log::errorf("Cannot write the %s %s: %s", what, shown.c_str(), ec.message().c_str());
        std::filesystem::remove(target, ec);
        return false;
    }
    return true;
}

nlohmann::json makeReport(const Options& o, const Engine& engine, const FrameTimeStats& frameCpuUs) {
    nlohmann::json report = RunReport::document();
    report["frames"] = engine.frameCount();
    report["simulated_seconds"] = static_cast<double>(engine.frameCount()) / o.fps;
    report["scenes"] = engine.scenesEntered();
    for (const char* list : {"windows", "rounds", "launches", "ledger", "orders_granted", "purchases", "pages_opened"}) {
        // A list nothing was added to is empty, also where a reader looked it up before anything came.
        if (!report.contains(list) || report[list].is_null()) report[list] = nlohmann::json::array();
    }
    // The lists that keep only their most recent entries say how many they were given in all.
    for (const char* list : {"windows", "rounds", "launches"}) report[std::string(list) + "_total"] = RunReport::total(list);
    report["errors"] = Log::errors();
    report["frame_cpu_us"] = cpuFigures(frameCpuUs);
    report["checksum"] = checksum(engine);
    report["seed"] = o.seed;
    // File-store transactions of this run: the crash points a sweep of its bot visits.
    report["store_commits"] = CommitCrashSwitch::committed();
    return report;
}

bool writeReport(const Options& o, const Engine& engine, const FrameTimeStats& frameCpuUs) {
    const nlohmann::json report = makeReport(o, engine, frameCpuUs);
    // Texts in the report are valid UTF-8 (the log makes its lines so); anything else that slipped
    // in is replaced rather than lose the report.
    return writeWholeFile(o.reportFile, report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                          "report");
}

// --set-pref: the profile as a test or a check wants it, before anything reads it. False when one
// of them was not stored (logged).
bool setPrefs(const Options& o) {
    bool stored = true;
    for (const Options::PrefSetting& p : o.setPrefs) {
        stored = (p.isFloat ? Prefs::SetFloat(p.key, p.floatValue) : Prefs::SetInt(p.key, p.intValue)) && stored;
    }
    return stored;
}

// One line on stderr that says why the run cannot go on, and the failure's exit code.
int refuse(const std::string& message) {
    std::fprintf(stderr, "vantrel: %s\n", Log::printable(message, Log::kLongestLine).c_str());
    return 1;
}

// --dump-prefs: the store as it is, made or changed in no way. A missing store prints nothing.
int dumpPrefs(const Options& o) {
    std::string text;
    std::string error;
    if (!Prefs::dumpStored(o.dataDir, text, error)) {
        std::fprintf(stderr, "vantrel: --dump-prefs: %s\n", Log::printable(error, Log::kLongestLine).c_str());
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    // Output may still sit in the buffer after fputs. Flushing here turns a full disk or a closed
    // pipe into exit code 1.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// The set-up a recording was made with, each field checked for its type and range.
bool readRecordedSetUp(const nlohmann::json& h, Options& o, std::string& error) {
    // Both readers leave the field as it was when the header lacks the name, so the value from the
    // command line or its default stays in force.
    const auto whole = [&](const char* name, long long least, long long most, auto& field) {
        const auto it = h.find(name);
        if (it == h.end()) return true;
        // The type is tested first because get throws on a text or an object. Non-negative JSON
        // integers are held unsigned, and one beyond long long would read as negative:
        // 18446744073709551615 becomes -1. The unsigned comparison refuses it whatever `least` is.
        if (!it->is_number_integer() || it->template get<long long>() < least || it->template get<long long>() > most ||
            (it->is_number_unsigned() && it->template get<unsigned long long>() > static_cast<unsigned long long>(most))) {
            error = std::string("its \"") + name + "\" is not a whole number from " + std::to_string(least) + " to " +
                    std::to_string(most);
            return false;
        }
        // The cast takes the field's own type, so one lambda fills the unsigned seed and the int
        // sizes; the range test above keeps it lossless.
        field = static_cast<std::remove_reference_t<decltype(field)>>(it->template get<long long>());
        return true;
    };
    const auto text = [&](const char* name, std::string& field) {
        const auto it = h.find(name);
        if (it == h.end()) return true;
        if (!it->is_string()) {
            error = std::string("its \"") + name + "\" is not a text";
            return false;
        }
        field = it->template get<std::string>();
        return true;
    };
    // The ranges are those parseOptions accepts. The chain stops at the first bad field, so
    // `error` names that one; fields before it are already written, which does no harm because
    // start then gives up.
    if (!whole("seed", 0, 4294967295LL, o.seed) || !whole("fps", 1, 1000, o.fps) ||
        !whole("width", 16, 16384, o.screenWidth) || !whole("height", 16, 16384, o.screenHeight) ||
        !text("scene", o.scene) || !text("host", o.host)) {
        return false;
    }
    if (const auto it = h.find("expert"); it != h.end()) {
        if (!it->is_boolean()) {
            error = "its \"expert\" is not true or false";
            return false;
        }
        o.expert = it->get<bool>();
    }
    // The same three words that --host takes on the command line.
    if (o.host != "none" && o.host != "sim" && o.host != "sim:hostile") {
        error = "its \"host\" is not none, sim or sim:hostile";
        return false;
    }
    return true;
}

// The assets the game cannot start without; a folder without them is not the game's assets.
constexpr const char* kTellTaleAsset = "package_data_prototype/P_CrazyMode";

}  // namespace

struct RunLoop::State {
    Options asked;  // as given; `o` is what is in force (a replay takes its set-up from the recording)
    Options o;
    std::optional<SessionReplay> replay;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<HeadlessDriver> driver;
    // The data folder is this run's alone while it plays on the store there.
    DataFolderLock lock;
    // Screenshots: once a scene has had a moment to fade in, and whenever the shown windows change.
    long long windowsSeen = 0;
    std::deque<std::pair<std::uint64_t, std::string>> windowShots;
    std::uint64_t shotSceneFrame = 0;
    std::size_t scenesSeen = 0;
    std::uint64_t frameLimit = ~std::uint64_t{0};
    double secondsLimit = 1e300;
    int exitCode = 0;
    FrameTimeStats windowedCpuUs;  // headless frames are timed by the driver
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool finished = false;
    std::string keptRecording;  // made for the bot; removed when the bot found nothing

    void takeScreenshots();
    // Without a window the driver must exist, which holds once start has succeeded; reportNow
    // checks for it first.
    const FrameTimeStats& frameCpuUs() const { return window ? windowedCpuUs : driver->frameCpuMicros(); }
};

void RunLoop::State::takeScreenshots() {
    if (o.screenshotDir.empty()) return;
    Renderer& renderer = Renderer::instance();
    if (engine->scenesEntered().size() != scenesSeen) {
        scenesSeen = engine->scenesEntered().size();
        shotSceneFrame = engine->frameCount() + static_cast<std::uint64_t>(o.fps);  // a second later
    }
    if (shotSceneFrame != 0 && engine->frameCount() >= shotSceneFrame) {
        shotSceneFrame = 0;
        renderer.screenshotToDir(engine->activeSceneName());
    }
    // A window is taken once its opening fade has run out (0.03 a frame: 34 frames).
    for (const long long total = RunReport::total("windows"); windowsSeen < total; ++windowsSeen) {
        if (const nlohmann::json* w = RunReport::entry("windows", windowsSeen); w && w->is_string()) {
            windowShots.emplace_back(engine->frameCount() + static_cast<std::uint64_t>(o.fps * 0.6), w->get<std::string>());
        }
    }
    while (!windowShots.empty() && engine->frameCount() >= windowShots.front().first) {
        renderer.screenshotToDir(windowShots.front().second);
        windowShots.pop_front();
    }
}

RunLoop::RunLoop(const Options& options) : s_(std::make_unique<State>()) {
    s_->asked = options;
    s_->o = options;
}

// Defined here, where State is complete, because the unique_ptr has to be able to delete it.
RunLoop::~RunLoop() = default;

std::optional<int> RunLoop::start() {
    State& s = *s_;
    Options& o = s.o;
    const Options& optionsIn = s.asked;
    LogLevel level = LogLevel::Info;
    Log::parseLevel(o.logLevel, level);
    Log::setLevel(level);
    // A run that writes no report keeps only what its bots read back.
    RunReport::setReported(!o.reportFile.empty());
    if (!o.assetsDir.empty()) Resources::setAssetsDir(o.assetsDir);
    if (o.dumpPrefs) {
        // Values asked for are stored first, so the dump shows them; a store that cannot take them is
        // an error, not a dump of the old values.
        if (!o.setPrefs.empty()) {
            std::string why;
            if (!s.lock.take(o.dataDir, why)) return refuse(why);
            const bool kept = Prefs::open(o.dataDir);
            const bool stored = kept && setPrefs(o);
            Prefs::close();
            s.lock.release();
            // The store said why; the dump is not printed, since it would show the old values.
            if (!stored) return refuse("--set-pref: the settings store in " + o.dataDir + " cannot be written; nothing was set");
        }
        return dumpPrefs(o);
    }
    if (!Resources::exists(kTellTaleAsset)) {
        const std::string message = Log::printable(Resources::assetsDir().string()) + " holds no game assets (no " +
                                    kTellTaleAsset + ")";
        if (!o.assetsDir.empty()) return badArgument("--assets: " + message);
        std::fprintf(stderr, "vantrel: %s; give the assets folder with --assets\n", message.c_str());
        return 1;
    }

    std::optional<SessionReplay>& replay = s.replay;
    if (!o.replayFile.empty()) {
        replay = SessionReplay::open(o.replayFile);
        if (!replay) return 2;
        std::string why;
        if (!readRecordedSetUp(replay->header(), o, why)) {
            Log::errorf("Recording %s cannot be replayed: %s", Log::printable(o.replayFile).c_str(), why.c_str());
            return 2;
        }
        // A recording replays only as it was made: an option that says otherwise is refused, not ignored.
        const Options& asked = optionsIn;
        const std::pair<bool, std::string> conflicts[] = {
            {asked.given.seed && asked.seed != o.seed, "--seed " + std::to_string(asked.seed) + ": the recording was made with seed " + std::to_string(o.seed)},
            {asked.given.fps && asked.fps != o.fps, "--fps " + std::to_string(asked.fps) + ": the recording was made at " + std::to_string(o.fps) + " frames a second"},
            {asked.given.screen && (asked.screenWidth != o.screenWidth || asked.screenHeight != o.screenHeight),
             "--screen: the recording was made on a " + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) + " screen"},
            {asked.given.scene && asked.scene != o.scene, "--scene: the recording starts in \"" + Log::printable(o.scene) + "\""},
            {asked.given.expert && asked.expert != o.expert, "--expert: the recording was made without it"},
            {asked.given.host && asked.host != o.host, "--host " + asked.host + ": the recording was made with host " + o.host},
        };
        for (const auto& [conflict, message] : conflicts) {
            if (conflict) return badArgument(message);
        }
        o.autoplay.clear();  // the bot's touches are in the recording
        if (replay->endedEarly()) {
            Log::warningf("Recording %s ended early (it has no end line; was its run killed?): replaying its %llu "
                          "recorded frames",
                          Log::printable(o.replayFile).c_str(), static_cast<unsigned long long>(replay->frameCount()));
        }
        if (!o.frames && !o.seconds) o.frames = static_cast<int>(replay->frameCount());
    }

    if (!o.scene.empty()) {
        const std::vector<std::string> scenes = startScenes();
        if (std::find(scenes.begin(), scenes.end(), o.scene) == scenes.end()) {
            if (replay) {
                Log::errorf("Recording %s cannot be replayed: it starts in \"%s\", no scene of this game",
                            Log::printable(o.replayFile).c_str(), Log::printable(o.scene).c_str());
                return 2;
            }
            std::string known;
            for (const std::string& name : scenes) known += (known.empty() ? "" : ", ") + name;
            return badArgument("--scene: no scene named \"" + Log::printable(o.scene) + "\" (scenes: " + known + ")");
        }
    }

    if (replay && !o.replayIntoProfile) {
        // A replay plays on a copy of the profile: the player's store is only read.
        Prefs::openCopy(o.dataDir);
    } else {
        std::string why;
        if (!s.lock.take(o.dataDir, why)) return refuse(why);
        Prefs::open(o.dataDir);  // a store it cannot keep on file is logged, and the run goes on from memory
    }
    setPrefs(o);
    s.engine = std::make_unique<Engine>(EngineConfig{o.screenWidth, o.screenHeight, 0.02f, 1.0f / 3.0f, o.seed});
    Engine& engine = *s.engine;
    registerGame(engine, o);
    // Runs with no player at the screen never start a browser; the report still lists each page.
    const char* pageOpener = std::getenv(Application::kPageOpenerVariable);
    if ((o.headless || !o.autoplay.empty() || replay) && !(pageOpener && *pageOpener)) {
        Application::setUrlOpener([](const std::string& url) {
            Log::infof("A web page would open here: %s", url.c_str());
            return true;
        });
    }

    std::unique_ptr<Bot>& bot = s.bot;
    if (!o.autoplay.empty()) {
        // The command line checked the plan; a bot that still cannot be made is a bad argument too.
        std::string why;
        bot = BotRegistry::create(o.autoplay, why);
        if (!bot) return badArgument(why.empty() ? "--autoplay: plan \"" + Log::printable(o.autoplay) + "\" makes no bot" : why);
    }

    std::unique_ptr<SessionRecorder>& recorder = s.recorder;
    // A bot that checks the game keeps a recording of its run even when none was asked for, so what
    // it finds can be replayed; the run deletes it again when it found nothing.
    std::string recordFile = o.recordFile;
    if (recordFile.empty() && bot && bot->wantsRecording()) {
        recordFile = o.reportFile.empty() ? "vantrel-" + o.autoplay.substr(0, o.autoplay.find(':')) + "-seed" + std::to_string(o.seed) + ".rec"
                                          : o.reportFile + ".rec";
        s.keptRecording = recordFile;
    }
    if (bot) bot->recordingTo(recordFile);
    if (!recordFile.empty()) {
        recorder = std::make_unique<SessionRecorder>(
            engine, recordFile,
            nlohmann::json{{"seed", o.seed}, {"fps", o.fps}, {"width", o.screenWidth}, {"height", o.screenHeight},
                           {"scene", o.scene}, {"expert", o.expert}, {"autoplay", o.autoplay},
                           {"host", o.host}});
        if (!recorder->ok()) return 2;
    }

    std::unique_ptr<GameWindow>& window = s.window;
    std::unique_ptr<EventPump>& pump = s.pump;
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
    } else {
        engine.ensureSystem<AudioSystem>();  // the null backend, before the boot loads the clips
    }
    Renderer& renderer = Renderer::instance();
    if (!o.screenshotDir.empty()) renderer.setScreenshotDir(o.screenshotDir);

    if (!engine.loadSceneNow(bootScene())) return 1;

    s.driver = std::make_unique<HeadlessDriver>(engine, o.fps);
    s.frameLimit = o.frames ? static_cast<std::uint64_t>(*o.frames)
                            : (o.seconds ? static_cast<std::uint64_t>(*o.seconds * o.fps + 0.5) : ~std::uint64_t{0});
    s.secondsLimit = o.seconds ? *o.seconds : 1e300;
    s.last = std::chrono::steady_clock::now();
    return std::nullopt;
}

// Answers whether another frame may follow. Once it has answered false, further calls do nothing.
bool RunLoop::frame() {
    State& s = *s_;
    if (s.finished || !s.engine) return false;
    Engine& engine = *s.engine;
    const Options& o = s.o;
    // Every early return below thus ends the run for good; only a frame that gets to the end
    // clears the flag again.
    s.finished = true;  // until this frame has run
    if (engine.quitRequested()) return false;
    // A headless run looks at the frame count alone, because start has already turned its seconds
    // into frames.
    if (s.window ? engine.unscaledTime() >= s.secondsLimit || (o.frames && engine.frameCount() >= s.frameLimit)
                 : engine.frameCount() >= s.frameLimit) {
        return false;
    }
    // frameCount() still stands at the frames already run, so the one about to run has the next
    // number; the first is 1.
    if (s.replay) s.replay->beforeFrame(engine.frameCount() + 1);
    if (s.bot) {
        if (s.bot->finished()) return false;
        // The bot acts before the engine's frame, so that what it does can count in that same
        // frame.
        s.bot->beforeFrame();
    }
    if (s.window) {
        // A windowed frame lasts as long as it really took (vsync paces it).
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - s.last).count();
        s.last = now;
        s.pump->pump(engine, static_cast<float>(real));
        if (s.pump->quitRequested()) return false;
        const double cpuStart = cpuClockMicros();
        // Bots and replays get the same fixed step in every frame, so their timing does not depend
        // on the speed of the machine. A player's frame lasts as long as the last one really took.
        engine.frame(s.replay || s.bot ? s.driver->frameSeconds() : real);
        // Covers the engine's frame alone; the event pump and the swap lie outside the two
        // readings.
        s.windowedCpuUs.add(cpuClockMicros() - cpuStart);
        s.window->swap();
    } else {
        s.driver->step();
    }
    s.takeScreenshots();
    // The exit code is kept in State, so finish still writes the recording and the report of a
    // stuck run before handing it back.
    if (s.bot && !s.bot->finished() && engine.unscaledTime() - s.bot->lastProgressTime() > kStuckSeconds) {
        Log::errorf("Autoplay %s is stuck: %s", o.autoplay.c_str(), s.bot->status().c_str());
        s.exitCode = kExitStuck;
        return false;
    }
    s.finished = false;
    return true;
}

int RunLoop::finish() {
    State& s = *s_;
    s.finished = true;
    if (!s.engine) return s.exitCode;
    const Options& o = s.o;
    Renderer& renderer = Renderer::instance();
    if (!o.screenshotDir.empty() && renderer.drawsPixels()) {
        renderer.screenshotToDir("last");
        s.engine->frame(s.driver->frameSeconds());
    }
    if (s.bot) {
        s.bot->runEnded();
        if (s.exitCode == 0) s.exitCode = s.bot->exitCode();
    }
    if (s.recorder && !s.recorder->finish()) {
        Log::errorf("Cannot write the recording %s: %s", Log::printable(o.recordFile).c_str(), std::strerror(errno));
        if (s.exitCode == 0) s.exitCode = 1;
    }
    s.recorder.reset();
    if (const std::size_t failed = renderer.screenshotsFailed(); failed > 0) {
        std::fprintf(stderr, "vantrel: %zu screenshot(s) could not be written to %s\n", failed,
                     Log::printable(o.screenshotDir).c_str());
        if (s.exitCode == 0) s.exitCode = 1;
    }
    // Progress that was not kept is a failed run, whatever else went well (the store logged why).
    if (const std::size_t lost = Prefs::store().failedWrites(); lost > 0) {
        std::fprintf(stderr, "vantrel: %zu change(s) to the profile could not be stored in %s this run\n", lost,
                     Log::printable(o.dataDir).c_str());
        if (s.exitCode == 0) s.exitCode = 1;
    }
    if (!s.keptRecording.empty()) {
        if (s.exitCode == 0) {
            std::error_code ignored;
            std::filesystem::remove(s.keptRecording, ignored);
        } else {
            Log::infof("The run's recording, to replay what it found: %s", Log::printable(s.keptRecording).c_str());
        }
    }
    if (!o.reportFile.empty() && !writeReport(o, *s.engine, s.frameCpuUs()) && s.exitCode == 0) s.exitCode = 1;
    return s.exitCode;
}

std::string RunLoop::reportNow() const {
    const State& s = *s_;
    // Answers an empty object until start has got as far as the driver, which frameCpuUs falls
    // back on when there is no window.
    if (!s.engine || !s.driver) return "{}";
    return makeReport(s.o, *s.engine, s.frameCpuUs()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The options in force: after start has taken up a replay, they hold the recorded set-up and not
// what was asked for.
const Options& RunLoop::options() const { return s_->o; }

int run(const Options& options) {
    RunLoop loop(options);
    // An early code skips finish as well, so such a run writes no report.
    if (const std::optional<int> early = loop.start()) return *early;
    while (loop.frame()) {
    }
    return loop.finish();
}

}  // namespace vt::app
