#pragma once
// The monkey: a restless child with the phone. From the hall it taps random points and the buttons it
// sees, often two taps within a frame or two, taps during fades and camera moves, drags and holds,
// presses Escape, and every so often takes the scene's own way out back to the hall, through every
// scene and window, for `seconds` of simulated time.
//
// After every frame it checks that the game is still sound:
//   - "error logged": nothing reached the error log;
//   - "tickets shown": the tickets a counter shows equal the stored total once the counter has settled;
//   - "ledger": the run's ledger, added to the totals it started from, equals the stored totals;
//   - "two windows": no two windows of one screen show at once, but for the pairs that may
//     (kWindowPairs: the hall's windows stand over its main window and over the window that opened
//     them); "lone window": no window shows without the one it opens over (kWindowOpeners);
//   - "time scale": the time scale is 1 unless the game is paused or the lane's last ball runs slowly;
//   - "running under a window": a pause window never shows over a game that runs on;
//   - "stuck": a game never stands still with nothing on screen to go on with (paused, no window
//     showing, nothing asked of the host) for kStillSeconds; and from whatever state it is in, the way out (Escape, Exit, Back, Cancel, or waiting for
//     the round to end) reaches the hall within kWayOutPresses presses and kWayOutSeconds seconds.
// A violation names the frame, the check and the last ten actions; the run then exits non-zero, and
// its recording (the --record file, or one the run keeps for it) replays it.
//
//     build/vantrel --headless --host sim:hostile --seed 3 --autoplay monkey:600 --report r.json
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Bot.h"

namespace vt {
class GameObject;
}

class MonkeyBot final : public vt::Bot {
public:
    static constexpr int kWayOutPresses = 60;
    static constexpr double kWayOutSeconds = 150.0;
    static constexpr double kCounterSettleSeconds = 4.0;
    static constexpr double kStillSeconds = 6.0;
    static constexpr std::size_t kActionsKept = 10;
    static constexpr std::size_t kViolationsKept = 40;
    // Windows of one screen that may show together ("*": with any other).
    static constexpr std::pair<const char*, const char*> kWindowPairs[] = {
        // The hall: its main window stays under every other; a window stands over its opener.
        {"GameWindow_Hall", "*"},
        {"GameWindow_Shop", "GameWindow_BuyDialoge"},
        {"GameWindow_Shop", "GameWindow_BallPreView"},
        {"GameWindow_Shop", "GameWindow_SceneBig"},
        {"GameWindow_Shop", "GameWindow_BallPackage"},
        {"GameWindow_Shop", "GameWindow_Consume"},
        {"GameWindow_BuyDialoge", "GameWindow_Consume"},
        {"GameWindow_BallPackage", "GameWindow_Consume"},
        {"GameWindow_Lottery", "GameWindow_BuyLottery"},
        {"GameWindow_Lottery", "GameWindow_Consume"},
        {"GameWindow_BuyLottery", "GameWindow_Consume"},
        {"GameWindow_Set", "GameWindow_Rank"},
        // The lane: the pause window over the help overlay it returns to.
        {"GameWindow_Pause", "GameWindow_Tutorial"},
        // The bridge: the ticket shop opens over the revive or hint dialog.
        {"GameWindow_Dialoge", "GameWindow_Consume"},
    };
    // Windows that open only over another (the hall's buy dialogs and previews over the shop or the
    // wheel): shown without it, they were left behind by a window that closed.
    static constexpr std::pair<const char*, const char*> kWindowOpeners[] = {
        {"GameWindow_BuyDialoge", "GameWindow_Shop"},   {"GameWindow_BallPreView", "GameWindow_Shop"},
        {"GameWindow_SceneBig", "GameWindow_Shop"},     {"GameWindow_BallPackage", "GameWindow_Shop"},
        {"GameWindow_BuyLottery", "GameWindow_Lottery"},
    };

    explicit MonkeyBot(double seconds) : seconds_(seconds) {}

    void beforeFrame() override;
    bool finished() const override;
    double lastProgressTime() const override;
    std::string status() const override;
    int exitCode() const override { return violationCount_ > 0 ? 1 : 0; }
    void runEnded() override;
    bool wantsRecording() const override { return true; }
    void recordingTo(std::string path) override { recording_ = std::move(path); }

private:
    struct Pending {
        std::uint64_t frame = 0;
        vt::InputEvent event;
    };

    // ---- checks, after each frame ----
    void check();
    void checkErrors();
    void checkTicketsShown();
    void checkLedger();
    void checkWindows();
    void checkTimeScale();
    void checkStandingStill(const std::vector<std::string>& shown);
    void violation(const std::string& checkName, const std::string& detail);

    // ---- play ----
    void act();
    void wayOut();
    bool atHall() const;
    std::vector<vt::GameObject*> pressableButtons() const;
    vt::GameObject* pressableNamed(std::initializer_list<const char*> names) const;
    void tapAt(vt::Vec2 at, int finger, int delayFrames, const std::string& what);
    void tapButton(vt::GameObject* button, int finger, int delayFrames);
    void drag(vt::Vec2 from, vt::Vec2 by, int frames, int holdFrames);
    void escape();
    void note(std::string action);
    void queue(int delayFrames, vt::InputEvent e);
    vt::Vec2 randomPoint();
    int randomInt(int lo, int hiInclusive);
    double randomUnit();
    void writeReport();

    double seconds_ = 0.0;
    bool started_ = false;
    std::mt19937 random_{};
    double startTime_ = 0.0;
    std::uint64_t frame_ = 0;
    std::deque<Pending> events_;
    int nextActionIn_ = 30;

    // The way out, tried every so often.
    bool leaving_ = false;
    double nextWayOutAt_ = 0.0;
    double leavingSince_ = 0.0;
    int leavingPresses_ = 0;
    int waitFrames_ = 0;

    // Checks' memory.
    std::size_t errorsSeen_ = 0;
    long long ledgerSeen_ = 0;
    long long ledgerTickets_ = 0;
    long long ledgerLottery_ = 0;
    bool ledgerStarted_ = false;
    std::string counterShown_;
    double counterSince_ = 0.0;
    int storedTickets_ = -1;
    double storedSince_ = 0.0;
    std::set<std::string> pairsReported_;
    bool timeScaleReported_ = false;
    double stillSince_ = -1.0;
    bool stillReported_ = false;
    bool underWindowReported_ = false;

    // What the report tells.
    int taps_ = 0;
    int stuck_ = 0;
    int violationCount_ = 0;
    std::deque<std::string> actions_;
    nlohmann::json violations_ = nlohmann::json::array();
    std::vector<std::string> windowsSeen_;
    std::set<std::string> windowsSeenSet_;
    long long reportWindowsSeen_ = 0;
    std::string recording_;
    std::uint64_t lastReportFrame_ = 0;
};
