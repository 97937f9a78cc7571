#pragma once
// The 2D screen over the lane ("Scene_Game", "Scene_Game_Pro"): the in-game bar (pause, help, the
// gift and its progress, the crazy level's task panel), the pause window with the player's settings,
// the first-play tutorial, the rate dialog, the game-over and pass-level windows with their rewards,
// the banner slot and the way back to the hall. Widgets are found by name below the screen's object
// when it is created; the round controller calls in when the round starts, for every judged ball of a
// crazy level and when the round ends.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/screens/InGameScreen.h"
#include "game/lane/Task.h"

namespace vt {
class Animation;
class GameObject;
class UIBoxCollider;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
}  // namespace vt

class GameSceneUIController final : public InGameScreen {
public:
    GameSceneUIController() : InGameScreen("GameSceneUIController", InGameWindowPattern::kLane) {}

    static inline GameSceneUIController* instance = nullptr;

    // ---- tuning ----
    static constexpr float kSensitivityMin = 0.95f;
    static constexpr float kSensitivityRange = 0.1f;

    // ---- window state ----
    int taskLevel = 0;

    // ---- task panel ----
    Task currentTaskData;
    std::vector<int> currentTask;
    // Raised to redraw the panel; the screen's own ChangeTaskShow is its subscriber while it lives.
    std::vector<std::function<void()>> taskChangeEvent;
    bool whetherComboIsAchieve = false;
    bool whetherTask1Finished = false;
    bool whetherTask2Finished = false;
    bool whetherTask3Finished = false;

    // ---- widgets (found by name) ----
    vt::Ref<vt::GameObject> GameWindow_Tutorial;
    vt::Ref<vt::UIButton> PauseBtn;
    vt::Ref<vt::GameObject> PauseBtnEffect;

    // The widgets of one round-end window, as the code that fills either window sees them (the
    // game-over and pass-level windows share their make-up).
    struct RoundEndWindow : RoundEndWidgets {
        vt::Ref<vt::UILabel> HighScore;
        vt::Ref<vt::GameObject> NewRecord_E, NewRecord_C, Title_C, Title_E, ScoreTitle_C, ScoreTitle_E, HighScoreTitle_C,
            HighScoreTitle_E, TicketsTitle_C, TicketsTitle_E, TotalTicketsTitle_C, TotalTicketsTitle_E;
        vt::Ref<vt::UISprite> VazoreBall;
    };
    // The game-over window's widgets, then the pass-level window's.
    vt::Ref<vt::UIPanel> GameOver_Widget;
    vt::Ref<vt::UILabel> GameOver_Score, GameOver_HighScore, GameOver_Tickets, GameOver_ToTalTickets,
        GameOver_RemoveAdsPrice;
    vt::Ref<vt::UIButton> GameOver_ExitBtn, GameOver_ShopBtn, GameOver_RemoveAdsBtn, GameOver_DoubleBtn;
    vt::Ref<vt::GameObject> GameOver_ExitBtnEffect, GameOver_ShopBtnEffect, GameOver_RemoveAdsBtnEffect,
        GameOver_DoubleBtnEffect;
    vt::Ref<vt::GameObject> GameOver_NewRecord_E, GameOver_NewRecord_C, GameOver_Title_C, GameOver_Title_E,
        GameOver_ScoreTitle_C, GameOver_ScoreTitle_E, GameOver_HighScoreTitle_C, GameOver_HighScoreTitle_E,
        GameOver_TicketsTitle_C, GameOver_TicketsTitle_E, GameOver_TotalTicketsTitle_C, GameOver_TotalTicketsTitle_E,
        GameOver_Effect;
    vt::Ref<vt::UIButton> GameOver_RetryBtn;
    vt::Ref<vt::GameObject> GameOver_RetryBtnEffect;
    vt::Ref<vt::UISprite> GameOver_VazoreBall;
    vt::Ref<vt::UIPanel> PassLevel_Widget;
    vt::Ref<vt::UILabel> PassLevel_Score, PassLevel_HighScore, PassLevel_Tickets, PassLevel_ToTalTickets,
        PassLevel_RemoveAdsPrice;
    vt::Ref<vt::UIButton> PassLevel_ExitBtn, PassLevel_ShopBtn, PassLevel_RemoveAdsBtn, PassLevel_DoubleBtn;
    vt::Ref<vt::GameObject> PassLevel_ExitBtnEffect, PassLevel_ShopBtnEffect, PassLevel_RemoveAdsBtnEffect,
        PassLevel_DoubleBtnEffect;
    vt::Ref<vt::GameObject> PassLevel_NewRecord_E, PassLevel_NewRecord_C, PassLevel_Title_C, PassLevel_Title_E,
        PassLevel_ScoreTitle_C, PassLevel_ScoreTitle_E, PassLevel_HighScoreTitle_C, PassLevel_HighScoreTitle_E,
        PassLevel_TicketsTitle_C, PassLevel_TicketsTitle_E, PassLevel_TotalTicketsTitle_C,
        PassLevel_TotalTicketsTitle_E, PassLevel_Effect;
    vt::Ref<vt::UIButton> PassLevel_NextLevelBtn;
    vt::Ref<vt::GameObject> PassLevel_NextLevelBtnEffect;

