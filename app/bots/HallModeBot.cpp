#include "app/bots/HallModeBot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"

HallModeBot::HallModeBot(HallPilot::Goal goal, int level) : goal_(goal), level_(level), pilot_(goal, level) {}

void HallModeBot::progress() { lastProgress_ = vt::Time::unscaledTime(); }

std::string HallModeBot::status() const {
    if (modeBot_ && !modeOver_) return "the mode's bot: " + modeBot_->status();
    return doing_ + " (frame " + std::to_string(frame_) + ")";
}

std::string HallModeBot::modePlan() const {
    switch (goal_) {
        case HallPilot::Goal::Classic: return "classic";
        case HallPilot::Goal::Speedball: return "speedball";
        case HallPilot::Goal::Crazy: return "crazy:" + std::to_string(level_);
        case HallPilot::Goal::Bridge: return "bridge";
        // The helix bot plays the level the profile stands at, which is the one the hall started.
        case HallPilot::Goal::Helix: return "helix:" + std::to_string(GameDate::helixModeCurrentLevel);
    }
    return {};
}

std::string HallModeBot::modeScenePrefix() const {
    switch (goal_) {
        case HallPilot::Goal::Classic:
        case HallPilot::Goal::Speedball:
        case HallPilot::Goal::Crazy: return std::string(SceneNames::Game);  // "Scene_Game" and "Scene_Game_Pro"
        case HallPilot::Goal::Bridge: return std::string(SceneNames::RollerMode);
        case HallPilot::Goal::Helix: return std::string(SceneNames::Helix);
    }
    return {};
}

void HallModeBot::beforeFrame() {
    ++frame_;
    if (frame_ == 1) progress();
    finger_.feed(frame_);
    const std::string& scene = vt::Engine::current().activeSceneName();
    if (scene == SceneNames::Hall) {
        inHall();
    } else if (scene.starts_with(modeScenePrefix())) {
        inMode();
    } else {
        doing_ = "waiting for the hall";
    }
}

void HallModeBot::inHall() {
    if (modeStarted_ && !modeOver_) {
        modeOver_ = true;
        progress();
    }
    if (modeOver_) {
        // Back from the mode: done once the counter shows the stored total.
        const MainSceneUIController* hall = MainSceneUIController::instance;
        doing_ = "watching the hall's ticket counter";
        const bool counted = hall && !hall->flagTicketCountToUp && !hall->flagTicketCountToDown &&
                             static_cast<int>(hall->preToTalTicketsCount) == GameDate::totalTickets;
        if (!counted) {
            countedAt_ = -1.0;
        } else if (countedAt_ < 0.0) {
            countedAt_ = vt::Time::unscaledTime();
        } else if (vt::Time::unscaledTime() - countedAt_ >= kLingerSeconds) {
            // A moment in the hall once it has faded in, as a player looks at the new total.
            finished_ = true;
        }
        return;
    }
    if (finger_.busy()) return;
    HallGesture g;
    if (pilot_.next(g)) {
        finger_.stroke(g, frame_);
        pressedMode_ = true;
        progress();
    }
    doing_ = "in the hall: " + pilot_.status();
    // A mode this build lacks: the hall said so and stays; there is nothing more to do.
    const std::string wanted = goal_ == HallPilot::Goal::Bridge  ? std::string(SceneNames::RollerMode)
                               : goal_ == HallPilot::Goal::Helix ? std::string(SceneNames::Helix)
                                                                 : std::string();
    if (pressedMode_ && !wanted.empty() && !vt::Engine::current().hasScene(wanted) && !finger_.busy() &&
        HallPilot::settled()) {
        vt::Log::infof("Autoplay: %s is not in this build; the hall stayed", wanted.c_str());
        finished_ = true;
    }
}

void HallModeBot::inMode() {
    if (!modeStarted_) {
        modeStarted_ = true;
        progress();
        const std::string plan = modePlan();
        if (vt::BotRegistry::knows(plan)) {
            modeBot_ = vt::BotRegistry::create(plan);
        } else {
            vt::Log::infof("Autoplay: no bot plays \"%s\" yet; the mode was started from the hall", plan.c_str());
        }
    }
    if (!modeBot_) {
        finished_ = true;
        return;
    }
    if (modeOver_) return;
    modeBot_->beforeFrame();
    if (modeBot_->lastProgressTime() > lastProgress_) lastProgress_ = modeBot_->lastProgressTime();
    // A mode's bot that ends in its own scene (the round over, no way back to the hall) ends the plan.
    if (modeBot_->finished()) {
        doing_ = "the mode's bot is done";
        finished_ = true;
    }
}
