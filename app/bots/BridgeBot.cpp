#include "app/bots/BridgeBot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "game/bridge/BoxItem.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"

using namespace vt;

namespace {

constexpr int kCostTickets = 200;
constexpr int kStillFramesToPress = 3;
constexpr int kStalledFramesToRelease = 4;
constexpr float kAimSpread = 0.05f;
constexpr float kAimLimit = 0.09f;

bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// Where a screen point lies on the horizontal plane at `height`, as the eye reads depth from the
// picture.
bool onPlane(const Camera& camera, Vec3 screen, float height, Vec3& out) {
    const Ray ray = camera.screenPointToRay(Vec2{screen.x, screen.y});
    if (std::abs(ray.direction.y) < 1e-5f) return false;
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return false;
    out = ray.pointAt(t);
    return true;
}

Vec3 seen(const Camera& camera, Vec3 world, float height) {
    Vec3 out = world;
    onPlane(camera, camera.worldToScreenPoint(world), height, out);
    return out;
}

}  // namespace

BridgeBot::BridgeBot(Plan plan)
    : plan_(plan),
      // The hand draws from a stream of its own, seeded by one draw of the game's (none for the other
      // plans), so the game's own sequence moves on by that one draw only.
      hand_(plan == Plan::Human ? Random::next() : 0u) {}

float BridgeBot::frameSeconds() const {
    const float dt = Time::unscaledDeltaTime();
    return dt > 0.0f ? dt : 1.0f / 60.0f;
}

std::string BridgeBot::status() const {
    return doing_ + " (" + std::to_string(boxesPassed_) + " boxes, " + std::to_string(missesMade_) + " misses, frame " +
           std::to_string(frame_) + ")";
}

void BridgeBot::progress() { lastProgress_ = Time::unscaledTime(); }

void BridgeBot::feedDue() {
    while (!finger_.empty() && finger_.front().first <= frame_) {
        Input::feed(finger_.front().second);
        finger_.pop_front();
    }
}

void BridgeBot::touch(InputEvent::Type type) {
    // A spot on the field clear of every control.
    const Vec2 at{static_cast<float>(Screen::width()) * 0.42f, static_cast<float>(Screen::height()) * 0.5f};
    // Now, so the rules see it in the frame about to run.
    Input::feed(InputEvent::touch(type, 0, at.x, at.y));
}

bool BridgeBot::press(const GameObject* window, const char* buttonName) {
    if (!shown(window) || !reader_.hasRead(*window) || !finger_.empty()) return false;
    const GameObject* button = GameUtility::FindDeepChild(window, buttonName);
    if (!shown(button) || !UI::isPressable(*button)) return false;
    const Vec2 at = UI::screenPointOf(*button);
    finger_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 1, at.x, at.y));
    finger_.emplace_back(frame_ + 3, InputEvent::touch(InputEvent::Type::TouchUp, 1, at.x, at.y));
    doing_ = std::string("pressing ") + buttonName;
    progress();
    return true;
}

void BridgeBot::beforeFrame() {
    ++frame_;
    if (frame_ == 1) progress();
    feedDue();
    const std::string& scene = Engine::current().activeSceneName();
    if (scene == "Scene_Hall") {
        // Back in the hall after leaving the game: the plan is done once the hall has faded in.
        if (exiting_ && (!SceneFadeIn::instance || SceneFadeIn::instance->alpha <= 0.0f)) finished_ = true;
        doing_ = "waiting in the hall for the bridge scene";
        return;
    }
    if (scene != "Scene_RollerMode") return;
    if (exiting_) {
        doing_ = "leaving for the hall";
        return;
    }
    if (answerWindows()) return;
    play();
    snapshots();
}

void BridgeBot::snapshots() {
    // With a screenshot folder, the moments a player would show a friend: a bridge half grown, and
    // the first grade pop-up.
    Renderer& renderer = Renderer::instance();
    if (renderer.screenshotDir().empty()) return;
    if (!shotHolding_ && step_ == Step::Holding && boxesPassed_ >= 2 && target_ > 0.0f && stretch_ * barHeight_ > target_ * 0.6f) {
        shotHolding_ = renderer.screenshotToDir("bridge_growing");
    }
    const GameObject* grade = GameObject::find("ScoreGetLevelInfo");
    if (!shotGrade_ && boxesPassed_ >= 1 && shown(grade) && grade->transform().localScale().x > 0.99f) {
        shotGrade_ = renderer.screenshotToDir("grade_popup");
    }
}

// ---- windows ----

