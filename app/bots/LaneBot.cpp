#include "app/bots/LaneBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/lane/GameSceneUIController.h"
#include "game/scenes/LaneLayout.h"
#include "game/scenes/ProLaneLayout.h"

using namespace vt;

namespace {

constexpr int kNoviceFrames = 6;         // a quick flick of a tenth of a second
constexpr float kGapAfterLaunch = 0.45f;  // the ball refuses a new gesture for 0.3 s after a launch
constexpr float kDragStartAlong = 0.4f;   // metres up the lane where a drag starts, clear of the ball
constexpr float kMinDrag = 1.08f;         // a drag must cover more than a metre
constexpr double kReadSeconds = 1.0;     // a window is looked at this long before a press
constexpr double kReadHintSeconds = 2.0;  // the first-play hint, before the first launch
constexpr double kVideoPatience = 20.0;  // a video that never pays is given up after this
constexpr double kWatchSeconds = 6.0;    // the longest a player waits for the last ball to end
// A flashing hole a player lands in less often than this is a long shot: better to hit an easier
// flashing hole and so draw three new ones.
constexpr float kLongShot = 0.3f;
// A crazy level passed, in the bots' own units (a hole's points count as their part of the score
// still asked); what another ball is worth, as a part of an unmet target; what drawing new flashing
// holes is worth when the needed one is a long shot; the points a ball makes on average.
constexpr float kPassWorth = 1000.0f;
constexpr float kAnotherGo = 0.4f;
constexpr float kRedraw = 0.35f;
constexpr float kPointsPerBall = 35.0f;
constexpr int kHolePoints[9] = {0, 100, 100, 50, 40, 30, 20, 10, 0};

float frameSeconds() {
    const float dt = Time::unscaledDeltaTime();
    return dt > 0.0f ? dt : 1.0f / 60.0f;
}

}  // namespace

LaneBot::LaneBot(Plan plan, int count, bool expert, bool human)
    : plan_(plan),
      count_(count),
      expert_(expert),
      human_(human),
      // The hand draws from a stream of its own, seeded by one draw of the game's, so however many
      // swipes it scatters the game's sequence moves on by that one draw only.
      hand_(human ? Random::next() : 0u),
      gapAfterLaunch_(kGapAfterLaunch),
      sweepMoments_(plan == Plan::Sweep ? Random::next() : 0u),
      aim_(expert, false, human),
      // crazy:N chooses level N in the hall's chooser; crazy-run the profile's current level.
      hall_(plan == Plan::Crazy || plan == Plan::CrazyRun ? HallPilot::Goal::Crazy
            : plan == Plan::Speedball                    ? HallPilot::Goal::Speedball
                                                         : HallPilot::Goal::Classic,
            plan == Plan::Crazy ? count : HallPilot::kCurrentLevel) {
    if (plan_ == Plan::Sweep) sweep_ = sweepGestures(expert_);
    // The hall sets the lane's mode before it loads the lane; with no hall in between, the bot does.
    GameController::ClassicMode = !crazyPlan();
    GameController::CrazyMode = crazyPlan();
    GameController::SpeedballMode = plan_ == Plan::Speedball;
}

std::vector<LaneGesture> LaneBot::sweepGestures(bool expert, bool pro) {
    std::vector<LaneGesture> out;
    if (expert) {
        for (float vx : {-0.5f, -0.3f, -0.15f, 0.0f, 0.15f, 0.3f, 0.5f}) {
            if (pro) {
                for (float vz : {2.0f, 3.0f}) out.push_back({true, vx, vz});
            }
            for (float vz : {4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 23.0f}) {
                out.push_back({true, vx, vz});
            }
        }
    } else {
        for (float vx : {-120.0f, -90.0f, -75.0f, -60.0f, -40.0f, -25.0f, 0.0f, 25.0f, 40.0f, 60.0f, 75.0f, 90.0f, 120.0f}) {
            for (float vz = 150.0f; vz <= 950.0f; vz += 50.0f) out.push_back({false, vx, vz});
        }
    }
    return out;
}

