#include "app/bots/LaneBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "game/lane/LaneScreen.h"
#include "game/scenes/LaneLayout.h"

using namespace vt;

namespace {

constexpr int kNoviceFrames = 6;         // a quick flick of a tenth of a second
constexpr float kGapAfterLaunch = 0.45f;  // the ball refuses a new gesture for 0.3 s after a launch
constexpr float kDragStartAlong = 0.4f;   // metres up the lane where a drag starts, clear of the ball
constexpr float kMinDrag = 1.08f;         // a drag must cover more than a metre
constexpr int kHolePoints[9] = {0, 100, 100, 50, 40, 30, 20, 10, 0};

float frameSeconds() {
    const float dt = Time::unscaledDeltaTime();
    return dt > 0.0f ? dt : 1.0f / 60.0f;
}

}  // namespace

LaneBot::LaneBot(Plan plan, int level, bool expert) : plan_(plan), level_(level), expert_(expert), aim_(expert) {
    if (plan_ == Plan::Sweep) sweep_ = sweepGestures(expert_);
    // The hall sets the lane's mode before it loads the lane; with no hall in between, the bot does.
    GameController::ClassicMode = plan_ != Plan::Crazy;
    GameController::CrazyMode = plan_ == Plan::Crazy;
}

std::vector<LaneGesture> LaneBot::sweepGestures(bool expert) {
    std::vector<LaneGesture> out;
    if (expert) {
        for (float vx : {-0.5f, -0.3f, -0.15f, 0.0f, 0.15f, 0.3f, 0.5f}) {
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
    if (plan_ != Plan::Crazy) return;
    GameDate::crazyModeLevel = std::clamp(level_, 0, GameDate::crazyModeLevelCount - 1);
}

void LaneBot::pressTheHallsButton() {
    // In the hall: the lane's button, pressed where it is drawn once it can be pressed.
    standInForTheHall();
    doing_ = "pressing the hall's button";
    if (!finger_.empty() || pressedInHall_) return;
    const GameObject* button = GameObject::find(plan_ == Plan::Crazy ? "Hall_CrazyBtn" : "Hall_ClassicBtn");
    if (!button || !UI::isPressable(*button)) return;
    const Vec2 at = UI::screenPointOf(*button);
    finger_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, at.x, at.y));
    finger_.emplace_back(frame_ + 3, InputEvent::touch(InputEvent::Type::TouchUp, 0, at.x, at.y));
    pressedInHall_ = true;
    progress();
}

void LaneBot::beforeFrame() {
    ++frame_;
    feedDue();
    Engine& engine = Engine::current();
    if (engine.activeSceneName() == "Scene_Hall") {
        pressTheHallsButton();
        return;
    }
    if (engine.activeSceneName() != "Scene_Game") {
        standInForTheHall();
        doing_ = "waiting for the lane";
        if (frame_ == 1) progress();
        return;
    }
    pressedInHall_ = false;
    // The scheme the bot plays is the player's setting of the pause window; until that window exists
    // the bot sets it for this run only (nothing is stored).
    GameDate::isWakeOn = expert_;
    if (GameController* round = GameController::instance) play(*round);
}

void LaneBot::play(GameController& round) {
    learnFromLandings();
    if (!finger_.empty()) return;  // a gesture is under way
    if (plan_ == Plan::Sweep && sweepNext_ >= sweep_.size() && !finished_) {
        // Every launch made: done once the last balls have come down.
        const bool settled = std::all_of(round.AllVantrel.begin(), round.AllVantrel.end(), [](const Ref<GameObject>& b) {
            const auto* c = b ? b->getComponent<BallMoveController>() : nullptr;
            return !c || c->ballState == BallMoveController::BALL_STATE_HOLD ||
                   b->transform().position().y <= GameController::BALL_OUT_Y;
        });
        doing_ = "waiting for the last launches to land";
        if (settled) finishSweep();
        return;
    }
    switch (GameState::state) {
        case GameState::State::InGame: {
            roundCounted_ = false;
            GameObject* latest = round.Latest_vantrel.get();
            auto* ball = latest ? latest->getComponent<BallMoveController>() : nullptr;
            if (!ball || ball->ballState != BallMoveController::BALL_STATE_HOLD || round.VantrelCount <= 0) {
                doing_ = "watching the balls";
                return;
            }
            if (Time::timeAsDouble() - lastLaunchTime_ < kGapAfterLaunch) return;
            launch(round, *ball);
            return;
        }
        case GameState::State::GameOver:
            roundOver(round);
            return;
        default:
            doing_ = "waiting for the round";
            return;
    }
}

void LaneBot::roundOver(GameController& round) {
    if (!roundCounted_) {
        roundCounted_ = true;
        progress();
    }
    if (plan_ != Plan::Sweep) {
        doing_ = "round over";
        if (round.showFinalUI) finished_ = true;
        return;
    }
    // More launches to make: a new round. The lane screen's Retry button does this once the screen
    // exists; until then the sweep asks the round controller itself, as that button would.
    if (round.showFinalUI && !LaneScreen::instance()) {
        doing_ = "starting another round";
        round.Reset();
        progress();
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
                                                {"holes_reached", reached}});
}