bool BridgeBot::answerWindows() {
    const GameObject* rate = GameObject::find("GameWindow_RateDialoge");
    if (shown(rate)) {
        press(rate, "CancelBtn");
        return true;
    }
    const GameObject* shop = GameObject::find("GameWindow_Consume");
    if (shown(shop)) {
        press(shop, "BackBtn");
        return true;
    }
    const GameObject* over = GameObject::find("GameWindow_GameOver");
    if (shown(over)) {
        if (press(over, "ExitBtn")) exiting_ = true;
        return true;
    }
    const GameObject* dialog = GameObject::find("GameWindow_Dialoge");
    if (shown(dialog)) {
        // Wait until the card has slid in and settled where it is read.
        const GameObject* card = dialog->findChild("Container");
        if (card && std::abs(card->transform().localPosition().x) > 0.5f) return true;
        const bool revive = plan_ == Plan::Human    ? false
                            : plan_ == Plan::Sloppy ? revivesTaken_ == 0 && missesMade_ == 1
                                                    : boxesPassed_ < kGoodBoxes && GameDate::totalTickets >= kCostTickets;
        if (revive && GameDate::totalTickets >= kCostTickets) {
            if (press(dialog, "CostBtn")) {
                revivesTaken_ += 1;
                step_ = Step::Waiting;
            }
        } else {
            press(dialog, "BackBtn");
        }
        return true;
    }
    // Any other window over the game (pause, help, an advert) is not the bot's to close.
    for (const char* name : {"GameWindow_Pause", "GameWindow_Tutorial", "GameWindow_Ad"}) {
        if (shown(GameObject::find(name))) {
            doing_ = std::string("waiting behind ") + name;
            return true;
        }
    }
    return false;
}

// ---- looking ----

bool BridgeBot::lookAtThePath() {
    const Camera* camera = Camera::main();
    // The ball of the game on screen (not one a long-lived pool keeps for another mode).
    const Scene& scene = Engine::current().activeScene();
    GameObject* ball = scene.findRoot("Ball");
    if (!shown(ball)) ball = scene.findRoot("BallPro");
    const GameObject* pool = GameObject::find("BoxPool");
    if (!camera || !shown(ball) || !pool) return false;
    const Vec3 ballScreen = camera->worldToScreenPoint(ball->transform().position());
    ballOnScreen_ = Vec2{ballScreen.x, ballScreen.y};

    // The box under the ball: the one whose mark is drawn nearest it; the next: the nearest mark
    // drawn above that one.
    GameObject* current = nullptr;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < pool->childCount(); ++i) {
        GameObject* box = pool->child(i);
        const GameObject* mark = shown(box) ? box->findChild("Container/TopCenterFlag") : nullptr;
        if (!mark) continue;
        const Vec3 s = camera->worldToScreenPoint(mark->transform().position());
        const float d = glm::length(Vec2{s.x, s.y} - ballOnScreen_);
        if (d < nearest) {
            nearest = d;
            current = box;
        }
    }
    if (!current) return false;
    const Vec3 currentMark = camera->worldToScreenPoint(current->findChild("Container/TopCenterFlag")->transform().position());
    GameObject* next = nullptr;
    float above = 1e9f;
    for (std::size_t i = 0; i < pool->childCount(); ++i) {
        GameObject* box = pool->child(i);
        const GameObject* mark = shown(box) && box != current ? box->findChild("Container/TopCenterFlag") : nullptr;
        if (!mark) continue;
        const Vec3 s = camera->worldToScreenPoint(mark->transform().position());
        if (s.y > currentMark.y + 1.0f && s.y - currentMark.y < above) {
            above = s.y - currentMark.y;
            next = box;
        }
    }
    currentBox_ = current;
    nextBox_ = next;
    const GameObject* bar = current->findChild("Container/Bridge");
    if (!next || !shown(bar)) {
        barUpright_ = false;
        return next != nullptr;
    }
    // The bar as drawn: its foot, its far end, and the height of the boxes' tops it stands on.
    const Vec3 foot = bar->transform().position();
    const Vec3 tip = bar->transform().transformPoint(Vec3{0.0f, 0.0f, 1.0f});
    barFoot_ = foot;
    barUpright_ = tip.y - foot.y > 0.5f * glm::length(tip - foot);
    barHeight_ = glm::length(tip - foot);
    const Vec3 markAt = seen(*camera, next->findChild("Container/TopCenterFlag")->transform().position(), foot.y);
    target_ = glm::length(Vec2{markAt.x - foot.x, markAt.z - foot.z});
    if (!barUpright_ && !measuredLaidBar_ && releasedHeight_ > 0.0f) {
        // Once it lies flat, how long did the bar come out compared with how tall it stood?
        const float laid = glm::length(Vec2{tip.x - foot.x, tip.z - foot.z});
        if (std::abs(tip.y - foot.y) < 0.01f && laid > 0.05f) {
            stretch_ = 0.5f * stretch_ + 0.5f * (laid / releasedHeight_);
            measuredLaidBar_ = true;
        }
    }
    return true;
}

