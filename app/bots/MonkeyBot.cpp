/*
 * Plays the game with random taps, drags and Escape presses while checking, frame by frame, that
 * its state stays consistent. Each call of beforeFrame runs the checks, feeds the input events
 * that are due, and chooses a new action only once the event queue is empty. From time to time it
 * stops playing at random and presses its way back to the hall, which tests that every screen can
 * be left. The checks compare the run's report, the stored totals, the windows on screen and the
 * time scale, and hand what they find to violation, which keeps it together with the latest
 * actions. All choices draw on one generator seeded from the run's seed.
 */
#include "app/bots/MonkeyBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/bots/HallBots.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "game/bridge/GameRollerModeManager.h"
#include "game/bridge/UIRollerModeManager.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameWindowState.h"
#include "game/helix/Helix_UIManager.h"
#include "game/hall/MainSceneUIController.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameSceneUIController.h"

using vt::GameObject;
using vt::InputEvent;
using vt::Vec2;

namespace {

using Type = InputEvent::Type;

// Shown over a screen but no window of their own: the press mask, the advert notice and banner slot,
// the rate dialog's backdrop, the bar over the running round, the loading display.
constexpr std::string_view kOverlays[] = {"GameWindow_Mask",   "GameWindow_Ad",      "GameWindow_AdUnit", "GameWindow_Black",
                                          "GameWindow_InGame", "GameWindow_Loading", "GameWindow_Snow"};

bool isOverlay(std::string_view name) {
    return std::find(std::begin(kOverlays), std::end(kOverlays), name) != std::end(kOverlays);
}

// Unscaled time, so the monkey's timers go on while the game is paused at time scale 0. With
// scaled time a stopped game would never reach kStillSeconds.
double now() { return vt::Time::unscaledTimeAsDouble(); }

// The object of the screen the active scene shows, whose windows are checked.
GameObject* screenRoot() {
    // The first screen that exists wins, and the result is null when none does, for instance
    // between scenes. Callers have to allow for that.
    if (MainSceneUIController::instance) return &MainSceneUIController::instance->gameObject();
    if (GameSceneUIController::instance) return &GameSceneUIController::instance->gameObject();
    if (UIRollerModeManager::instance) return &UIRollerModeManager::instance->gameObject();
    if (Helix_UIManager::instance) return &Helix_UIManager::instance->gameObject();
    return nullptr;
}

// The windows ("GameWindow_...") showing below `o`, the topmost of each branch.
void shownWindows(const GameObject& o, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const GameObject* c = o.child(i);
        if (!c || !c->activeSelf()) continue;
        // The search does not go below a window, whether it is listed or an overlay. A window
        // nested in another therefore never counts as a second one, and one placed under an
        // overlay is not seen.
        if (c->name().starts_with("GameWindow_")) {
            if (!isOverlay(c->name())) out.push_back(c->name());
            continue;
        }
        shownWindows(*c, out);
    }
}

// Unlike shownWindows this also finds overlays, which is why the loading display is looked up
// here. Without a screen the answer is false.
bool anyShown(std::string_view name) {
    GameObject* root = screenRoot();
    GameObject* w = root ? root->findChild(name) : nullptr;
    return w && w->activeInHierarchy();
}

// Skips a whole branch as soon as its top is inactive. Parents come before their children, so the
// order, and with it the button a given random number picks, follows the object tree.
void collectButtons(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    if (o.getComponent<vt::UIButton>()) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (GameObject* c = o.child(i)) collectButtons(*c, out);
    }
}

// Adds the nearest enclosing window, since names such as ExitBtn can occur in several: an ExitBtn
// below GameWindow_Pause reads "ExitBtn (GameWindow_Pause)".
std::string describe(const GameObject& o) {
    std::string s = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        if (p->name().starts_with("GameWindow_")) return s + " (" + p->name() + ")";
    }
    return s;
}

std::string point(Vec2 at) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f,%.0f", at.x, at.y);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- the frame