std::string LaneBot::status() const {
    std::string text = doing_ + " (" + std::to_string(launches_) + " launches, frame " + std::to_string(frame_) + ")";
    // Where the balls still in play are, when one never comes down.
    if (const GameController* round = GameController::instance) {
        for (const auto& b : round->AllVantrel) {
            const auto* c = b ? b->getComponent<BallMoveController>() : nullptr;
            if (!c || c->ballState == BallMoveController::BALL_STATE_HOLD) continue;
            const Vec3 p = b->transform().position();
            if (p.y <= GameController::BALL_OUT_Y) continue;
            char at[96];
            std::snprintf(at, sizeof at, "; %s at (%.2f, %.2f, %.2f)", b->name().c_str(), p.x, p.y, p.z);
            text += at;
        }
    }
    return text;
}

void LaneBot::progress() { lastProgress_ = Time::unscaledTime(); }

void LaneBot::standInForTheHall() {
    // crazy:N plays level N; crazy-run starts wherever the player's profile stands.
    if (plan_ != Plan::Crazy) return;
    GameDate::crazyModeLevel = std::clamp(count_, 0, GameDate::crazyModeLevelCount - 1);
}

void LaneBot::pressTheHallsButton() {
    // In the hall: the lane's button (and for a crazy level, the level in the chooser), pressed where
    // it is drawn once it can be pressed.
    if (!finger_.empty()) return;
    HallGesture g;
    const bool pressing = hall_.next(g);
    doing_ = "in the hall: " + hall_.status();
    if (!pressing) return;
    const std::uint64_t f0 = frame_ + 1;
    finger_.emplace_back(f0, InputEvent::touch(InputEvent::Type::TouchDown, 0, g.from.x, g.from.y));
    for (int i = 1; i < g.frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(g.frames);
        const Vec2 at = g.from + (g.to - g.from) * t;
        finger_.emplace_back(f0 + static_cast<std::uint64_t>(i), InputEvent::touch(InputEvent::Type::TouchMove, 0, at.x, at.y));
    }
    finger_.emplace_back(f0 + static_cast<std::uint64_t>(g.frames),
                         InputEvent::touch(InputEvent::Type::TouchUp, 0, g.to.x, g.to.y));
    progress();
}

void LaneBot::beforeFrame() {
    ++frame_;
    feedDue();
    Engine& engine = Engine::current();
    const std::string& scene = engine.activeSceneName();
    if (scene == "Scene_Hall") {
        if (playedLane_) {
            // Back in the hall: the plan is done once the hall has faded in, as the player sees it.
            doing_ = "back in the hall";
            if (!SceneFadeIn::instance || SceneFadeIn::instance->alpha <= 0.0f) finished_ = true;
            return;
        }
        pressTheHallsButton();
        return;
    }
    if (scene != "Scene_Game" && scene != "Scene_Game_Pro") {
        standInForTheHall();
        doing_ = "waiting for the lane";
        if (frame_ == 1) progress();
        return;
    }
    if (!playedLane_) progress();
    playedLane_ = true;
    if (!laneKnown_) {
        // The Pro lane plays differently: the bot aims (and sweeps) by what was measured there.
        laneKnown_ = true;
        pro_ = scene == "Scene_Game_Pro";
        aim_ = LaneAim(expert_, pro_, human_);
        if (plan_ == Plan::Sweep && sweepNext_ == 0) sweep_ = sweepGestures(expert_, pro_);
    }
    pressedInHall_ = false;
    // The scheme the bot plays: the one it was told, until the pause-settings plan has chosen one
    // in the pause window (this run only; nothing is stored).
    if (plan_ != Plan::PauseSettings || pauseStep_ == 0) GameDate::isWakeOn = expert_;
    if (GameController* round = GameController::instance) play(*round);
}

