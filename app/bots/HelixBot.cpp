#include "app/bots/HelixBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/helix/Helix_Item.h"
#include "game/scenes/HelixLayout.h"

using namespace vt;
using helix::HelixLevelAnalysis;
using Ring = HelixLevelAnalysis::Ring;

namespace {

constexpr float kStep = 0.02f;            // the physics step the ball moves by
constexpr float kHorizon = 4.0f;          // seconds looked ahead
constexpr float kTurnPerStep = 0.06f;     // the tower's easing over one step (3 per second at 60 frames)
constexpr float kGravity = 9.81f;
constexpr float kMargin = 0.6f;           // degrees kept clear on each side of the ball
constexpr int kPlanEvery = 4;             // frames between plans
constexpr float kMaxTurn = 170.0f;
constexpr float kPatienceSeconds = 6.0f;  // on one floor, before trying what a quick player would not        // a drag turns at most this far (the screen is 200 degrees wide)

float wrap180(float degrees) { return std::fmod(std::fmod(degrees + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f; }

float ringTop() { return HelixLayout::kRingThickness * 0.5f; }

// Whether a set cell has its middle within the arc [centre - half, centre + half] (a cell is set when
// its middle lies on what it stands for).
bool overlaps(const Ring& ring, float centre, float half) {
    const float cell = HelixLevelAnalysis::kCellDeg;
    const int first = static_cast<int>(std::ceil((centre - half) / cell - 0.5f));
    const int last = static_cast<int>(std::floor((centre + half) / cell - 0.5f));
    const int n = HelixLevelAnalysis::kCells;
    for (int i = first; i <= last; ++i) {
        if (ring[static_cast<std::size_t>(((i % n) + n) % n)]) return true;
    }
    return false;
}

// The last change of window or scene has faded in, as the player sees it.
bool fadedIn() { return !SceneFadeIn::instance || SceneFadeIn::instance->alpha <= 0.0f; }

}  // namespace

HelixBot::HelixBot(Plan plan, int count, bool human)
    : plan_(plan),
      count_(count),
      human_(human),
      // The thumb draws from a stream of its own, seeded by one draw of the game's, so however many
      // drags it scatters the game's sequence moves on by that one draw only (and not at all for the
      // exact bot).
      hand_(human ? Random::next() : 0u),
      level_(plan == Plan::Level ? std::clamp(count, 1, GameDate::helixModeLevelCount) : 1) {}

std::uint64_t HelixBot::reactionFrames() {
    const float dt = Time::unscaledDeltaTime();
    return static_cast<std::uint64_t>(std::lround(hand_.reactionSeconds() / (dt > 0.0f ? dt : 1.0f / 60.0f)));
}

std::string HelixBot::status() const {
    char text[160];
    std::snprintf(text, sizeof text, "%s (level %d, frame %llu, ball at %.2f, tower at %.1f)", doing_.c_str(), level_,
                  static_cast<unsigned long long>(frame_), ballY_, drawnYaw_);
    return text;
}

void HelixBot::progress() { lastProgress_ = Time::unscaledTime(); }

void HelixBot::feedDue() {
    while (!finger_.empty() && finger_.front().first <= frame_) {
        Input::feed(finger_.front().second);
        finger_.pop_front();
    }
}

bool HelixBot::press(const char* window, const char* button) {
    const GameObject* w = GameObject::find(window);
    const GameObject* b = w ? GameUtility::FindDeepChild(w, button) : nullptr;
    if (!b || !b->activeInHierarchy() || !reader_.hasRead(*w) || !UI::isPressable(*b)) return false;
    const Vec2 at = UI::screenPointOf(*b);
    finger_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, at.x, at.y));
    finger_.emplace_back(frame_ + 3, InputEvent::touch(InputEvent::Type::TouchUp, 0, at.x, at.y));
    progress();
    return true;
}