void MonkeyBot::beforeFrame() {
    vt::Engine& engine = vt::Engine::current();
    frame_ = engine.frameCount();
    if (!started_) {
        started_ = true;
        // Its own sequence from the run's seed: the same seed, the same monkey, and the game's own
        // draws are left as a replay (which has no monkey) makes them.
        random_.seed(engine.seed() ^ 0x6d6f6e6bu);
        startTime_ = now();
        // The first way out starts 20 to 60 seconds into the run; a draw of 0.5 gives 40.
        nextWayOutAt_ = startTime_ + 20.0 + 40.0 * randomUnit();
        // Errors logged before the monkey began are stepped over, so they are not blamed on its
        // actions.
        errorsSeen_ = vt::Log::errors().size();
    } else {
        check();
    }
    while (!events_.empty() && events_.front().frame <= frame_ + 1) {
        vt::Input::feed(events_.front().event);
        events_.pop_front();
    }
    if (events_.empty()) {
        // The countdown to the next action runs only while no events wait, so a gap is counted
        // from the end of the last gesture and a new action cannot cut into one still being fed.
        if (leaving_) {
            wayOut();
        } else if (--nextActionIn_ <= 0) {
            act();
        }
    }
    // Also counts from reports that violation wrote, since writeReport resets lastReportFrame_.
    if (frame_ - lastReportFrame_ >= 60) writeReport();
}

// False until the first frame has set startTime_, which the elapsed time is measured from.
bool MonkeyBot::finished() const { return started_ && now() - startTime_ >= seconds_; }

// Claims progress at every moment. Whether the game is stuck is judged by checkStandingStill and
// wayOut instead.
double MonkeyBot::lastProgressTime() const { return now(); }

std::string MonkeyBot::status() const {
    return std::to_string(taps_) + " taps, " + std::to_string(violationCount_) + " violations" +
           (leaving_ ? ", on its way out" : "");
}

// The count covers every violation, including those past kViolationsKept whose details were
// dropped. The message begins with "Monkey:", the mark by which checkErrors tells the monkey's own
// errors from the game's.
void MonkeyBot::runEnded() {
    writeReport();
    if (violationCount_ > 0) {
        vt::Log::errorf("Monkey: %d violations (%d stuck); the first: %s", violationCount_, stuck_,
                        violations_.empty() ? "" : violations_.front().dump().c_str());
    }
}

// ---------------------------------------------------------------- checks

void MonkeyBot::check() {
    checkErrors();
    checkLedger();
    checkTicketsShown();
    checkWindows();
    checkTimeScale();
    // Windows met, as the run's report lists them.
    for (const long long total = vt::RunReport::total("windows"); reportWindowsSeen_ < total; ++reportWindowsSeen_) {
        const nlohmann::json* w = vt::RunReport::entry("windows", reportWindowsSeen_);
        if (w && w->is_string() && windowsSeenSet_.insert(w->get<std::string>()).second) windowsSeen_.push_back(w->get<std::string>());
    }
}

void MonkeyBot::checkErrors() {
    const auto& errors = vt::Log::errors();
    for (; errorsSeen_ < errors.size(); ++errorsSeen_) {
        // Its own reports of what it found are no new finding.
        if (errors[errorsSeen_].starts_with("Monkey:")) continue;
        violation("error logged", errors[errorsSeen_]);
    }
}

void MonkeyBot::checkLedger() {
    const auto& doc = vt::RunReport::document();
    // Nothing is compared until the report holds the starting totals; without them every stored
    // ticket would look like a mismatch.
    if (!ledgerStarted_) {
        const auto start = doc.find("ledger_start");
        if (start == doc.end()) return;
        ledgerTickets_ = start->value("Vantrel_totalTickets", 0LL);
        ledgerLottery_ = start->value("Vantrel_totalLottery", 0LL);
        ledgerStarted_ = true;
    }
    // Replays the changes made since the last frame. Starting from 100 tickets, deltas of +30 and
    // -10 bring the sum to 120, and the store must then hold 120 too. An entry that cannot be read
    // adds nothing but still counts as seen.
    for (const long long total = vt::RunReport::total("ledger"); ledgerSeen_ < total; ++ledgerSeen_) {
        const nlohmann::json* e = vt::RunReport::entry("ledger", ledgerSeen_);
        if (!e || !e->is_object()) continue;
        const std::string key = e->value("key", std::string());
        const long long delta = e->value("delta", 0LL);
        if (key == "Vantrel_totalTickets") ledgerTickets_ += delta;
        if (key == "Vantrel_totalLottery") ledgerLottery_ += delta;
    }
    if (ledgerTickets_ != GameDate::totalTickets || ledgerLottery_ != GameDate::totalLottery) {
        violation("ledger", "the ledger adds up to " + std::to_string(ledgerTickets_) + " tickets and " +
                                std::to_string(ledgerLottery_) + " lottery tickets; the store holds " +
                                std::to_string(GameDate::totalTickets) + " and " + std::to_string(GameDate::totalLottery));
        // Counted once: from here on the ledger is read against the store as it now stands.
        ledgerTickets_ = GameDate::totalTickets;
        ledgerLottery_ = GameDate::totalLottery;
    }
}