void LaneBot::play(GameController& round) {
    learnFromLandings();
    checkAttempt();
    if (!finger_.empty() || frame_ < waitUntil_ || leaving_ || finished_) return;
    GameSceneUIController* screen = GameSceneUIController::instance;
    if (nextLevelTo_ >= 0) {
        if (screen && screen->taskLevel == nextLevelTo_ && !screen->flag_ShowPassLevel) {
            finished_ = true;
            doing_ = "the next level has started";
        }
        return;
    }
    if (plan_ == Plan::Sweep && sweepNext_ >= sweep_.size()) {
        // Every launch made: done once the last balls have come down.
        const bool settled = std::all_of(round.AllVantrel.begin(), round.AllVantrel.end(), [](const Ref<GameObject>& b) {
            const auto* c = b ? b->getComponent<BallMoveController>() : nullptr;
            return !c || c->ballState == BallMoveController::BALL_STATE_HOLD ||
                   b->transform().position().y <= GameController::BALL_OUT_Y;
        });
        doing_ = "waiting for the last launches to land";
        if (settled && !attempt_.active) finishSweep();
        return;
    }
    const bool tutorial = screen && screen->GameWindow_Tutorial && screen->GameWindow_Tutorial->activeInHierarchy();
    if (tutorial && !tutorialShown_) tutorialSince_ = Time::unscaledTimeAsDouble();
    tutorialShown_ = tutorial;
    if (screen && screen->inGameWindowState != seenWindow_) {
        seenWindow_ = screen->inGameWindowState;
        seenSince_ = Time::unscaledTimeAsDouble();
    }
    if (screen && screen->inGameWindowState != InGameWindowState::Null &&
        screen->inGameWindowState != InGameWindowState::Tutorial) {
        // A player reads a window before pressing on it.
        if (Time::unscaledTimeAsDouble() - seenSince_ < kReadSeconds) return;
        if (screen->inGameWindowState == InGameWindowState::Pause) {
            pauseSettings(*screen);
        } else {
            roundEnd(*screen);
        }
        return;
    }
    switch (GameState::state) {
        case GameState::State::InGame: {
            if (plan_ == Plan::PauseSettings && screen && !pausePressed_ && launches_ >= 3 && !attempt_.active) {
                // Mid-round: the pause button, where it is drawn.
                if (tap("LaneScreen", "PauseBtn")) {
                    pausePressed_ = true;
                    doing_ = "pausing";
                    progress();
                }
                return;
            }
            GameObject* latest = round.Latest_vantrel.get();
            auto* ball = latest ? latest->getComponent<BallMoveController>() : nullptr;
            if (!ball || ball->ballState != BallMoveController::BALL_STATE_HOLD || round.VantrelCount <= 0) {
                doing_ = "watching the balls";
                return;
            }
            // The first-play hint is read before the first launch.
            if (Time::unscaledTimeAsDouble() - tutorialSince_ < kReadHintSeconds) return;
            // The ball takes no gesture while the last ball runs slowly, nor just after a launch.
            if (Time::timeScale() != 1.0f || attempt_.active) return;
            if (Time::timeAsDouble() - lastLaunchTime_ < gapAfterLaunch_) return;
            // On a crazy level a player watches the last ball end before aiming the next: where it
            // ends changes what the level still asks and which holes flash.
            if (crazyPlan() && Time::timeAsDouble() - lastLaunchTime_ < kWatchSeconds &&
                (!pending_.empty() || round.TwinkleIndexList.empty())) {
                doing_ = "watching the last ball";
                return;
            }
            launch(round, *ball);
            return;
        }
        case GameState::State::GameOver:
            if (!screen) roundOverWithoutScreen(round);
            doing_ = "round over";
            return;
        default:
            doing_ = "waiting for the round";
            return;
    }
}

void LaneBot::roundOverWithoutScreen(GameController& round) {
    // A lane built without its screen: the round controller's end is the end of the plan.
    if (!round.showFinalUI) return;
    if (plan_ == Plan::Sweep) {
        round.Reset();
        progress();
        return;
    }
    finished_ = true;
}

// ---------------------------------------------------------------- the screen

bool LaneBot::tap(const char* window, const char* button) {
    if (!finger_.empty()) return false;
    const GameSceneUIController* screen = GameSceneUIController::instance;
    if (!screen) return false;
    const GameObject* root = &screen->gameObject();
    const GameObject* parent = root->name() == window ? root : GameUtility::FindDeepChild(root, window);
    const GameObject* target = parent ? GameUtility::FindDeepChild(parent, button) : nullptr;
    if (!target || !target->activeInHierarchy() || !UI::isPressable(*target)) return false;
    const Vec2 at = UI::screenPointOf(*target);
    finger_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, at.x, at.y));
    finger_.emplace_back(frame_ + 3, InputEvent::touch(InputEvent::Type::TouchUp, 0, at.x, at.y));
    waitUntil_ = frame_ + 12;
    return true;
}