    vt::Ref<vt::UIButton> Pause_GravityBtn, Pause_NoviceModeBtn, Pause_ExpertModeBtn;
    vt::Ref<vt::GameObject> Pause_GravityBtnEffect, Pause_NoviceModeBtnEffect, Pause_ExpertModeBtnEffect;
    vt::Ref<vt::UISprite> Pause_GravityBtnSprite;
    vt::Ref<vt::GameObject> Pause_NoviceModeOn, Pause_ExpertModeOn;
    vt::Ref<vt::GameObject> Pause_PlayerMode_c, Pause_PlayerMode_e, Pause_Novice_c, Pause_Novice_e, Pause_Expert_c,
        Pause_Expert_e, Pause_Trail_c, Pause_Trail_e, Pause_Sensitivity_c, Pause_Sensitivity_e;

    vt::Ref<vt::UIButton> InGame_HelpBtn;
    vt::Ref<vt::GameObject> InGame_HelpBtnEffect;

    vt::Ref<vt::GameObject> crazyModeContainer;
    // The Speedball round's clock in the bar, and its time.
    vt::Ref<vt::GameObject> SpeedballClock;
    vt::Ref<vt::UILabel> SpeedballClock_Time;
    vt::Ref<vt::UILabel> crazyMode_E, crazyMode_C;
    // The crazy level being played, as the level chooser numbers it ("LEVEL 3").
    vt::Ref<vt::UILabel> crazyMode_Level;
    struct TaskRow {
        vt::Ref<vt::GameObject> part;
        vt::Ref<vt::UILabel> info_E, info_C, num;
        vt::Ref<vt::Animation> animation;
    };
    std::array<TaskRow, 3> taskRows;

    // ---- called by the round controller and the ball ----
    void Reset();
    void HideTutorial();
    // Shows the tutorial window only (the round controller shows its plane).
    void ShowTutorial();
    void ShowGameOver();
    void ShowGameOverCrazyMode();
    void ShowPassLevel();
    void TaskChange();

    // ---- called by the host's answers ----
    void DoubleBtnClickCallBack(long long round) override;

    // ---- task panel ----
    void InitTask(const Task& task);
    void RefreshTaskInfo();
    void ChangeTaskShow();
    int CurrentTaskNum(int kind);
    int GameControllerData(int kind) const;
    std::string CurrentTaskInfo(int kind) const;

    // ---- round end ----
    // floor(raw × (1 + buff)) with a small allowance, worked in double so 100 at 0.05 pays 105.
    static int RewardWithBuff(int raw, float ballBuff);

    // ---- handlers of the buttons (each through the press pattern) ----
    void PauseBtnClick();
    void Pause_GravityBtnClick();
    void Pause_NoviceModeBtnClick();
    void Pause_ExpertModeBtnClick();
    void Pause_SensitivityChange(float value) override;
    void HelpBtnClick();

    // What the round end wrote, captured before it wrote it.
    int roundStartTotal() const { return totalBefore_; }
    bool roundIsRecord() const { return isRecord_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void bindWidgets();
    void bindRoundEndWindow(bool passLevel, RoundEndWindow& w) const;
    RoundEndWindow roundEndWindow(bool passLevel) const;
    RoundEndWidgets roundEndWidgets(bool passLevel) const override { return roundEndWindow(passLevel); }
    void keepRoundEndWindow(const RoundEndWindow& w, bool passLevel);
    void bindButtons();
    void JudgePauseWindow() override;
    void ShowLanguage(vt::GameObject* english, vt::GameObject* chinese) const;
    void SetUpCrazyLevel();
    void RecordRoundEnd() override;
    void FillRoundEndResults(const RoundEndWidgets& w, bool passLevel) override;
    bool celebratesGameOver() const override;
    bool hasNextLevel() const override;
    void ClearForRoundEnd() override;
    void RetryRound() override;
    void NextLevel() override;
    void ReturnSpawnedObjects() override;
    void KeepPlaceOnLeaving() override;
    void DrawGift(vt::UIButton& gift, bool ready) override;
    bool showingRoundEnd() const;
    vt::UIButton* PauseButton() const override;
    void ShowSpeedballClock();

    int bestBefore_ = 0;
    bool isRecord_ = false;
    int shownClockSeconds_ = -1;
};