void LaneBot::launch(GameController& round, BallMoveController& ball) {
    LaneGesture g;
    int target = 0;
    if (plan_ == Plan::Sweep) {
        if (sweepNext_ >= sweep_.size()) return;
        g = sweep_[sweepNext_++];
    } else {
        target = chooseTarget(round);
        g = aim_.best(target);
        g.expert = expert_;
    }
    if (g.expert) {
        strokeExpert(g);
    } else {
        strokeNovice(g);
    }
    pending_.push_back({Ref<GameObject>(&ball.gameObject()), target, g, false});
    lastLaunchTime_ = Time::timeAsDouble();
    ++launches_;
    doing_ = "launching at hole " + std::to_string(target);
    progress();
}

float LaneBot::value(const GameController& round, int hole) const {
    float v = static_cast<float>(kHolePoints[hole] * round.Scorebouns);
    const auto flashing = std::find(round.TwinkleIndexList.begin(), round.TwinkleIndexList.end(), hole);
    const bool crazy = plan_ == Plan::Crazy;
    const P_CrazyModeData* row = nullptr;
    if (crazy && PrototypeManagerCenter::instance && PrototypeManagerCenter::instance->_pCrazyModeManager) {
        row = PrototypeManagerCenter::instance->_pCrazyModeManager->GetItemByKeyForeach(GameDate::crazyModeLevel);
    }
    if (flashing != round.TwinkleIndexList.end()) {
        const auto at = static_cast<std::size_t>(flashing - round.TwinkleIndexList.begin());
        const TwinkleType type = at < round.TwinkleTypeList.size() ? round.TwinkleTypeList[at] : TwinkleType::ticket;
        // Another ball is worth the most: it is another go at everything else.
        v += type == TwinkleType::ball ? 200.0f : type == TwinkleType::bonus ? 160.0f : 120.0f;
        if (row) {
            if (type == TwinkleType::ball && row->GetTargetExtraBall() > round.extraBallCount) v += 400.0f;
            if (type == TwinkleType::bonus && row->GetTargetBonus() > round.Scorebouns) v += 400.0f;
            if (type == TwinkleType::ticket && row->GetTargetTickets() > round.ticketsCount) v += 400.0f;
        }
    }
    // A crazy combo target is broken by the low holes and misses.
    if (row && row->GetTargeCombo() > 0 && hole >= 6) v -= 150.0f;
    return v;
}

int LaneBot::chooseTarget(const GameController& round) const {
    int best = 7;
    float bestValue = -1e9f;
    for (int hole = 1; hole <= 7; ++hole) {
        const float expected = aim_.chance(hole) * value(round, hole);
        if (expected > bestValue) {
            bestValue = expected;
            best = hole;
        }
    }
    return best;
}

void LaneBot::strokeNovice(const LaneGesture& g) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float seconds = frameSeconds() * kNoviceFrames;
    // The ball measures the swipe on the reference screen.
    const float rise = g.vz * seconds / BallMoveController::PRESS_Z_SENSIVITY * h / 800.0f;
    const float side = g.vx * seconds / BallMoveController::PRESS_X_SENSIVITY * w / 480.0f;
    const Vec2 from{w * 0.5f, h * 0.15f};
    const std::uint64_t f0 = frame_ + 1;
    finger_.emplace_back(f0, InputEvent::touch(InputEvent::Type::TouchDown, 0, from.x, from.y));
    for (int i = 1; i <= kNoviceFrames; ++i) {
        const float t = static_cast<float>(i) / kNoviceFrames;
        const auto type = i == kNoviceFrames ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
        finger_.emplace_back(f0 + static_cast<std::uint64_t>(i), InputEvent::touch(type, 0, from.x + side * t, from.y + rise * t));
    }
}

void LaneBot::strokeExpert(const LaneGesture& g) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const float dt = frameSeconds();
    // The ball takes (drag / time) x 0.8 as the drag's speed and a quarter of its sideways part.
    const float zPerSecond = std::max(g.vz, 0.5f) / 0.8f;
    const int frames = std::max(2, static_cast<int>(std::ceil(kMinDrag / (zPerSecond * dt))));
    const float seconds = static_cast<float>(frames) * dt;
    const float dz = zPerSecond * seconds;
    const float dx = g.vx / 0.25f / 0.8f * seconds;
    const float cosPitch = std::cos(LaneLayout::kLanePitch * math::kDeg2Rad);
    const std::uint64_t f0 = frame_ + 1;
    for (int i = 0; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const Vec3 world = LaneLayout::lanePoint(dx * t, kDragStartAlong + dz * t / cosPitch);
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
    const nlohmann::json& launches = RunReport::document()["launches"];
    for (Launch& l : pending_) {
        if (l.learned) continue;
        const GameObject* ball = l.ball.get();
        const auto* controller = ball ? ball->getComponent<BallMoveController>() : nullptr;
        if (!controller || controller->launchRecord < 0 || controller->launchRecord >= static_cast<int>(launches.size())) continue;
        const nlohmann::json& record = launches[static_cast<std::size_t>(controller->launchRecord)];
        if (!record.contains("hole") || record["hole"].is_null()) continue;
        l.learned = true;
        if (l.target > 0) aim_.learn(l.target, l.gesture, record["hole"].get<int>());
        progress();
    }
    std::erase_if(pending_, [](const Launch& l) { return l.learned || !l.ball; });
}