bool LaneBot::dragSlider(const char* slider, float value) {
    if (!finger_.empty()) return false;
    const GameSceneUIController* screen = GameSceneUIController::instance;
    const GameObject* bar = screen ? GameUtility::FindDeepChild(&screen->gameObject(), slider) : nullptr;
    const GameObject* thumb = bar ? GameUtility::FindDeepChild(bar, "Thumb") : nullptr;
    const auto* track = bar ? bar->getComponent<UISprite>() : nullptr;
    const auto* root = bar ? bar->getComponentInParent<UIRoot>() : nullptr;
    if (!thumb || !track || !root || !UI::isPressable(*bar)) return false;
    // From the thumb to the place of the value along the bar, as a finger drags it.
    const Vec2 from = UI::screenPointOf(*thumb);
    const Vec2 centre = UI::screenPointOf(*bar);
    const float half = track->width() * 0.5f * root->pixelsPerUnit();
    const Vec2 to{centre.x - half + 2.0f * half * value, from.y};
    constexpr int kSteps = 8;
    finger_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, from.x, from.y));
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const auto type = i == kSteps ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
        finger_.emplace_back(frame_ + 1 + static_cast<std::uint64_t>(i),
                             InputEvent::touch(type, 0, from.x + (to.x - from.x) * t, from.y));
    }
    waitUntil_ = frame_ + kSteps + 12;
    return true;
}

void LaneBot::roundEnd(GameSceneUIController& screen) {
    switch (screen.inGameWindowState) {
        case InGameWindowState::RateDialoge:
            doing_ = "answering the rate dialog";
            if (tap("GameWindow_RateDialoge", "CancelBtn")) progress();
            return;
        case InGameWindowState::GameOver:
            onWindow(screen, false);
            return;
        case InGameWindowState::PassLevel:
            onWindow(screen, true);
            return;
        default:
            return;
    }
}

void LaneBot::onWindow(GameSceneUIController& screen, bool passLevel) {
    const char* window = passLevel ? "GameWindow_PassLevel" : "GameWindow_GameOver";
    const GameObject* shown = GameUtility::FindDeepChild(&screen.gameObject(), window);
    if (plan_ == Plan::ClassicDouble && !doublePressed_) {
        doing_ = "doubling the reward";
        if (tap(window, "DoubleBtn")) {
            doublePressed_ = true;
            doublePressedAt_ = Time::unscaledTimeAsDouble();
            progress();
            RunReport::set("double_pressed", true);
            return;
        }
    }
    // The window's buttons appear once the count is done (and any doubling has been counted too).
    const GameObject* exit = shown ? GameUtility::FindDeepChild(shown, "ExitBtn") : nullptr;
    // After Double: the notice, the video and the second count, as the player watches them.
    if (screen.beginNumChangeHandleDouble) doubleCounted_ = true;
    const bool videoPending = plan_ == Plan::ClassicDouble && doublePressedAt_ > 0.0 && !doubleCounted_ &&
                              Time::unscaledTimeAsDouble() - doublePressedAt_ < kVideoPatience;
    if (!exit || !exit->activeInHierarchy() || !UI::isPressable(*exit) || screen.beginNumChangeHandleDouble || videoPending) {
        doing_ = "waiting for the ticket count";
        return;
    }
    if (plan_ == Plan::ClassicDouble && !doublePressed_) {
        Log::error("Autoplay classic:double: no video was offered on the window");
        doublePressed_ = true;
    }
    std::string press = "ExitBtn";
    const int level = screen.taskLevel;
    switch (plan_) {
        case Plan::ClassicRetry:
            if (retries_ == 0) press = "RetryBtn";
            break;
        case Plan::Crazy:
            if (passLevel) press = "NextLevelBtn";
            break;
        case Plan::CrazyRun:
            if (passLevel) {
                // The last pass goes on to the next level too, which becomes the current one.
                press = "NextLevelBtn";
            } else if (tries_[level] + 1 < 3) {
                press = "RetryBtn";
            } else {
                Log::errorf("Autoplay crazy-run: level %d failed three times; leaving", level);
            }
            break;
        case Plan::Sweep:
            press = "RetryBtn";
            break;
        default:
            break;
    }
    // Next Level is not offered on the last level: leave instead.
    if (!tap(window, press.c_str())) {
        if (press != "NextLevelBtn" || !tap(window, "ExitBtn")) return;
        press = "ExitBtn";
    }
    progress();
    doing_ = "pressed " + press;
    if (passLevel) ++levelsPassed_;
    if (!passLevel && crazyPlan()) ++tries_[level];
    if (press == "RetryBtn") ++retries_;
    if (press == "ExitBtn") leaving_ = true;
    const bool lastPass = plan_ == Plan::CrazyRun && passLevel && levelsPassed_ >= count_;
    if ((plan_ == Plan::Crazy || lastPass) && press == "NextLevelBtn") {
        nextLevelTo_ = level + 1;  // done once that level has started
    }
    if (plan_ == Plan::CrazyRun) RunReport::set("crazy_run", nlohmann::json{{"passed", levelsPassed_}, {"goal", count_}});
}

