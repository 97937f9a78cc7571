#pragma once
// One round of the lane game, classic or crazy level, in "Scene_Game" and "Scene_Game_Pro": the ball
// supply and the hand-out of the next ball, scoring of every ball that drops through a hole, the
// flashing bonus holes and their rewards, the fire streak, the camera, the scoreboard on the lane and
// the end of the round.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/lane/TwinkleType.h"

namespace vt {
class Animation;
class GameObject;
class Material;
class Texture;
}  // namespace vt

class GameController final : public vt::Behaviour {
public:
    // Set by the hall before a lane scene loads; exactly one is true.
    static bool ClassicMode;
    static bool CrazyMode;
    // A timed classic round: balls without count until the clock runs out (set with ClassicMode).
    static bool SpeedballMode;
    static GameController* instance;

    static constexpr int BASE_BALL_COUNT = 9;
    static constexpr vt::Vec3 CAMERA_START{0.0f, 1.8f, -4.1f};
    // A ball at or below this local height has left play.
    static constexpr float BALL_OUT_Y = -2.5f;
    // A Speedball round lasts this long in game time; while it runs a ball is always ready, so the
    // supply stands at a number no launch can use up.
    static constexpr float SPEEDBALL_SECONDS = 60.0f;
    static constexpr int SPEEDBALL_SUPPLY = 99;

    // ---- round counters ----
    int Score_Current = 0;
    int Scorebouns = 1;
    int VantrelCount = BASE_BALL_COUNT;
    int currentRoundWinTickets = 0;
    int comboCount = 0;
    int ticketsCount = 0;
    int extraBallCount = 0;
    int comboCountOnfire = 0;
    int comboDoubleHitCount = 0;
    bool flagOnFire = false;
    bool flagOnFireShowOnce = true;
    float Input_acceleration = 0.0f;
    // For the run's report: launches and flashing-hole hits of this round.
    int ballsLaunched = 0;
    int twinkleHits = 0;
    // The longest run of scoring balls this round (a crazy combo target counts as met once reached).
    int bestCombo = 0;
    // Speedball: game seconds left on the round's clock (0 once it has run out).
    float speedballClock = SPEEDBALL_SECONDS;

    // ---- balls ----
    std::vector<vt::Ref<vt::GameObject>> AllVantrel;
    vt::Ref<vt::GameObject> Latest_vantrel;
    bool Can_Initball = true;
    float flag_DisCanInitNextBall = -1.0f;
    int flag_InitWhichIndexBallPool = 0;
    int flag_InitWhichGuiDaoBall = 0;

    // ---- flashing holes ----
    std::vector<int> TwinkleIndexList;
    std::vector<TwinkleType> TwinkleTypeList;
    std::vector<vt::Ref<vt::GameObject>> twinklePoint;
    vt::Ref<vt::GameObject> extraBall;
    vt::Ref<vt::GameObject> extraTicket;
    vt::Ref<vt::GameObject> extraBonus;

    // ---- scene and camera ----
    vt::Ref<vt::Animation> camAinmation;
    bool flagMoveForward = false;
    float camInitRot = 3.0f;
    bool _isClassicScene = true;
    bool showFinalUI = false;
    vt::Ref<vt::GameObject> TutorialPlane;

    // ---- looks, set by the scene builder ----
    std::vector<std::shared_ptr<vt::Material>> trailmats;
    std::shared_ptr<vt::Material> vantrel_trailmat;
    std::vector<std::shared_ptr<vt::Material>> title_mat;
    std::vector<std::shared_ptr<vt::Texture>> title_tex;

    // A ball left the trigger below hole `holeGetInIndex` (1..8).
    void JudgeBallEnter(int holeGetInIndex);
    // Starts a round.
    void Reset();
    void EnableTutorialPlane();
    void DisableTutorialPlane();
    // Pro lane rail balls: one leaves the rail at each launch, and an extra ball lays one more.
    void ThrowTheBallOut();
    void InitExtraGuiDaoBall();
    // Draws the next set of flashing holes.
    void ChangeTwinkleHole();
    // No ball left to launch and every ball handed out has dropped below the lane.
    bool GameOverJudge() const;
    // The clip a round-end or last-ball camera move plays in this scene.
    const char* GameOverMoveBackClip() const;
    // The figures the scoreboard shows: four score digits, two ball-count digits, the sign, the bonus.
    static constexpr int SCOREBOARD_MATERIALS = 8;
    std::array<int, SCOREBOARD_MATERIALS> ScoreboardDigits() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void InitBall();
    void HideMarkers();
    void RefreshScoreboard();
    void PayHole(int hole);
    void PayTwinkle(int hole, TwinkleType type);
    void ReportRound();
    // Speedball: runs the clock; at 0 the supply ends and a ball still waiting leaves the lane.
    void RunSpeedballClock();
    bool ComboFrozen() const;
    vt::Coroutine WaitToStartRound();
    vt::Coroutine WaitToChangeTwinkle();
    vt::Coroutine WaitToLayRailBalls();

    vt::CoroutineId startRound_{};
    vt::CoroutineId changeTwinkle_{};
    vt::CoroutineId layRailBalls_{};
    std::array<int, SCOREBOARD_MATERIALS> shownDigits_{-1, -1, -1, -1, -1, -1, -1, -1};
    bool roundReported_ = false;
};