void MonkeyBot::checkTicketsShown() {
    // The ticket counters a player reads: the hall's and the bridge's bar.
    std::string shown;
    // On any other screen, and in a hall that has sceneToload set, the text stays empty and
    // nothing is compared.
    if (MainSceneUIController* hall = MainSceneUIController::instance; hall && !hall->sceneToload) {
        shown = std::to_string(hall->shownTicketCount());
    } else if (UIRollerModeManager* bridge = UIRollerModeManager::instance; bridge && bridge->InGame_TicketInfo) {
        shown = bridge->InGame_TicketInfo->text();
    }
    const double t = now();
    // The counter and the store are timed separately, because a counter may still be catching up
    // after the total has changed. Only when both have been still for kCounterSettleSeconds does a
    // difference count.
    if (GameDate::totalTickets != storedTickets_) {
        storedTickets_ = GameDate::totalTickets;
        storedSince_ = t;
    }
    if (shown != counterShown_) {
        counterShown_ = shown;
        counterSince_ = t;
        return;
    }
    // Settled: neither the figure nor the stored total has moved for a while.
    if (shown.empty() || t - counterSince_ < kCounterSettleSeconds || t - storedSince_ < kCounterSettleSeconds) return;
    // Compared as text, so the counter has to show plain digits: a stored 1200 matches "1200" and
    // nothing else.
    if (shown != std::to_string(GameDate::totalTickets)) {
        violation("tickets shown", "the counter has shown " + shown + " for " + std::to_string(static_cast<int>(t - counterSince_)) +
                                       " s; " + std::to_string(GameDate::totalTickets) + " are stored");
        counterSince_ = t;  // once per settled wrong figure
    }
}

void MonkeyBot::checkWindows() {
    GameObject* root = screenRoot();
    if (!root) return;
    std::vector<std::string> shown;
    shownWindows(*root, shown);
    // Comes before the early return for fewer than two windows, because a stuck game is precisely
    // one that shows none.
    checkStandingStill(shown);
    const std::string& scene = vt::Engine::current().activeSceneName();
    auto isShown = [&](std::string_view name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    for (const auto& [window, opener] : kWindowOpeners) {
        // The insert stands last, so a key is stored only when the window really shows without its
        // opener; the same finding in the same scene is then not repeated.
        if (isShown(window) && !isShown(opener) && pairsReported_.insert(scene + ": " + window + " alone").second) {
            violation("lone window", std::string(window) + " shows without " + opener);
        }
    }
    if (shown.size() < 2) return;
    // Looks at each pair once: three windows A, B and C give A+B, A+C and B+C.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const std::string& a = shown[i];
            const std::string& b = shown[j];
            // A listed pair is allowed in either order, and "*" as its second name lets the first
            // window show with any other.
            const bool may = std::any_of(std::begin(kWindowPairs), std::end(kWindowPairs), [&](const auto& p) {
                const std::string_view first = p.first, second = p.second;
                return (a == first && (b == second || second == "*")) || (b == first && (a == second || second == "*"));
            });
            if (may) continue;
            // The names are sorted so that A with B and B with A give the same key, whichever
            // comes first in the tree.
            const std::string pair = std::min(a, b) + " + " + std::max(a, b);
            // Reported once per pair and visit to the scene.
            if (!pairsReported_.insert(scene + ": " + pair).second) continue;
            violation("two windows", pair + " show together");
        }
    }
}