void HelixBot::beforeFrame() {
    ++frame_;
    if (frame_ == 1) progress();
    feedDue();
    const std::string& scene = Engine::current().activeSceneName();
    if (scene == "Scene_Hall") {
        doing_ = "pressing the hall's Helix button";
        if (pressed_) {
            // Back in the hall after Exit: the plan is done once the hall has faded in.
            if (roundsEnded_ > 0 && fadedIn()) finished_ = true;
            return;
        }
        if (plan_ == Plan::Level) GameDate::helixModeCurrentLevel = level_;
        if (finger_.empty() && press("GameWindow_Hall", "HelixModeBtn")) pressed_ = true;
        return;
    }
    if (scene != "Scene_Helix") {
        // The hall would have set the level; with no hall in between, the bot does (nothing is stored).
        // A run plays on from the profile's own level.
        if (plan_ == Plan::Level) GameDate::helixModeCurrentLevel = level_;
        doing_ = "waiting for the tower";
        return;
    }
    pressed_ = false;
    read();
    if (!finger_.empty()) return;
    switch (GameState::state) {
        case GameState::State::InGame:
            if (roundEnded_ && (plan_ == Plan::Level || passed_ >= count_)) {
                // A new round after Next Level: the plan is done once it has faded in, so a run's last
                // picture shows the new tower and not its fade.
                if (fadedIn()) finished_ = true;
                return;
            }
            if (roundEnded_) {
                // The run goes on: a retry of the level or the next one.
                roundEnded_ = false;
                floorsPassedSeen_ = 0;
                floorSince_ = 0;
                dragPending_ = false;
                stillUntil_ = 0;
            }
            if (plan_ == Plan::Run) level_ = GameDate::helixModeCurrentLevel;
            play();
            return;
        case GameState::State::GameOver:
        case GameState::State::PassLevel:
            roundOver();
            return;
        default:
            doing_ = "waiting for the round";
            return;
    }
}

void HelixBot::read() {
    if (!tower_ || !ball_) {
        tower_ = GameObject::find("HelixRoot");
        ball_ = GameObject::find("HelixBall");
        lofts_.fill({});
    }
    const GameObject* tower = tower_.get();
    const GameObject* ball = ball_.get();
    if (!tower || !ball) return;
    // The tower's turn, followed frame to frame.
    const float yaw = tower->transform().eulerAngles().y;
    if (!tracking_ || GameState::state != GameState::State::InGame) {
        unwrapped_ = yaw;
        target_ = yaw;
        tracking_ = true;
        lowestSeen_.fill(1e9f);
    } else {
        unwrapped_ += wrap180(yaw - drawnYaw_);
    }
    drawnYaw_ = yaw;

    const Vec3 at = ball->transform().position();
    ballY_ = at.y;
    if (const auto* body = ball->getComponent<Rigidbody>()) {
        ballV_ = body->velocity().y;
        ballDrag_ = body->drag;
    }
    if (const auto* sphere = ball->getComponent<SphereCollider>()) {
        const float orbit = std::max(0.2f, std::hypot(at.x, at.z));
        ballHalfArc_ = std::asin(std::min(1.0f, sphere->radius / orbit)) * math::kRad2Deg + kMargin;
    }
    ballAngle_ = std::atan2(at.x, at.z) * math::kRad2Deg;

    // Where each floor is and whether anything stands on it; what stands there is read when planning.
    floors_.resize(HelixLayout::kFloors);
    for (int k = 0; k < HelixLayout::kFloors; ++k) {
        auto& ref = lofts_[static_cast<std::size_t>(k)];
        if (!ref) ref = GameUtility::FindDeepChild(tower, "Loft" + std::to_string(k + 1));
        FloorView& view = floors_[static_cast<std::size_t>(k)];
        const GameObject* loft = ref.get();
        view.goal = k == HelixLayout::kFloors - 1;
        view.built = view.goal;
        if (!loft) continue;
        view.height = loft->transform().position().y;
        lowestSeen_[static_cast<std::size_t>(k)] = std::min(lowestSeen_[static_cast<std::size_t>(k)], ballY_);
        for (std::size_t c = 0; c < loft->childCount() && !view.built; ++c) view.built = loft->child(c)->activeSelf();
    }
}

