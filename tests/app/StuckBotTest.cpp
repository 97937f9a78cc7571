// An autoplay run that stops making progress must not look like a finished one: a bot that sees its
// plan stand still for 60 simulated seconds ends the run with an error and a failing exit code, while
// a bot that keeps moving, however slowly, plays on to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/platform/Bot.h"
#include "engine/prefs/Prefs.h"
#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

// Sees progress every `every` simulated seconds (never, when 0) and is done after `doneAfter`.
class PacedBot final : public Bot {
public:
    PacedBot(double every, double doneAfter) : every_(every), doneAfter_(doneAfter) {}
    void beforeFrame() override {
        const double now = Time::unscaledTime();
        if (every_ > 0.0) last_ = std::floor(now / every_) * every_;
        finished_ = now >= doneAfter_;
    }
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return last_; }
    std::string status() const override { return "waiting for nothing"; }

private:
    double every_ = 0.0;
    double doneAfter_ = 0.0;
    double last_ = 0.0;
    bool finished_ = false;
};

struct PaceCase {
    const char* plan;
    double every;            // seconds between two signs of progress; 0: none ever
    double doneAfter;
    int exitCode;
    double endsNear;         // simulated seconds at which the run ends
};

TEST(StuckBot, ABotWithNoProgressFor60SecondsEndsTheRunWithAnError) {
    const PaceCase cases[] = {
        {"test-idle", 0.0, 1e9, 3, 60.0},
        {"test-slow", 50.0, 150.0, 0, 150.0},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.plan);
        BotRegistry::add(c.plan, [c](std::string_view) { return std::make_unique<PacedBot>(c.every, c.doneAfter); });
        const auto dir = freshDir(std::string("stuck-") + c.plan);
        app::Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.assetsDir = VANTREL_BINARY_DIR "/assets";  // the game's, as the executable finds them beside it
        o.autoplay = c.plan;
        o.seconds = 200.0;
        o.reportFile = (dir / "r.json").string();
        Log::clearErrors();
        RunReport::clear();
        EXPECT_EQ(app::run(o), c.exitCode);
        Prefs::close();
        const auto report = readJson(dir / "r.json");
        ASSERT_TRUE(report.is_object());
        EXPECT_NEAR(report["simulated_seconds"].get<double>(), c.endsNear, 0.1);
        bool saidStuck = false;
        for (const auto& e : report["errors"]) saidStuck = saidStuck || e.get<std::string>().find("stuck") != std::string::npos;
        EXPECT_EQ(saidStuck, c.exitCode != 0) << report["errors"].dump();
    }
}

}  // namespace
}  // namespace vt::testing