void LaneBot::pauseSettings(GameSceneUIController&) {
    if (plan_ != Plan::PauseSettings) {
        tap("GameWindow_Pause", "ResumeBtn");
        return;
    }
    doing_ = "changing the settings";
    const char* const kToggles[] = {"GravityBtn", "VibrateBtn", "TrailBtn"};
    switch (pauseStep_) {
        case 0: {
            // What a player sees and hears while paused.
            const AudioController* audio = AudioController::instance;
            const vt::AudioSource* music = audio ? audio->source(AudioName::bg) : nullptr;
            RunReport::set("paused", nlohmann::json{{"time_scale", Time::timeScale()},
                                                    {"music_muted", music && music->mute},
                                                    {"game_state", static_cast<int>(GameState::state)}});
            ++pauseStep_;
            progress();
            return;
        }
        case 1:
            if (dragSlider("SoundScorllBar", 0.2f)) ++pauseStep_;
            return;
        case 2:
            if (dragSlider("MusicScorllBar", 0.85f)) ++pauseStep_;
            return;
        case 3:
            if (dragSlider("ForceScorllBar", 0.9f)) ++pauseStep_;
            return;
        case 4:
        case 5:
        case 6:
            if (tap("GameWindow_Pause", kToggles[pauseStep_ - 4])) ++pauseStep_;
            return;
        case 7:
            // The scheme: whichever of the two is offered.
            if (tap("GameWindow_Pause", GameDate::isWakeOn ? "NoviceModeBtn" : "ExpertModeBtn")) ++pauseStep_;
            return;
        case 8:
            if (expert_ != GameDate::isWakeOn) {
                // The other scheme's launches: swipes and drags are measured apart.
                expert_ = GameDate::isWakeOn;
                aim_ = LaneAim(expert_, pro_, human_);
            }
            RunReport::set("settings_chosen", nlohmann::json{{"sound", GameDate::soundValue},
                                                             {"music", GameDate::musicValue},
                                                             {"sensitivity", GameDate::sensitivity},
                                                             {"gravity", GameDate::isGravityOn},
                                                             {"vibration", GameDate::isVibrationOn},
                                                             {"trail", GameDate::isTrailOn},
                                                             {"expert", GameDate::isWakeOn}});
            if (tap("GameWindow_Pause", "ResumeBtn")) {
                ++pauseStep_;
                progress();
            }
            return;
        default:
            tap("GameWindow_Pause", "ResumeBtn");
            return;
    }
}

void LaneBot::finishSweep() {
    finished_ = true;
    doing_ = "sweep done";
    nlohmann::json reached = nlohmann::json::array();
    bool seen[9] = {};
    for (const auto& l : RunReport::document()["launches"]) {
        if (l.contains("hole") && l["hole"].is_number_integer()) {
            const int h = l["hole"].get<int>();
            if (h >= 1 && h <= 8) seen[h] = true;
        }
    }
    for (int h = 1; h <= 8; ++h) {
        if (seen[h]) reached.push_back(h);
    }
    RunReport::set("lane_sweep", nlohmann::json{{"scheme", expert_ ? "expert" : "novice"},
                                                {"gestures", sweep_.size()},
                                                {"launched_nothing", refused_},
                                                {"holes_reached", reached}});
}