void HelixBot::readRings(int k) {
    if (k < 0 || k >= static_cast<int>(floors_.size())) return;
    FloorView& view = floors_[static_cast<std::size_t>(k)];
    view.solid.fill(false);
    view.red.fill(false);
    view.block.fill(false);
    const GameObject* loft = lofts_[static_cast<std::size_t>(k)].get();
    if (!loft) return;
    helix::HelixFloorData normals;
    for (std::size_t c = 0; c < loft->childCount(); ++c) {
        const GameObject* child = loft->child(c);
        const auto* drawn = child->getComponent<MeshRenderer>();
        if (!child->activeInHierarchy() || !drawn || !drawn->mesh()) continue;
        // Which segment it is, by its mesh: "HelixSegment" and the template's list position.
        const std::string& mesh = drawn->mesh()->name();
        if (mesh.rfind("HelixSegment", 0) != 0) continue;
        const int listPosition = std::atoi(mesh.c_str() + 12);
        helix::HelixSegmentData s;
        s.type = listPosition >= 4 ? 1 : 0;
        s.typeIndex = listPosition >= 4 ? listPosition - 4 : listPosition;
        // Angles measured from where the ball is, so cell 0 lies under the ball at the current turn.
        s.rotation = child->transform().localEulerAngles().y + drawnYaw_ - ballAngle_;
        if (const auto* item = child->getComponent<Helix_Item>(); item && item->_whetherRotate) {
            s.swings = true;
            s.swingStart = item->_startRot + drawnYaw_ - ballAngle_;
            s.swingEnd = item->_endRot + drawnYaw_ - ballAngle_;
        }
        if (s.type == 0) {
            normals.push_back(s);
        } else {
            const Ring cover = HelixLevelAnalysis::ObstacleCover(s);
            Ring& into = s.typeIndex == 0 ? view.block : view.red;
            for (int i = 0; i < HelixLevelAnalysis::kCells; ++i) into[static_cast<std::size_t>(i)] |= cover[static_cast<std::size_t>(i)];
        }
    }
    if (!normals.empty()) {
        const Ring gap = HelixLevelAnalysis::GapOf(normals);
        for (int i = 0; i < HelixLevelAnalysis::kCells; ++i) view.solid[static_cast<std::size_t>(i)] = !gap[static_cast<std::size_t>(i)];
    }
}

int HelixBot::floorUnderBall() const {
    for (std::size_t k = 0; k < floors_.size(); ++k) {
        if (floors_[k].built && ballY_ >= floors_[k].height + Helix_Item::kPassedHeight) return static_cast<int>(k);
    }
    return -1;
}

// Plays the next few seconds with the tower sent to `target` (the turn it is measured in) and the ball
// falling and bouncing as the physics moves it. Angles in the floors are measured from where the ball
// was at the current turn, so the ball stands over cell (current turn - turn).
HelixBot::Outcome HelixBot::simulate(float target) const {
    Outcome out;
    const int start = floorUnderBall();
    if (start < 0) return out;
    float y = ballY_, v = ballV_, dragNow = ballDrag_, angle = unwrapped_;
    std::array<float, 21> lowest = lowestSeen_;
    const float ballRadius = HelixLayout::kBallRadius;
    const float blockTop = 0.24f + 0.85f * HelixLayout::kBlockHeight * 0.5f;
    for (float t = 0.0f; t < kHorizon; t += kStep) {
        angle += (target - angle) * kTurnPerStep;
        const float under = unwrapped_ - angle;  // the cell now under the ball
        const float before = y;
        v = v / (1.0f + dragNow * kStep) - kGravity * kStep;
        y += v * kStep;
        for (int j = std::max(start, 0), seen = 0; j < static_cast<int>(floors_.size()) && seen < 3; ++j) {
            const FloorView& f = floors_[static_cast<std::size_t>(j)];
            if (!f.built) continue;
            ++seen;
            const float blockContact = f.height + blockTop + ballRadius;
            const float ringContact = f.height + ringTop() + ballRadius;
            const bool blockLive = lowest[static_cast<std::size_t>(j)] > f.height + 0.24f + Helix_Item::kPassedHeight;
            if (before > blockContact && y <= blockContact && blockLive && overlaps(f.block, under, ballHalfArc_)) {
                out.dies = true;
                out.deathTime = t;
                return out;
            }
            if (before > ringContact && y <= ringContact) {
                if (f.goal) {
                    out.passes = true;
                    out.passTime = std::min(out.passTime, t);
                    return out;
                }
                if (overlaps(f.red, under, ballHalfArc_)) {
                    out.dies = true;
                    out.deathTime = t;
                    return out;
                }
                if (overlaps(f.solid, under, ballHalfArc_ - kMargin * 0.5f)) {
                    // A bounce. Landing on a lower floor after passing the first is a safe arrival.
                    if (j > start) return out;
                    y = ringContact;
                    v = 5.0f;
                    dragNow = 2.0f;
                }
            }
            lowest[static_cast<std::size_t>(j)] = std::min(lowest[static_cast<std::size_t>(j)], y);
            if (j == start && !out.passes && y < f.height - ringTop()) {
                out.passes = true;
                out.passTime = t;
                // Through: it counts if the tower can still be turned in time for a safe landing below.
                out.dies = !landingReachable(j, y, v, std::max(1.5f, dragNow - 0.1f), angle, lowest);
                if (out.dies) out.deathTime = t + 0.5f;
                return out;
            }
        }
    }
    return out;
}

