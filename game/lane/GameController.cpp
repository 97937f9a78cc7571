/*
 * Runs one round on the lane, from the camera's opening move to the final screen and the report
 * entry. Reset clears the previous round and starts a coroutine that later sets the shared
 * GameState to InGame; only then does Update hand out balls and look for the round's end.
 * VantrelCount links the parts: a launch lowers it, a flashing hole can raise it, and at zero the
 * round ends once the balls in play are out. JudgeBallEnter takes each scored hole and pays it by
 * the plain or the flashing rule, and a flashing hit also schedules the next set of flashing
 * holes. The scoreboard is derived from these counters each frame.
 */
#include "game/lane/GameController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/MyMathTools.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/BallPoolManager.h"
#include "game/lane/ExtraBalllPoolManager.h"
#include "game/lane/GuiDaoBallPoolManager.h"
#include "game/lane/JinqiuEffectPoolManager.h"
#include "game/lane/OnFirePoolManager.h"
#include "game/lane/PerfectBonusPoolManager.h"
#include "game/lane/ScoreBonusPoolManager.h"
#include "game/lane/TicketsPoolManager.h"
#include "game/lane/GameSceneUIController.h"

using namespace vt;

bool GameController::ClassicMode = true;
bool GameController::CrazyMode = false;
bool GameController::SpeedballMode = false;
GameController* GameController::instance = nullptr;