// What the step asked, as the player saw it, for whoever measures the mode: the pass window (the
// next box's length along the path and the 0.05 a short bridge is let off), how long the growing
// bridge takes to cross it, whether the box slid, and how far from the box's mark the bridge was let go.
void BridgeBot::recordStep(float growth) const {
    const GameObject* next = nextBox_.get();
    const auto* box = next ? next->getComponent<BoxItem>() : nullptr;
    if (!box || growth <= 1e-6f) return;
    const Vec3 top = box->GetTopScale();
    const float window = (box->GetDirInfo() == BoxCenterFlagDirection::RightDirection ? top.z : top.x) + 0.05f;
    const float rate = stretch_ * growth / frameSeconds();
    RunReport::document()["bridge_steps"].push_back({{"box", boxesPassed_ + 1},
                                                     {"window", window},
                                                     {"timing", window / rate},
                                                     {"sliding", box->_isMove},
                                                     {"off", stretch_ * barHeight_ - target_}});
}

bool BridgeBot::wantsToMiss() const {
    if (plan_ == Plan::Human) return false;
    if (plan_ == Plan::Good) return boxesPassed_ >= kGoodBoxes;
    if (missesMade_ == 0) return boxesPassed_ >= kSloppyFirstMiss;
    if (missesMade_ == 1) return boxesPassed_ >= kSloppyFirstMiss + kSloppySecondMiss;
    return false;
}

// ---- playing ----

void BridgeBot::play() {
    if (!lookAtThePath()) {
        doing_ = "looking for the boxes";
        return;
    }
    if (plan_ == Plan::Human) {
        targetsSeen_.push_back(target_);
        while (targetsSeen_.size() > 60) targetsSeen_.pop_front();
    }
    switch (step_) {
        case Step::Waiting: {
            // Ready when the ball has come to rest and a fresh bar stands on its box.
            const bool ready = barUpright_ && barHeight_ < 0.05f && finger_.empty();
            stillFrames_ = ready ? stillFrames_ + 1 : 0;
            if (plan_ == Plan::Human && stillFrames_ == 1) {
                pauseFrames_ = static_cast<int>(std::lround(hand_.pauseSeconds() / frameSeconds()));
            }
            if (stillFrames_ < kStillFramesToPress + (plan_ == Plan::Human ? pauseFrames_ : 0)) {
                doing_ = "waiting for the next bridge";
                return;
            }
            if (plan_ == Plan::Human) {
                aimOffset_ = hand_.lengthError();
                releaseOffset_ = hand_.releaseOffsetSeconds();
                lagFrames_ = static_cast<int>(std::lround(hand_.reactionSeconds() / frameSeconds()));
            } else {
                std::normal_distribution<float> spread(0.0f, kAimSpread);
                aimOffset_ = std::clamp(spread(aimNoise_), -kAimLimit, kAimLimit);
            }
            touch(InputEvent::Type::TouchDown);
            pressedOn_ = currentBox_;
            step_ = Step::Holding;
            lastHeight_ = barHeight_;
            stalledFrames_ = 0;
            stillFrames_ = 0;
            doing_ = "holding";
            progress();
            return;
        }
        case Step::Holding: {
            const float growth = barHeight_ - lastHeight_;
            lastHeight_ = barHeight_;
            stalledFrames_ = growth <= 1e-6f ? stalledFrames_ + 1 : 0;
            const float now = stretch_ * barHeight_;
            const float afterNext = stretch_ * (barHeight_ + std::max(growth, 0.0f));
            bool release = false;
            if (wantsToMiss()) {
                release = barHeight_ > 0.05f;  // far too short
            } else {
                float aim = target_ + aimOffset_;
                if (plan_ == Plan::Human) {
                    // Where the box was a reaction time ago (the same place for a box that stands still),
                    // and the release early or late by the hand's timing: the bar grows on meanwhile.
                    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(lagFrames_), targetsSeen_.size() - 1);
                    aim = targetsSeen_[targetsSeen_.size() - 1 - back] + aimOffset_ +
                          stretch_ * std::max(growth, 0.0f) / frameSeconds() * releaseOffset_;
                }
                // Let go on the frame that ends nearest the aim, or when the bar will grow no more.
                const bool growing = growth > 1e-6f;
                release = (growing && std::abs(now - aim) <= std::abs(afterNext - aim)) ||
                          (barHeight_ > 0.05f && stalledFrames_ >= kStalledFramesToRelease);
            }
            if (!release) return;
            if (wantsToMiss()) missesMade_ += 1;
            recordStep(growth);
            releasedHeight_ = barHeight_;
            measuredLaidBar_ = false;
            touch(InputEvent::Type::TouchUp);
            step_ = Step::Rolling;
            doing_ = "watching the ball roll";
            progress();
            return;
        }
        case Step::Rolling: {
            // The step is over when a fresh bar stands again: on the next box after a pass, on the
            // same box after a revive.
            if (barUpright_ && barHeight_ < 0.05f) {
                if (currentBox_ != pressedOn_) {
                    boxesPassed_ += 1;
                    targetsSeen_.clear();
                    progress();
                }
                step_ = Step::Waiting;
            }
            return;
        }
    }
}