// After the ball has dropped through floor `through`: whether some turn of the tower, started now,
// brings a cell under the ball that is safe to land on when it reaches the next floor down.
bool HelixBot::landingReachable(int through, float y, float v, float dragNow, float angle,
                                const std::array<float, 21>& lowest) const {
    const float ballRadius = HelixLayout::kBallRadius;
    const float blockTop = 0.24f + 0.85f * HelixLayout::kBlockHeight * 0.5f;
    for (int m = through + 1; m < static_cast<int>(floors_.size()); ++m) {
        const FloorView& f = floors_[static_cast<std::size_t>(m)];
        if (!f.built) continue;
        if (f.goal) return true;
        const bool blockLive = lowest[static_cast<std::size_t>(m)] > f.height + 0.24f + Helix_Item::kPassedHeight;
        const float contact = f.height + (blockLive ? blockTop : ringTop()) + ballRadius;
        float t = 0.0f;
        while (y > contact && t < kHorizon) {
            v = v / (1.0f + dragNow * kStep) - kGravity * kStep;
            y += v * kStep;
            t += kStep;
        }
        // The tower eases from `angle` toward any target within a drag's reach.
        const float reach = kMaxTurn * (1.0f - std::pow(1.0f - kTurnPerStep, t / kStep)) * 0.85f;
        for (float d = -reach; d <= reach; d += 1.0f) {
            const float under = unwrapped_ - (angle + d);
            if (overlaps(f.red, under, ballHalfArc_)) continue;
            if (blockLive && overlaps(f.block, under, ballHalfArc_)) continue;
            return true;
        }
        return false;
    }
    return true;
}

// The turn, the short way, that brings the middle of the widest open run of floor `k` under the ball.
float HelixBot::gapTurn(int k) const {
    const FloorView& f = floors_[static_cast<std::size_t>(k)];
    const int n = HelixLevelAnalysis::kCells;
    int bestStart = 0, bestLength = 0;
    for (int i = 0; i < n; ++i) {
        const auto open = [&](int c) {
            const auto at = static_cast<std::size_t>(((c % n) + n) % n);
            return !f.solid[at] && !f.red[at] && !f.block[at];
        };
        if (!open(i) || open(i - 1)) continue;
        int length = 0;
        while (length < n && open(i + length)) ++length;
        if (length > bestLength) {
            bestLength = length;
            bestStart = i;
        }
    }
    if (bestLength == 0) return 0.0f;
    return wrap180(-(static_cast<float>(bestStart) + 0.5f * static_cast<float>(bestLength)) * HelixLevelAnalysis::kCellDeg);
}

std::vector<float> HelixBot::candidates() const {
    std::vector<float> out{target_};
    const int k = floorUnderBall();
    if (k < 0) return out;
    const FloorView& f = floors_[static_cast<std::size_t>(k)];
    // Open cells of this floor that no obstacle can reach.
    Ring open{};
    for (int i = 0; i < HelixLevelAnalysis::kCells; ++i) {
        const auto c = static_cast<std::size_t>(i);
        open[c] = !f.solid[c] && !f.red[c] && !f.block[c];
    }
    // Runs of open cells (to fall through), and of cells safe to land on (to wait on).
    Ring safe{};
    for (int i = 0; i < HelixLevelAnalysis::kCells; ++i) {
        const auto c = static_cast<std::size_t>(i);
        safe[c] = !f.red[c] && !f.block[c];
    }
    addRuns(open, out);
    addRuns(safe, out);
    return out;
}