void LaneBot::launch(GameController& round, BallMoveController& ball) {
    LaneGesture g;
    int target = 0;
    if (plan_ == Plan::Sweep) {
        if (sweepNext_ >= sweep_.size()) return;
        g = sweep_[sweepNext_];
    } else {
        const LaneAim::Choice choice = aim_.best(worth(round));
        target = choice.hole;
        g = choice.gesture;
        g.expert = expert_;
    }
    // What the finger does: the intended launch, or a person's try at it. The aim learns from what
    // was intended.
    const LaneGesture made = human_ ? hand_.swipe(g) : g;
    const float touchOffset = human_ ? hand_.touchDownOffset(made.expert) : 0.0f;
    if (made.expert) {
        strokeExpert(made, touchOffset);
    } else {
        strokeNovice(made, human_ ? hand_.strokeFrames() : kNoviceFrames, touchOffset);
    }
    gapAfterLaunch_ = kGapAfterLaunch + (human_ ? hand_.pauseSeconds() : 0.0f) +
                      (plan_ == Plan::Sweep ? sweepMoments_.range(0.0f, 0.1f) : 0.0f);
    attempt_ = Attempt{Ref<GameObject>(&ball.gameObject()), target, g, finger_.empty() ? frame_ : finger_.back().first, true};
    doing_ = "launching at hole " + std::to_string(target);
}

void LaneBot::checkAttempt() {
    if (!attempt_.active || frame_ < attempt_.doneFrame) return;
    const GameObject* ball = attempt_.ball.get();
    const auto* controller = ball ? ball->getComponent<BallMoveController>() : nullptr;
    const bool launched = controller && controller->ballState != BallMoveController::BALL_STATE_HOLD;
    if (launched) {
        attempt_.active = false;
        // The report says which hole each ball was meant for.
        if (nlohmann::json* record = RunReport::entry("launches", controller->launchRecord)) {
            if (attempt_.target > 0) (*record)["aimed"] = attempt_.target;
            // A hand's launch (and a sweep's) says what it meant, beside what the ball measured.
            if (human_ || plan_ == Plan::Sweep) (*record)["intended"] = {attempt_.gesture.vx, attempt_.gesture.vz};
        }
        pending_.push_back({attempt_.ball, attempt_.target, attempt_.gesture, false});
        lastLaunchTime_ = Time::timeAsDouble();
        ++launches_;
        if (plan_ == Plan::Sweep) ++sweepNext_;
        progress();
        return;
    }
    // Give the ball a few frames to take the release.
    if (frame_ < attempt_.doneFrame + 4) return;
    attempt_.active = false;
    ++refused_;
    // Learnt from, and no progress: a bot that only makes refused gestures is stuck.
    if (attempt_.target > 0) aim_.launchedNothing(attempt_.gesture);
    Log::infof("Autoplay: a %s gesture (%.2f, %.2f) for hole %d launched nothing", attempt_.gesture.expert ? "drag" : "swipe",
               static_cast<double>(attempt_.gesture.vx), static_cast<double>(attempt_.gesture.vz), attempt_.target);
    if (plan_ == Plan::Sweep) {
        RunReport::append("sweep_refused", nlohmann::json{{"vx", attempt_.gesture.vx}, {"vz", attempt_.gesture.vz}});
        ++sweepNext_;  // reported; the sweep goes on with the next
    }
}

const Task* LaneBot::crazyTargets() const {
    // The level's targets, as its task panel shows them.
    const GameSceneUIController* screen = GameSceneUIController::instance;
    return crazyPlan() && screen ? &screen->currentTaskData : nullptr;
}