void MonkeyBot::checkStandingStill(const std::vector<std::string>& shown) {
    const auto isShown = [&](std::string_view name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    // Is the game stopped, and does the screen offer a way on?
    bool stopped = false;
    bool pauseWindowRuns = false;
    // The bridge game keeps its own pause flag, so it is asked first; the lane and the tower use
    // GameState. A bridge game paused with a dialog pending does not count as stopped, since the
    // dialog is still to come. In the hall neither branch applies and the game never counts as
    // stopped.
    if (const GameRollerModeManager* rules = GameRollerModeManager::instance; rules && UIRollerModeManager::instance) {
        const UIRollerModeManager& screen = *UIRollerModeManager::instance;
        stopped = rules->_isPause && !screen.dialogPending();
        pauseWindowRuns = isShown("GameWindow_Pause") && !rules->_isPause;
    } else if (GameSceneUIController::instance || Helix_UIManager::instance) {
        stopped = GameState::state == GameState::State::Pause;
        pauseWindowRuns = isShown("GameWindow_Pause") && GameState::state != GameState::State::Pause;
    }
    // Reported once for each unbroken stretch; the flag clears as soon as the window closes or the
    // game really pauses.
    if (pauseWindowRuns) {
        if (!underWindowReported_) violation("running under a window", "the pause window shows over a game that runs on");
        underWindowReported_ = true;
    } else {
        underWindowReported_ = false;
    }
    const bool loading = anyShown("GameWindow_Loading");
    // Any listed window, or the loading display, is taken as a way on and restarts the timer.
    // Other overlays are not in the list, so a stopped game showing only the press mask still
    // counts as standing still.
    if (!stopped || !shown.empty() || loading) {
        stillSince_ = -1.0;
        stillReported_ = false;
        return;
    }
    const double t = now();
    // A negative value means the timer is not running; the first still frame starts it.
    if (stillSince_ < 0.0) stillSince_ = t;
    if (t - stillSince_ >= kStillSeconds && !stillReported_) {
        stillReported_ = true;
        violation("stuck", "the game has stood still for " + std::to_string(static_cast<int>(t - stillSince_)) +
                               " s with no window to go on with");
    }
}

void MonkeyBot::checkTimeScale() {
    const float scale = vt::Time::timeScale();
    // A scale of 0 is accepted only while GameState says Pause, and the slow-motion scale only
    // while the lane's screen exists. A scale of 0 left behind after the game resumed is therefore
    // reported, once, until an accepted scale returns.
    const bool paused = scale == 0.0f && GameState::state == GameState::State::Pause;
    const bool slowMotion = scale == BallMoveController::SLOW_TIME_SCALE && GameSceneUIController::instance;
    if (scale == 1.0f || paused || slowMotion) {
        timeScaleReported_ = false;
        return;
    }
    if (timeScaleReported_) return;
    timeScaleReported_ = true;
    violation("time scale", "the time scale is " + std::to_string(scale) + " with no pause or slow motion meant");
}

void MonkeyBot::violation(const std::string& checkName, const std::string& detail) {
    ++violationCount_;
    // Matches the exact name "stuck", which checkStandingStill and wayOut pass. Renaming the check
    // there without changing it here would leave the count at zero.
    if (checkName == "stuck") ++stuck_;
    // Past the limit a violation is only counted: no log line, no details, no new report. This
    // keeps a fault that recurs every frame from flooding the run.
    if (violations_.size() >= kViolationsKept) return;
    nlohmann::json v = {{"frame", frame_},
                        {"seconds", now() - startTime_},
                        {"scene", vt::Engine::current().activeSceneName()},
                        {"check", checkName},
                        {"detail", detail},
                        {"last_actions", nlohmann::json(std::vector<std::string>(actions_.begin(), actions_.end()))}};
    if (!recording_.empty()) v["recording"] = recording_;
    // A warning and not an error, because checkErrors reads the error list and the monkey's
    // findings should not feed back into it.
    vt::Log::warningf("Monkey: frame %llu, %s: %s", static_cast<unsigned long long>(frame_), checkName.c_str(), detail.c_str());
    violations_.push_back(std::move(v));
    writeReport();
}

// ---------------------------------------------------------------- play

void MonkeyBot::act() {
    nextActionIn_ = randomInt(2, 24);
    // Tested only when a new action is due, so a gesture is always finished before the way out
    // begins.
    if (now() >= nextWayOutAt_) {
        leaving_ = true;
        leavingSince_ = now();
        leavingPresses_ = 0;
        // Lets wayOut make its first press without the usual wait.
        waitFrames_ = 0;
        note("way out to the hall");
        return;
    }
    const std::vector<GameObject*> buttons = pressableButtons();
    // One draw shares out the actions: 42 in 100 a single tap, 12 a double tap, 10 two buttons, 12
    // a tap anywhere, 12 a drag, 5 Escape and 7 a rest. A button action with nothing to press just
    // lets the turn pass.
    const int roll = randomInt(0, 99);
    auto anyButton = [&]() -> GameObject* { return buttons.empty() ? nullptr : buttons[static_cast<std::size_t>(randomInt(0, static_cast<int>(buttons.size()) - 1))]; };
    if (roll < 42) {
        if (GameObject* b = anyButton()) tapButton(b, 0, 0);
    } else if (roll < 54) {
        // The same button twice within a frame or two.
        if (GameObject* b = anyButton()) {
            tapButton(b, 0, 0);
            // Uses a second finger because the first may still be down: it lifts after 1 to 3
            // frames, and this touch starts after 1 to 3 as well.
            tapButton(b, 1, randomInt(1, 3));
        }
    } else if (roll < 64) {
        // Two buttons at once.
        GameObject* a = anyButton();
        // Drawn independently, so both fingers may land on the same button.
        GameObject* b = anyButton();
        if (a) tapButton(a, 0, 0);
        if (b) tapButton(b, 1, randomInt(0, 2));
    } else if (roll < 76) {
        tapAt(randomPoint(), 0, 0, "tap");
    } else if (roll < 88) {
        // A drag or a hold: launches a lane ball, turns the tower, lays a bridge, scrolls a list.
        const Vec2 from = randomPoint();
        // Only the start is sure to lie on the screen; the drag may run past its edge.
        const Vec2 by{static_cast<float>(randomInt(-200, 200)), static_cast<float>(randomInt(-150, 450))};
        drag(from, by, randomInt(3, 20), randomInt(0, 80));
    } else if (roll < 93) {
        escape();
    } else {
        nextActionIn_ = randomInt(30, 180);  // a moment's rest
    }
}

// The scene's name alone is not enough: the hall must also have no sceneToload set and be on its
// own Hall page, not another one in the same scene.
bool MonkeyBot::atHall() const {
    const MainSceneUIController* hall = MainSceneUIController::instance;
    return vt::Engine::current().activeSceneName() == "Scene_Hall" && hall && !hall->sceneToload &&
           MainSceneUIController::currentScene == GameWindowState::Hall;
}

// Runs once a frame while leaving_ is set and no events wait, and makes at most one press per
// call.
void MonkeyBot::wayOut() {
    if (atHall()) {
        leaving_ = false;
        nextWayOutAt_ = now() + 20.0 + 60.0 * randomUnit();
        note("back in the hall after " + std::to_string(leavingPresses_) + " presses");
        return;
    }
    const double spent = now() - leavingSince_;
    // Either limit ends the attempt. The monkey then goes back to random play and tries again
    // after 30 seconds, so one dead end does not use up the rest of the run.
    if (spent > kWayOutSeconds || leavingPresses_ > kWayOutPresses) {
        violation("stuck", "the way out did not reach the hall in " + std::to_string(leavingPresses_) + " presses and " +
                               std::to_string(static_cast<int>(spent)) + " s");
        leaving_ = false;
        nextWayOutAt_ = now() + 30.0;
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // Set before the loading test, so a loading screen is looked at again only after 18 to 40
    // frames and costs no press.
    waitFrames_ = randomInt(18, 40);
    if (anyShown("GameWindow_Loading")) return;  // on its way
    // The names are in order of preference: with a CancelBtn and an ExitBtn both pressable,
    // CancelBtn is tapped.
    if (GameObject* b = pressableNamed({"CancelBtn", "ExitBtn", "BackBtn", "ToSmallBtn"})) {
        ++leavingPresses_;
        tapButton(b, 0, 0);
        return;
    }
    // Nothing to press: the back key, or wait for the round to end on its own (a lane ball rolls
    // out, a fall is decided).
    ++leavingPresses_;
    escape();
}

std::vector<GameObject*> MonkeyBot::pressableButtons() const {
    std::vector<GameObject*> all;
    for (vt::UIRoot* root : vt::UI::system().roots()) {
        if (root) collectButtons(root->gameObject(), all);
    }
    // Being active is not enough: the UI system must also agree that the button can be pressed
    // now.
    std::vector<GameObject*> pressable;
    for (GameObject* b : all) {
        if (b->activeInHierarchy() && vt::UI::isPressable(*b)) pressable.push_back(b);
    }
    return pressable;
}

GameObject* MonkeyBot::pressableNamed(std::initializer_list<const char*> names) const {
    const std::vector<GameObject*> buttons = pressableButtons();
    // Names form the outer loop, so the caller's order decides and not the order of the buttons on
    // screen.
    for (const char* name : names) {
        for (GameObject* b : buttons) {
            if (b->name() == name) return b;
        }
    }
    return nullptr;
}

void MonkeyBot::tapAt(Vec2 at, int finger, int delayFrames, const std::string& what) {
    queue(delayFrames, InputEvent::touch(Type::TouchDown, finger, at.x, at.y));
    queue(delayFrames + randomInt(1, 3), InputEvent::touch(Type::TouchUp, finger, at.x, at.y));
    ++taps_;
    note(what + " at " + point(at) + (delayFrames ? " (" + std::to_string(delayFrames) + " frames later)" : ""));
}

// The position is read now and only the point is queued. If the button moves or disappears before
// the touch is fed, the tap still lands at the old point, and no pointer to the button is kept.
void MonkeyBot::tapButton(GameObject* button, int finger, int delayFrames) {
    tapAt(vt::UI::screenPointOf(*button), finger, delayFrames, "tap " + describe(*button));
}

void MonkeyBot::drag(Vec2 from, Vec2 by, int frames, int holdFrames) {
    queue(0, InputEvent::touch(Type::TouchDown, 0, from.x, from.y));
    // Repeats the same position to keep the finger still. With holdFrames 10 and frames 4, the
    // hold takes delays 1 to 10, the movement 11 to 14 and the release 15.
    for (int i = 1; i <= holdFrames; ++i) queue(i, InputEvent::touch(Type::TouchMove, 0, from.x, from.y));
    for (int i = 1; i <= frames; ++i) {
        // Equal steps that end exactly on the target: by (0, 200) in 4 frames moves 50 at a time.
        const Vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(frames));
        queue(holdFrames + i, InputEvent::touch(Type::TouchMove, 0, at.x, at.y));
    }
    const Vec2 end = from + by;
    queue(holdFrames + frames + 1, InputEvent::touch(Type::TouchUp, 0, end.x, end.y));
    ++taps_;
    note("drag from " + point(from) + " by " + point(by) + (holdFrames ? " after holding " + std::to_string(holdFrames) + " frames" : ""));
}

void MonkeyBot::escape() {
    queue(0, InputEvent::key(Type::KeyDown, vt::Key::Escape));
    queue(1, InputEvent::key(Type::KeyUp, vt::Key::Escape));
    note("Escape");
}

// Keeps just the latest kActionsKept actions, which each violation copies as the steps that led up
// to it.
void MonkeyBot::note(std::string action) {
    actions_.push_back("frame " + std::to_string(frame_) + ": " + std::move(action));
    while (actions_.size() > kActionsKept) actions_.pop_front();
}

void MonkeyBot::queue(int delayFrames, InputEvent e) {
    // At the earliest the frame after this one, as this frame's events have already been fed.
    // Gestures of two fingers are queued one after the other but overlap in time, so an event may
    // belong before others already waiting.
    const std::uint64_t at = frame_ + 1 + static_cast<std::uint64_t>(std::max(0, delayFrames));
    // Kept in frame order (a stable insert after events of the same frame).
    auto it = std::upper_bound(events_.begin(), events_.end(), at, [](std::uint64_t f, const Pending& p) { return f < p.frame; });
    events_.insert(it, Pending{at, e});
}

// A 480-pixel width gives 0 to 479. The lower bound of 1 keeps the range valid if the screen
// reports no size, and the point is then 0,0.
Vec2 MonkeyBot::randomPoint() {
    return {static_cast<float>(randomInt(0, std::max(1, vt::Screen::width()) - 1)),
            static_cast<float>(randomInt(0, std::max(1, vt::Screen::height()) - 1))};
}

int MonkeyBot::randomInt(int lo, int hiInclusive) {
    // The standard distribution requires lo <= hi, so an empty or reversed range returns lo and
    // draws nothing from the generator.
    if (hiInclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiInclusive)(random_);
}

// From 0 up to but not including 1. The standard leaves the distributions' algorithms to each
// library, so a seed repeats its sequence only with the same standard library.
double MonkeyBot::randomUnit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

// ---------------------------------------------------------------- the report

void MonkeyBot::writeReport() {
    lastReportFrame_ = frame_;
    std::vector<std::string> scenes;
    // Scenes entered again are listed once, in the order of their first visit.
    for (const std::string& s : vt::Engine::current().scenesEntered()) {
        if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
    }
    vt::RunReport::set("monkey", {{"taps", taps_},
                                  {"scenes", scenes},
                                  {"windows_seen", windowsSeen_},
                                  {"violations", violations_},
                                  {"stuck", stuck_}});
}