// The middle of each run of set cells, and points a little inside its ends, as turns of the tower.
void HelixBot::addRuns(const Ring& cells, std::vector<float>& out) const {
    const Ring& open = cells;
    const int n = HelixLevelAnalysis::kCells;
    int first = 0;
    while (first < n && open[static_cast<std::size_t>(first)]) ++first;
    if (first == n) first = 0;
    for (int i = 0; i < n;) {
        const int c = (first + i) % n;
        if (!open[static_cast<std::size_t>(c)]) {
            ++i;
            continue;
        }
        int len = 0;
        while (len < n && open[static_cast<std::size_t>((c + len) % n)]) ++len;
        const float a = static_cast<float>(c) * HelixLevelAnalysis::kCellDeg;
        const float span = static_cast<float>(len) * HelixLevelAnalysis::kCellDeg;
        for (const float at : {0.5f, 0.3f, 0.7f}) {
            const float cell = a + span * at;
            // The tower turned so that this cell comes under the ball: turn = current - cell.
            const float turn = wrap180(-cell);
            const float goal = unwrapped_ + turn;
            for (const float way : {goal, goal - 360.0f, goal + 360.0f}) {
                if (std::fabs(way - unwrapped_) <= kMaxTurn) out.push_back(way);
            }
        }
        i += len;
    }
}

void HelixBot::play() {
    const int k = floorUnderBall();
    if (k < 0) {
        doing_ = "watching the ball";
        return;
    }
    if (floorSince_ == 0) floorSince_ = frame_;
    if (k != floorsPassedSeen_) {
        floorsPassedSeen_ = k;
        progress();
        // A person finds the gap of the floor that has come under the ball before turning toward it.
        if (human_) stillUntil_ = std::max(stillUntil_, frame_ + reactionFrames());
        floorSince_ = frame_;
        // Pictures for whoever watches the run (only when screenshots are asked for).
        if (k == 3) shotFrame_ = frame_ + 4;
    }
    if (shotFrame_ != 0 && frame_ >= shotFrame_) {
        shotFrame_ = 0;
        Renderer::instance().screenshotToDir("helix-floor-breaking");
    }
    if (human_) {
        if (dragPending_) {
            if (frame_ >= dragDue_) {
                dragPending_ = false;
                thumbDrag(dragGoal_);
            }
            return;
        }
        if (frame_ < stillUntil_) {
            doing_ = "looking for the next gap";
            return;
        }
    }
    if (frame_ < nextPlanFrame_) return;
    nextPlanFrame_ = frame_ + kPlanEvery;
    // The floor under the ball and the next two standing below it, as they stand now.
    readRings(k);
    for (int j = k + 1, found = 0; j < static_cast<int>(floors_.size()) && found < 2; ++j) {
        if (!floors_[static_cast<std::size_t>(j)].built) continue;
        readRings(j);
        ++found;
    }
    // Keep the plan while it still works; else take the turn that gets through soonest, or failing
    // that, the one that stays alive longest.
    const Outcome keep = simulate(target_);
    float best = target_;
    Outcome bestOutcome = keep;
    // A person who has bounced on one floor for long stops waiting for a safe way down and takes a gap
    // whose landing may not be safe.
    const bool waited = frame_ - floorSince_ > static_cast<std::uint64_t>(kPatienceSeconds * 60.0f);
    const bool impatient = human_ && waited;
    auto better = [impatient](const Outcome& a, const Outcome& b) {
        if (impatient && a.passes != b.passes) return a.passes;
        if (a.dies != b.dies) return !a.dies;
        if (a.dies) return a.deathTime > b.deathTime + 0.05f;
        if (a.passes != b.passes) return a.passes;
        return a.passes && a.passTime < b.passTime - 0.05f;
    };
    for (const float c : candidates()) {
        const Outcome o = simulate(c);
        if (better(o, bestOutcome)) {
            bestOutcome = o;
            best = c;
        }
    }
    doing_ = bestOutcome.passes ? "turning a gap under the ball" : "keeping clear of the obstacles";
    if ((human_ || waited) && !bestOutcome.passes && !bestOutcome.dies) {
        // The gap stands out of one drag's reach, behind the tower: turn it round first, the short way
        // or, when that would sweep an obstacle under the ball, the other. A person does so at once;
        // the exact bot, which finds a drop at once nearly always, after waiting.
        const float toward = gapTurn(k);
        if (std::fabs(toward) > kMaxTurn) {
            for (const float way : {1.0f, -1.0f}) {
                const float round = unwrapped_ + way * std::copysign(kMaxTurn * 0.6f, toward);
                if (!simulate(round).dies) {
                    best = round;
                    break;
                }
            }
        }
    }
    if (std::fabs(best - target_) <= 1.0f) return;
    if (!human_) {
        drag(best);
        return;
    }
    // What the player has seen is answered a reaction time later.
    dragPending_ = true;
    dragGoal_ = best;
    dragDue_ = frame_ + reactionFrames();
}