float LaneBot::value(const GameController& round, int hole) const {
    const auto flashing = std::find(round.TwinkleIndexList.begin(), round.TwinkleIndexList.end(), hole);
    const bool twinkle = flashing != round.TwinkleIndexList.end();
    TwinkleType kind = TwinkleType::ticket;
    if (twinkle) {
        const auto at = static_cast<std::size_t>(flashing - round.TwinkleIndexList.begin());
        if (at < round.TwinkleTypeList.size()) kind = round.TwinkleTypeList[at];
    }
    const Task* task = crazyTargets();
    if (!task) {
        // Points, and the flashing holes' rewards: another ball is worth the most, as it is another
        // go at everything else.
        float v = static_cast<float>(kHolePoints[hole] * round.Scorebouns);
        if (twinkle) v += kind == TwinkleType::ball ? 200.0f : kind == TwinkleType::bonus ? 160.0f : 120.0f;
        return v;
    }
    return crazyValue(round, *task, hole, twinkle, kind);
}

float LaneBot::crazyValue(const GameController& round, const Task& task, int hole, bool twinkle, TwinkleType kind) const {
    // A crazy level is passed or not: passing is what counts, shared among the targets still unmet,
    // so the last one missing is worth the most.
    const GameSceneUIController* screen = GameSceneUIController::instance;
    const int scoreLeft = task.TargetScore == -1 ? 0 : std::max(task.TargetScore - round.Score_Current, 0);
    const int bonusLeft = task.TargetBonus == -1 ? 0 : std::max(task.TargetBonus - round.Scorebouns, 0);
    const int ticketsLeft = task.TargetTickets == -1 ? 0 : std::max(task.TargetTickets - round.ticketsCount, 0);
    const int ballsLeft = task.TargetExtraBall == -1 ? 0 : std::max(task.TargetExtraBall - round.extraBallCount, 0);
    const bool comboLeft = task.TargetCombo != -1 && screen && !screen->whetherComboIsAchieve;
    const int unmet = (scoreLeft > 0) + (bonusLeft > 0) + (ticketsLeft > 0) + (ballsLeft > 0) + comboLeft;
    const float share = kPassWorth / static_cast<float>(std::max(unmet, 1));

    // Points: their part of the score still asked (a little for the best score once it is met).
    const int multiplier = round.Scorebouns + (twinkle && kind == TwinkleType::bonus ? 1 : 0);
    const float points = static_cast<float>(kHolePoints[hole] * multiplier);
    float v = scoreLeft > 0 ? share * std::min(points / static_cast<float>(scoreLeft), 1.0f) : points * 0.1f;
    if (twinkle) {
        float reward = 0.0f;
        switch (kind) {
            case TwinkleType::ticket:
                if (ticketsLeft > 0) reward = share / static_cast<float>(ticketsLeft);
                break;
            case TwinkleType::ball:
                // Another ball is another go at everything still to do.
                reward = ballsLeft > 0 ? share / static_cast<float>(ballsLeft) : (unmet > 0 ? kAnotherGo * share : 0.0f);
                break;
            case TwinkleType::bonus:
                if (bonusLeft > 0) {
                    reward = share / static_cast<float>(bonusLeft);
                } else if (scoreLeft > 0) {
                    // Every later ball pays more.
                    const float later = static_cast<float>(std::max(round.VantrelCount - 1, 0)) * kPointsPerBall;
                    reward = share * std::min(later / static_cast<float>(scoreLeft), 1.0f) * 0.5f;
                }
                break;
        }
        v += reward > 0.0f ? reward : redrawWorth(round, task, share);
    }
    // A combo still to make: the scoring holes carry it on, the low holes and a miss undo it.
    if (comboLeft) {
        const float step = share / static_cast<float>(std::max(task.TargetCombo, 1));
        v += hole <= 5 ? step : -step * static_cast<float>(round.comboCount) - 0.5f * step;
    }
    return v;
}

bool LaneBot::needed(const GameController& round, const Task& task, TwinkleType kind) {
    switch (kind) {
        case TwinkleType::ticket: return task.TargetTickets > round.ticketsCount;
        case TwinkleType::ball: return task.TargetExtraBall > round.extraBallCount;
        case TwinkleType::bonus: return task.TargetBonus > round.Scorebouns;
    }
    return false;
}