namespace {

// What each hole pays when it is not flashing: points (times the multiplier), tickets as 2b + 2 or
// b + 1 with b the multiplier / 3, the clip, and whether the combo survives.
struct HoleRule {
    int points = 0;
    int ticketFactor = 0;  // tickets = ticketFactor * (b + 1)
    AudioName clip = AudioName::Score10;
    bool playsClip = false;
    bool keepsCombo = false;
};
// Indexed by hole number, so entry 0 is an unused filler. Hole 8 pays nothing, plays nothing and
// ends the combo; its clip is only a placeholder for the field.
constexpr HoleRule kHoles[9] = {
    {},
    {100, 2, AudioName::Score100, true, true},
    {100, 2, AudioName::Score100, true, true},
    {50, 1, AudioName::Score50, true, true},
    {40, 1, AudioName::Score40, true, true},
    {30, 1, AudioName::Score30, true, true},
    {20, 0, AudioName::Score20, true, false},
    {10, 0, AudioName::Score10, true, false},
    {0, 0, AudioName::Score10, false, false},
};
constexpr int kTwinkleHoleCount = 5;
constexpr int kTwinkleTypeCount = 3;
constexpr int kProRailBalls = 4;
constexpr int kScoreboardMax = 9999;
constexpr float kTutorialDelay = 1.0f;
constexpr float kInGameDelay = 0.4f;
constexpr float kTwinkleDelay = 0.8f;
constexpr float kRailBallGap = 0.3f;
constexpr float kCameraFollow = 5.0f;
constexpr float kCameraRoll = 5.0f;
// The order matters: hole n takes its marker place from entry n - 1, so these names must stay in
// step with holes 1 to 5 of the table above.
const char* const kTwinklePointNames[kTwinkleHoleCount] = {"DaojuInitPoint_100_left", "DaojuInitPoint_100_right",
                                                           "DaojuInitPoint_50", "DaojuInitPoint_40",
                                                           "DaojuInitPoint_30"};

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

// ---- creation ----

void GameController::Awake() {
    instance = this;
    // 1. The trail of the equipped scene skin.
    const int skin = GameDate::sceneTexture;
    // A skin number outside the list leaves the trail material as it was; if that is empty,
    // InitBall leaves the ball its own.
    if (skin >= 0 && skin < static_cast<int>(trailmats.size())) vantrel_trailmat = trailmats[static_cast<std::size_t>(skin)];
    // 2. The markers' places, the markers and the tutorial plane.
    twinklePoint.clear();
    for (const char* name : kTwinklePointNames) {
        GameObject* point = GameObject::find(name);
        if (!point) Log::errorf("GameController: the lane has no %s", name);
        // A missing point is still stored as an empty entry, so the places after it keep their
        // hole numbers. ChangeTwinkleHole checks for the gap.
        twinklePoint.emplace_back(point);
    }
    extraBall = GameObject::find("ExtralBall");
    extraTicket = GameObject::find("ExtraTicket");
    extraBonus = GameObject::find("ExtraBonus");
    TutorialPlane = GameObject::find("TutorialPlane");
    HideMarkers();
    show(TutorialPlane, false);
    // 3. By the scene.
    const Scene* scene = gameObject().scene();
    const bool pro = scene && scene->name() == "Scene_Game_Pro";
    const int ball = GameDate::ballTexture;
    // Skins 26 to 28 use the second ball model, which picks pool template 1 on the classic lane
    // and 3 on the Pro lane.
    const int secondModel = ball >= 26 && ball <= 28 ? 1 : 0;
    if (!pro) {
        // The local z the newest ball must pass before the next may be handed out; the two lanes
        // use different lines.
        flag_DisCanInitNextBall = -1.0f;
        flag_InitWhichIndexBallPool = secondModel;
        _isClassicScene = true;
        camInitRot = 3.0f;
    } else {
        flag_DisCanInitNextBall = -2.0f;
        flag_InitWhichIndexBallPool = 2 + secondModel;
        // The rail pool has its own numbering from 0, so the Pro ball templates 2 and 3 become
        // rail balls 0 and 1.
        flag_InitWhichGuiDaoBall = flag_InitWhichIndexBallPool - 2;
        _isClassicScene = false;
        camInitRot = 4.0f;
    }
    if (GameObject* camera = GameObject::findWithTag("MainCamera")) camAinmation = camera->getComponent<Animation>();
}

void GameController::OnEnable() {
    // Once hasStarted() holds, or while a round start is pending, enabling the object again does
    // not wipe the round.
    if (!hasStarted() && startRound_.value == 0) Reset();
}

void GameController::OnDestroy() {
    // A controller created in the meantime may have taken the pointer already; it must not be
    // cleared by the old one's end.
    if (instance == this) instance = nullptr;
}

// ---- round start ----

void GameController::Reset() {
    // 1.
    if (ExtraBalllPoolManager::instance) ExtraBalllPoolManager::instance->retry();
    if (OnFirePoolManager::instance) OnFirePoolManager::instance->Retry();
    if (PerfectBonusPoolManager::instance) PerfectBonusPoolManager::instance->Retry();
    if (ScoreBonusPoolManager::instance) ScoreBonusPoolManager::instance->retry();
    if (TicketsPoolManager::instance) TicketsPoolManager::instance->retry();
    DisableTutorialPlane();
    if (camAinmation) camAinmation->stop();
    // A start or a marker change left over from the old round would otherwise fire in the new one,
    // setting InGame early or replacing its flashing holes.
    if (startRound_) StopCoroutine(startRound_);
    if (changeTwinkle_) StopCoroutine(changeTwinkle_);
    if (layRailBalls_) StopCoroutine(layRailBalls_);

    // 2.
    Score_Current = 0;
    Scorebouns = 1;
    // The equipped scene can add balls to the round; without the tables or a row for it the bonus
    // stays 0.
    int sceneBuff = 0;
    if (PrototypeManagerCenter::instance && PrototypeManagerCenter::instance->_pLanguageInfoManager) {
        if (const auto* row = PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(GameDate::sceneTexture)) {
            sceneBuff = row->GetSceneBuff();
        }
    }
    VantrelCount = BASE_BALL_COUNT + GameDate::BallCountLevel + sceneBuff;
    // Speedball replaces the computed count altogether, so ball upgrades and the scene's bonus do
    // not matter there.
    if (SpeedballMode) VantrelCount = SPEEDBALL_SUPPLY;
    speedballClock = SPEEDBALL_SECONDS;
    currentRoundWinTickets = 0;
    comboCount = 0;
    ticketsCount = 0;
    extraBallCount = 0;
    comboCountOnfire = 0;
    comboDoubleHitCount = 0;
    flagOnFire = false;
    flagOnFireShowOnce = true;
    Input_acceleration = 0.0f;
    flagMoveForward = false;
    ballsLaunched = 0;
    twinkleHits = 0;
    bestCombo = 0;
    roundReported_ = false;
    Latest_vantrel.reset();
    // Together with the empty newest ball this lets the first InGame frame hand out a ball without
    // waiting for one to pass the line.
    Can_Initball = true;

    // 3.
    if (BallPoolManager::instance) BallPoolManager::instance->retry();
    AllVantrel.clear();
    if (JinqiuEffectPoolManager::instance) JinqiuEffectPoolManager::instance->retry();
    TwinkleIndexList.clear();
    TwinkleTypeList.clear();
    showFinalUI = false;

    // 4.
    play(AudioName::begin);
    // Both the hand-out in Update and the ball's touch input require InGame, so nothing can be
    // launched while the camera moves.
    GameState::state = GameState::State::MoveCamera;
    if (GameObject* camera = GameObject::findWithTag("MainCamera")) camera->transform().setLocalPosition(CAMERA_START);
    if (camAinmation) camAinmation->play(_isClassicScene ? "MoveBack_Classic" : "MoveBack");

    // 5.
    if (!_isClassicScene) {
        if (GuiDaoBallPoolManager::instance) GuiDaoBallPoolManager::instance->Retry();
        layRailBalls_ = StartCoroutine(WaitToLayRailBalls());
    }

    // 6.-7.
    HideMarkers();
    startRound_ = StartCoroutine(WaitToStartRound());
}

// The tutorial appears 1 s after Reset and play opens 0.4 s later. The flashing holes are chosen
// only then, so the player does not see them during the opening move.
Coroutine GameController::WaitToStartRound() {
    co_await WaitForSeconds{kTutorialDelay};
    if (GameDate::showTutorial) {
        EnableTutorialPlane();
        if (GameSceneUIController* screen = GameSceneUIController::instance) screen->ShowTutorial();
    }
    co_await WaitForSeconds{kInGameDelay};
    GameState::state = GameState::State::InGame;
    ChangeTwinkleHole();
    // An empty handle tells Reset that there is nothing to stop, and OnEnable that no start is
    // pending.
    startRound_ = {};
}

// Lays the Pro lane's four rail balls 0.3 s apart, so they do not all appear in one place at once.
Coroutine GameController::WaitToLayRailBalls() {
    for (int i = 0; i < kProRailBalls; ++i) {
        InitExtraGuiDaoBall();
        co_await WaitForSeconds{kRailBallGap};
    }
    layRailBalls_ = {};
}

void GameController::EnableTutorialPlane() { show(TutorialPlane, true); }

void GameController::DisableTutorialPlane() { show(TutorialPlane, false); }

// ---- each frame ----

void GameController::Update() {
    // 1.
    if (GameState::state == GameState::State::InGame) {
        Input_acceleration = Input::acceleration().x;
        // The clock runs before the hand-out below, so a clock that runs out sets the count to 0
        // and no further ball appears in the same frame.
        if (SpeedballMode) RunSpeedballClock();
        // With no newest ball (the first frame of a round) a ball may be handed out already.
        if (GameObject* latest = Latest_vantrel.get();
            latest && latest->transform().localPosition().z > flag_DisCanInitNextBall) {
            Can_Initball = true;
        }
        if (VantrelCount > 0) {
            // The last launch sent the camera forward; if the count is above zero again, an extra
            // ball was won and the camera has to return to the foot of the lane.
            if (flagMoveForward) {
                if (camAinmation) camAinmation->play(GameOverMoveBackClip());
                flagMoveForward = false;
            }
            if (Can_Initball) {
                InitBall();
                Can_Initball = false;
            }
        } else if (GameOverJudge()) {
            Log::debug("---------  Game Over   ------");
            if (camAinmation) camAinmation->play(GameOverMoveBackClip());
            GameState::state = GameState::State::GameOver;
            ReportRound();
        }
    }
    // 2.
    if (GameState::state == GameState::State::GameOver && !showFinalUI && !(camAinmation && camAinmation->isPlaying())) {
        if (GameSceneUIController* screen = GameSceneUIController::instance) {
            if (CrazyMode) {
                screen->ShowGameOverCrazyMode();
            } else {
                screen->ShowGameOver();
            }
        }
        // Set even if there is no lane screen, so the check is not repeated each frame until the
        // next Reset.
        showFinalUI = true;
    }
    // 3.
    RefreshScoreboard();
}

// Eases the camera toward its resting pitch, rolled with the tilt when tilt steering is on: a tilt
// of 1 leans it 5 degrees.
void GameController::FixedUpdate() {
    GameObject* camera = camAinmation ? &camAinmation->gameObject() : GameObject::findWithTag("MainCamera");
    if (!camera) return;
    const float roll = GameDate::isGravityOn ? Input_acceleration * kCameraRoll : 0.0f;
    const Quat target = math::euler(camInitRot, 0.0f, roll);
    Transform& t = camera->transform();
    // Each step covers part of the remaining turn: 0.02 s * 5 = a tenth. The clamp keeps a long
    // step from turning past the target.
    t.setLocalRotation(glm::slerp(t.localRotation(), target, std::clamp(Time::deltaTime() * kCameraFollow, 0.0f, 1.0f)));
}

const char* GameController::GameOverMoveBackClip() const {
    return _isClassicScene ? "GameOverMoveBack_Classic" : "GameOverMoveBack";
}

void GameController::InitBall() {
    if (!BallPoolManager::instance) {
        Log::error("GameController: no ball pool to hand out a ball from");
        return;
    }
    GameObject* ball = BallPoolManager::instance->InitEffect(flag_InitWhichIndexBallPool);
    if (!ball) return;
    // Numbered by how many balls the round has handed out so far, starting at ball0. RecordLaunch
    // writes this name into the report.
    ball->setName("ball" + std::to_string(AllVantrel.size()));
    if (auto* trail = ball->getComponent<TrailRenderer>(); trail && vantrel_trailmat) trail->setMaterial(vantrel_trailmat);
    // GameOverJudge waits for the balls in this list, so each one handed out has to be entered
    // here.
    AllVantrel.emplace_back(ball);
    Latest_vantrel = ball;
}

bool GameController::GameOverJudge() const {
    if (VantrelCount > 0) return false;
    // An empty list counts as finished, and so does a ball whose object is gone; neither can hold
    // the round open.
    return std::all_of(AllVantrel.begin(), AllVantrel.end(), [](const Ref<GameObject>& ball) {
        return !ball || ball->transform().localPosition().y <= BALL_OUT_Y;
    });
}

void GameController::RunSpeedballClock() {
    // A count of zero here means the clock has already run out, so the steps below are not
    // repeated while the last balls settle.
    if (VantrelCount <= 0) return;
    speedballClock = std::max(0.0f, speedballClock - Time::deltaTime());
    if (speedballClock > 0.0f) {
        // No count: whatever was launched, another ball is always to come.
        VantrelCount = SPEEDBALL_SUPPLY;
        return;
    }
    VantrelCount = 0;
    // The ball waiting at the foot is not played: the round ends once the rolling ones have settled.
    GameObject* waiting = Latest_vantrel.get();
    const auto* ball = waiting ? waiting->getComponent<BallMoveController>() : nullptr;
    if (ball && ball->ballState == BallMoveController::BALL_STATE_HOLD) {
        // Left in the list, a ball resting at the foot could keep GameOverJudge from ever passing.
        // It is removed before the pool takes it back.
        std::erase_if(AllVantrel, [waiting](const Ref<GameObject>& b) { return b.get() == waiting; });
        if (BallPoolManager::instance) BallPoolManager::instance->TakeBackBall(waiting);
        Latest_vantrel.reset();
    }
    // With the lists empty, balls still rolling are paid by the plain rule, and no flashing hit
    // can schedule new markers.
    TwinkleIndexList.clear();
    TwinkleTypeList.clear();
    HideMarkers();
}

void GameController::ReportRound() {
    // Reset clears this flag, so each round adds at most one entry.
    if (roundReported_) return;
    roundReported_ = true;
    bool passed = false;
    int level = 0;
    if (CrazyMode) {
        level = GameDate::crazyModeLevel;
        const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
        if (tables && tables->_pCrazyModeManager) {
            if (const auto* row = tables->_pCrazyModeManager->GetItemByKey(level)) {
                const int targets[5] = {row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(),
                                        row->GetTargetTickets(), row->GetTargetExtraBall()};
                const int counters[5] = {Score_Current, Scorebouns, bestCombo, ticketsCount, extraBallCount};
                passed = true;
                for (int i = 0; i < 5; ++i) {
                    // A target of -1 is not asked for, and the others must all be met. With
                    // targets of 500 points and a combo of 3, a round with 620 points and a best
                    // combo of 2 fails. Without a row for the level the round counts as not
                    // passed.
                    if (targets[i] != -1 && counters[i] < targets[i]) passed = false;
                }
            }
        }
    }
    // Crazy mode is tested first, so it names the round if both mode flags are set.
    nlohmann::json round{{"mode", CrazyMode ? "crazy" : SpeedballMode ? "speedball" : "classic"},
                                               {"level", level},
                                               {"score", Score_Current},
                                               {"tickets", currentRoundWinTickets},
                                               {"passed", passed},
                                               {"balls_launched", ballsLaunched},
                                               {"twinkle_hits", twinkleHits},
                                               {"extra_balls", extraBallCount},
                                               {"ticket_holes", ticketsCount},
                                               {"best_combo", bestCombo},
                                               {"bonus", Scorebouns},
                                               {"scene", _isClassicScene ? "Scene_Game" : "Scene_Game_Pro"}};
    if (SpeedballMode) round["balls"] = ballsLaunched;
    RunReport::append("rounds", std::move(round));
}

// ---- scoring ----

bool GameController::ComboFrozen() const {
    const GameSceneUIController* screen = GameSceneUIController::instance;
    // Without a lane screen the combo is never frozen.
    return screen && screen->whetherComboIsAchieve;
}

// Scores one ball. The combo is raised before the payment because PayHole may set it back to zero,
// and the best combo is taken after it. A run of 4 ended by hole 6 goes to 5, then to 0, and the
// best stays 4.
void GameController::JudgeBallEnter(int holeGetInIndex) {
    // 1.
    if (!ComboFrozen()) comboCount += 1;
    // 2.-3.
    const auto flashing = std::find(TwinkleIndexList.begin(), TwinkleIndexList.end(), holeGetInIndex);
    if (flashing != TwinkleIndexList.end()) {
        const auto at = static_cast<std::size_t>(flashing - TwinkleIndexList.begin());
        // The position in the list is worked out first and the type passed by value, because
        // PayTwinkle empties both lists. A hole without a matching type is paid as a ticket hole.
        PayTwinkle(holeGetInIndex, at < TwinkleTypeList.size() ? TwinkleTypeList[at] : TwinkleType::ticket);
    } else if (holeGetInIndex >= 1 && holeGetInIndex <= 8) {
        PayHole(holeGetInIndex);
    }
    bestCombo = std::max(bestCombo, comboCount);
    // 4.
    if (CrazyMode) {
        // Called after the payment, so the screen sees this ball's counters when it checks the
        // tasks.
        if (GameSceneUIController* screen = GameSceneUIController::instance) screen->TaskChange();
    }
}

void GameController::PayHole(int hole) {
    const HoleRule& rule = kHoles[hole];
    // Integer division, so tickets step up at multipliers 3, 6, 9 and so on. Hole 1 at multiplier
    // 4 pays 400 points and 2 * (1 + 1) = 4 tickets.
    const int b = Scorebouns / 3;
    Score_Current += rule.points * Scorebouns;
    currentRoundWinTickets = MyMathTools::SaturatingAdd(currentRoundWinTickets, rule.ticketFactor * (b + 1));
    if (rule.playsClip) play(rule.clip);
    // A frozen combo survives the low holes as well, just as it no longer grows.
    if (!rule.keepsCombo && !ComboFrozen()) comboCount = 0;
    comboDoubleHitCount = 0;
}

// Pays a flashing hole. The order matters: the reward by type changes the multiplier or the ball
// count, and the camera, points and next markers further down use the changed values. Unlike
// PayHole it never ends the combo.
void GameController::PayTwinkle(int hole, TwinkleType type) {
    twinkleHits += 1;
    // a.
    if (GameDate::isVibrationOn) GameDate::internalVibrate();
    HideMarkers();
    // b. The third flashing hole of a round lights the fire streak, once.
    comboCountOnfire += 1;
    if (comboCountOnfire >= 3 && flagOnFireShowOnce) {
        flagOnFire = true;
        if (OnFirePoolManager::instance) OnFirePoolManager::instance->InitEffect();
        flagOnFireShowOnce = false;
    }
    // c.
    const int b = Scorebouns / 3;
    switch (type) {
        case TwinkleType::bonus:
            Scorebouns += 1;
            currentRoundWinTickets = MyMathTools::SaturatingAdd(currentRoundWinTickets, 3 * (Scorebouns / 3) + 3);
            if (ScoreBonusPoolManager::instance) ScoreBonusPoolManager::instance->InitEffect();
            comboDoubleHitCount += 1;
            break;
        case TwinkleType::ball:
            currentRoundWinTickets = MyMathTools::SaturatingAdd(currentRoundWinTickets, 3 * b + 3);
            // Raising the count here keeps the round going when the last ball wins another, since
            // the checks below and Update look at it.
            VantrelCount += 1;
            extraBallCount += 1;
            if (ExtraBalllPoolManager::instance) ExtraBalllPoolManager::instance->InitEffect();
            comboDoubleHitCount = 0;
            // The rail holds as many as four balls, so an extra one is laid only if the new count
            // still fits.
            if (!_isClassicScene && VantrelCount <= 4) InitExtraGuiDaoBall();
            break;
        case TwinkleType::ticket: {
            const int tickets = 5 * b + 5;
            currentRoundWinTickets = MyMathTools::SaturatingAdd(currentRoundWinTickets, tickets);
            ticketsCount += 1;
            if (TicketsPoolManager::instance) TicketsPoolManager::instance->InitEffect(tickets);
            comboDoubleHitCount = 0;
            break;
        }
    }
    // d.
    play(AudioName::inshininghole);
    // The shake never interrupts a running clip, such as the one following the last ball, and is
    // left out once no balls remain.
    if (VantrelCount > 0 && camAinmation && !camAinmation->isPlaying()) {
        camAinmation->play(hole == 1 ? "CamShake_left" : hole == 2 ? "CamShake_right" : "CamShake_Center");
    }
    // e.
    Score_Current += Scorebouns * kHoles[hole].points;
    if (JinqiuEffectPoolManager::instance) JinqiuEffectPoolManager::instance->InitEffect(hole - 1);
    // f.
    TwinkleIndexList.clear();
    TwinkleTypeList.clear();
    if (VantrelCount > 0) {
        // Only one change may be pending; an older one would replace the new markers too soon.
        if (changeTwinkle_) StopCoroutine(changeTwinkle_);
        changeTwinkle_ = StartCoroutine(WaitToChangeTwinkle());
    }
}

Coroutine GameController::WaitToChangeTwinkle() {
    co_await WaitForSeconds{kTwinkleDelay};
    changeTwinkle_ = {};
    // The count is checked again after the wait, because the last ball may have been launched or
    // the Speedball clock run out in those 0.8 s.
    if (VantrelCount > 0) ChangeTwinkleHole();
}

// Chooses which holes flash and what each gives by pairing two shuffled lists entry by entry. Hole
// numbers run from 1 to 5, the ones that have marker places.
void GameController::ChangeTwinkleHole() {
    // 1.
    const std::vector<int> holes = MyMathTools::getRandomNums(1, kTwinkleHoleCount + 1, kTwinkleHoleCount);
    const std::vector<int> types = MyMathTools::getRandomNums(0, kTwinkleTypeCount, kTwinkleTypeCount);
    // 2.
    int count = 3;
    // A Speedball round has no count to add a ball to: its holes pay tickets and multipliers only.
    std::vector<int> kinds = types;
    if (SpeedballMode) std::erase(kinds, static_cast<int>(TwinkleType::ball));
    if (!CrazyMode) {
        // The second draw happens only if the first fails, so two holes come up in 0.8 * 0.3 = 24%
        // of cases, one in 20% and three in the remaining 56%. Crazy mode skips the draws and asks
        // for three.
        if (MyMathTools::isProbalilityTrue(0.2f)) {
            count = 1;
        } else if (MyMathTools::isProbalilityTrue(0.3f)) {
            count = 2;
        }
    }
    // 3.
    HideMarkers();
    TwinkleIndexList.clear();
    TwinkleTypeList.clear();
    // The kinds list can be shorter than the count once the extra ball is taken out for Speedball,
    // so the loop ends with the shortest list.
    for (int i = 0; i < count && i < static_cast<int>(holes.size()) && i < static_cast<int>(kinds.size()); ++i) {
        const int hole = holes[static_cast<std::size_t>(i)];
        const auto type = static_cast<TwinkleType>(kinds[static_cast<std::size_t>(i)]);
        TwinkleIndexList.push_back(hole);
        TwinkleTypeList.push_back(type);
        // There is a single marker object for each type, so a type can be shown at only one hole
        // at a time.
        const Ref<GameObject>& marker = type == TwinkleType::ticket ? extraTicket : type == TwinkleType::ball ? extraBall : extraBonus;
        const std::size_t place = static_cast<std::size_t>(hole - 1);
        if (marker && place < twinklePoint.size() && twinklePoint[place]) {
            // Moved before it is shown, so the marker does not appear for a moment at its previous
            // hole.
            marker->transform().setPosition(twinklePoint[place]->transform().position());
        }
        show(marker, true);
    }
}

void GameController::HideMarkers() {
    show(extraBall, false);
    show(extraTicket, false);
    show(extraBonus, false);
}

// ---- Pro lane rail balls ----

void GameController::ThrowTheBallOut() {
    GuiDaoBallPoolManager* rail = GuiDaoBallPoolManager::instance;
    if (!rail) return;
    rail->WaitToHideTheFirstOne();
    // The rail stands for the balls still to come. With more than 3 left a new one fills the gap;
    // with 3 or fewer the row gets shorter.
    if (VantrelCount > 3) rail->InitEffect(flag_InitWhichGuiDaoBall);
}

void GameController::InitExtraGuiDaoBall() {
    if (GuiDaoBallPoolManager::instance) GuiDaoBallPoolManager::instance->InitEffect(flag_InitWhichGuiDaoBall);
}

// ---- scoreboard ----

std::array<int, GameController::SCOREBOARD_MATERIALS> GameController::ScoreboardDigits() const {
    const int score = std::clamp(Score_Current, 0, kScoreboardMax);
    // A Speedball round shows the seconds left where a classic one shows the balls.
    const int shownCount = SpeedballMode ? static_cast<int>(std::ceil(speedballClock)) : VantrelCount;
    const int balls = std::clamp(shownCount, 0, 99);
    const int symbol = 10;
    const int bonus = Scorebouns > 9 || Scorebouns < 0 ? 0 : Scorebouns;
    std::array<int, SCOREBOARD_MATERIALS> digits{score / 1000 % 10, score / 100 % 10, score / 10 % 10, score % 10,
                            balls / 10, balls % 10, symbol, bonus};
    const int last = std::max(0, static_cast<int>(title_tex.size()) - 1);
    // Keeps each index within the loaded textures. The caller turns back on an empty list, where
    // even index 0 would be invalid.
    for (int& d : digits) d = std::clamp(d, 0, last);
    return digits;
}

void GameController::RefreshScoreboard() {
    if (title_mat.size() < SCOREBOARD_MATERIALS || title_tex.empty()) return;
    const auto digits = ScoreboardDigits();
    // Called each frame, so the materials are touched only when a shown digit has changed.
    if (digits == shownDigits_) return;
    shownDigits_ = digits;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (title_mat[i]) title_mat[i]->mainTexture = title_tex[static_cast<std::size_t>(digits[i])];
    }
}