namespace {

// Degrees the tower turns for a drag across the whole screen width (it turns the negative way).
float turnPerWidth() { return (GameDate::rotateSensitivity * 10.0f + 15.0f) / 0.1f; }

}  // namespace

void HelixBot::drag(float target) {
    // The drag starts from where the tower stands now.
    dragBy(target - unwrapped_, 3);
    target_ = target;
}

void HelixBot::dragBy(float turn, int frames) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float dx = -turn / turnPerWidth() * w;
    const float x0 = std::clamp(w * 0.5f - dx * 0.5f, 2.0f, w - 2.0f);
    const float y = h * 0.4f;
    const std::uint64_t f0 = frame_ + 1;
    finger_.emplace_back(f0, InputEvent::touch(InputEvent::Type::TouchDown, 0, x0, y));
    for (int i = 1; i < frames; ++i) {
        const float at = x0 + dx * static_cast<float>(i) / static_cast<float>(frames - 1);
        finger_.emplace_back(f0 + static_cast<std::uint64_t>(i), InputEvent::touch(InputEvent::Type::TouchMove, 0, at, y));
    }
    finger_.emplace_back(f0 + static_cast<std::uint64_t>(frames), InputEvent::touch(InputEvent::Type::TouchUp, 0, x0 + dx, y));
}

void HelixBot::thumbDrag(float goal) {
    // The turn is judged from where the tower stands when the thumb comes down, toward the goal seen;
    // the thumb cannot drag past the screen's edges.
    const float reach = turnPerWidth() * 0.95f;
    const float made = std::clamp(hand_.turn(goal - unwrapped_), -reach, reach);
    dragBy(made, hand_.dragFrames(made / turnPerWidth()));
    target_ = unwrapped_ + made;
}

void HelixBot::roundOver() {
    const bool passed = GameState::state == GameState::State::PassLevel;
    if (!roundEnded_) {
        roundEnded_ = true;
        ++roundsEnded_;
        progress();
        if (passed) {
            ++passed_;
            tries_ = 0;
        } else {
            ++tries_;
        }
    }
    const bool retry = plan_ == Plan::Run && !passed && tries_ < kTriesPerLevel;
    doing_ = passed ? "pressing Next Level" : retry ? "pressing Retry" : "pressing Exit";
    if (press("GameWindow_RateDialoge", "CancelBtn")) return;
    if (passed) {
        if (press("GameWindow_PassLevel", "NextLevelBtn")) return;
        // The last level has no next one: leave.
        if (level_ == GameDate::helixModeLevelCount) press("GameWindow_PassLevel", "ExitBtn");
    } else if (retry) {
        press("GameWindow_GameOver", "RetryBtn");
    } else {
        press("GameWindow_GameOver", "ExitBtn");
    }
    // With no screen in the scene, the round's end is the end of the plan.
    if (!GameObject::find("GameWindow_InGame")) finished_ = true;
}