float LaneBot::redrawWorth(const GameController& round, const Task& task, float share) const {
    // Any flashing hole hit draws three new ones: worth a good part of a target while what the level
    // needs flashes on a hole this player seldom lands in, little otherwise.
    for (std::size_t i = 0; i < round.TwinkleIndexList.size() && i < round.TwinkleTypeList.size(); ++i) {
        if (needed(round, task, round.TwinkleTypeList[i]) && aim_.chance(round.TwinkleIndexList[i]) < kLongShot) {
            return kRedraw * share;
        }
    }
    return 0.02f * share;
}

LaneAim::PerHole LaneBot::worth(const GameController& round) const {
    LaneAim::PerHole w{};
    for (int hole = 1; hole <= 8; ++hole) w[static_cast<std::size_t>(hole)] = value(round, hole);
    // A launch whose end is not known is counted as one that drops to the 10.
    w[0] = w[7];
    return w;
}

void LaneBot::strokeNovice(const LaneGesture& g, int frames, float touchOffset) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float seconds = frameSeconds() * static_cast<float>(frames);
    // The ball measures the swipe on the reference screen.
    const float rise = g.vz * seconds / BallMoveController::PRESS_Z_SENSIVITY * h / 800.0f;
    const float side = g.vx * seconds / BallMoveController::PRESS_X_SENSIVITY * w / 480.0f;
    const Vec2 from{w * 0.5f + touchOffset * w / 480.0f, h * 0.15f};
    const std::uint64_t f0 = frame_ + 1;
    finger_.emplace_back(f0, InputEvent::touch(InputEvent::Type::TouchDown, 0, from.x, from.y));
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const auto type = i == frames ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
        finger_.emplace_back(f0 + static_cast<std::uint64_t>(i), InputEvent::touch(type, 0, from.x + side * t, from.y + rise * t));
    }
}

void LaneBot::strokeExpert(const LaneGesture& g, float touchOffset) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const float dt = frameSeconds();
    // The ball takes (drag / time) x 0.8 as the drag's speed and a quarter of its sideways part.
    const float zPerSecond = std::max(g.vz, 0.5f) / 0.8f;
    const int frames = std::max(2, static_cast<int>(std::ceil(kMinDrag / (zPerSecond * dt))));
    const float seconds = static_cast<float>(frames) * dt;
    const float dz = zPerSecond * seconds;
    const float dx = g.vx / 0.25f / 0.8f * seconds;
    // The drag is traced on the lane the bot is playing.
    const bool pro = Engine::current().activeSceneName() == "Scene_Game_Pro";
    const float pitch = pro ? ProLaneLayout::kLanePitch : LaneLayout::kLanePitch;
    const float cosPitch = std::cos(pitch * math::kDeg2Rad);
    const std::uint64_t f0 = frame_ + 1;
    for (int i = 0; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float across = touchOffset + dx * t, along = kDragStartAlong + dz * t / cosPitch;
        const Vec3 world = pro ? ProLaneLayout::lanePoint(across, along) : LaneLayout::lanePoint(across, along);
        const Vec3 screen = camera->worldToScreenPoint(world);
        const auto type = i == 0 ? InputEvent::Type::TouchDown : i == frames ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
        finger_.emplace_back(f0 + static_cast<std::uint64_t>(i), InputEvent::touch(type, 0, screen.x, screen.y));
    }
}

void LaneBot::feedDue() {
    while (!finger_.empty() && finger_.front().first <= frame_) {
        Input::feed(finger_.front().second);
        finger_.pop_front();
    }
}

void LaneBot::learnFromLandings() {
    for (Launch& l : pending_) {
        if (l.learned) continue;
        const GameObject* ball = l.ball.get();
        const auto* controller = ball ? ball->getComponent<BallMoveController>() : nullptr;
        const nlohmann::json* record = controller ? RunReport::entry("launches", controller->launchRecord) : nullptr;
        if (!record || !record->contains("hole") || (*record)["hole"].is_null()) continue;
        l.learned = true;
        if (l.target > 0) aim_.learn(l.gesture, (*record)["hole"].get<int>());
        progress();
    }
    std::erase_if(pending_, [](const Launch& l) { return l.learned || !l.ball; });
}
