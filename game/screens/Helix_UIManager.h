#pragma once
// The 2D screen over the helix tower ("Scene_Helix"): the current and next level, the descent
// progress bar, the total score and its pop, the drifting fog, the gift and its progress, the pause
// window with the helix settings, the rate dialog, the game-over and pass-level windows with their
// rewards, counts, doubling and ad removal, and the way back to the hall. Widgets are found by name
// below the screen's object when it is created; the round controller resets it at every round start
// and starts its round-end sequence.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/helix/HelixScreen.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/screens/InGameScreen.h"

namespace vt {
class Animation;
class Camera;
class GameObject;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
class UITexture;
}  // namespace vt

class Helix_UIManager final : public InGameScreen, public HelixScreen, public ModeScreenCallbacks {
public:
    Helix_UIManager() : InGameScreen(InGameWindowPattern::kHelix) {}

    static inline Helix_UIManager* instance = nullptr;

    // ---- tuning ----
    static constexpr float kCountDelay = 1.5f;
    static constexpr float kPauseAdvertChance = 0.7f;
    // Below this floor a game over shows an advert only by chance.
    static constexpr int kEarlyFloor = 10;

    // ---- window state ----
    int _cacheCurrentTotalScore = 0;
    float fogStartUVValue = 0.0f;

    // ---- widgets (found by name) ----
    vt::Ref<vt::GameObject> GameWindow_GameOver, GameWindow_PassLevel, GameWindow_InGame,
        GameWindow_Mask, GameWindow_Loading, GameWindow_Ad;
    vt::Ref<vt::GameObject> passLevelEffect;
    vt::Ref<vt::Camera> _uiCam;

    vt::Ref<vt::UIButton> InGame_PauseBtn, InGame_SaveDataBtn, InGame_PassLevelBtn;
    vt::Ref<vt::GameObject> InGame_PauseBtnEffect, InGame_SaveDataBtnEffect, InGame_PassLevelBtnEffect;
    vt::Ref<vt::Animation> InGame_TotalScoreEffect;
    vt::Ref<vt::UILabel> InGame_CurrentLevel, InGame_NextLevel, InGame_TotalScore, InGame_TotaoScoreEffectInfo;
    vt::Ref<vt::UISprite> InGame_Progress;
    vt::Ref<vt::UITexture> InGame_FogMove;

    vt::Ref<vt::UIButton> Pause_ResumeBtn, Pause_ExitBtn, Pause_ShopBtn, Pause_VibrateBtn, Pause_TrailBtn;
    vt::Ref<vt::GameObject> Pause_VibrateBtnEffect, Pause_TrailBtnEffect, Pause_Vibrate, Pause_TrailOn;
    vt::Ref<vt::UISprite> Pause_VibrateBtnSprite;
    vt::Ref<vt::UISlider> Pause_SoundSlider, Pause_MusicSlider, Pause_Sensitivity;

    // The game-over and pass-level windows share their make-up.
    struct RoundEndWindow {
        vt::Ref<vt::UIPanel> Widget;
        vt::Ref<vt::UILabel> Score, Tickets, ToTalTickets, RemoveAdsPrice;
        vt::Ref<vt::UIButton> ExitBtn, ShopBtn, RetryBtn, NextLevelBtn, RemoveAdsBtn, DoubleBtn;
        vt::Ref<vt::GameObject> ExitBtnEffect, ShopBtnEffect, RetryBtnEffect, NextLevelBtnEffect, RemoveAdsBtnEffect,
            DoubleBtnEffect, Effect;
    };
    RoundEndWindow GameOver_, PassLevel_;

    vt::Ref<vt::UIButton> RateDialoge_ConfirmBtn, RateDialoge_CancelBtn;
    vt::Ref<vt::UISprite> jindu;

    // ---- called by the round controller ----
    vt::Camera* GetUICam() override;
    void Reset() override;
    void RefreshLevelInfo();
    void ShowGameOver() override;
    void ShowPassLevelEffect() override;
    void ShowPassLevel() override;

    // ---- called by the host's answers ----
    void DoubleBtnClickCallBack() override;
    void CacheVedioAdsReady() override {}
    bool whetherBuyRemoveAds() const override { return _whetherBuyRemoveAds; }
    void RemoveAdsBtnClickCallBack() override;

    // ---- round end ----
    void ShowGameOverAfterJudge() override;
    void ShowPassLevelAfterJudge() override;
    // The progress bar's fill with the ball over floor `loft` (1-based) of a tower of `count` floors.
    static float ProgressFill(int loft, int count);

    // ---- handlers of the buttons (each through the press pattern) ----
    void PauseBtnClick();
    void Pause_VibrateBtnClick();
    void Pause_TrailBtnClick();
    void Pause_SoundChange(float value);
    void Pause_MusicChange(float value);
    void Pause_SensitivityChange(float value);
    void GameOver_ExitBtnClick();
    void GameOver_ShopBtnClick();
    void GameOver_RetryBtnClick();
    void PassLevel_ExitBtnClick();
    void PassLevel_ShopBtnClick();
    void PassLevel_NextLevelBtnClick();
    // Development buttons (hidden in the game as shipped).
    void SaveData();
    void PassLevelTest();

    // The floor the ball had reached when the round ended.
    int roundEndFloor() const { return endFloor_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void bindWidgets();
    void bindRoundEndWindow(vt::GameObject* window, const char* panelName, RoundEndWindow& w);
    void bindButtons();
    void JudgePauseWindow() override;
    void PayGift() override;
    void RecordRoundEnd();
    vt::Coroutine PauseCor();
    vt::Coroutine CountDelayCor(bool celebrate);
    void FillRoundEndWindow(RoundEndWindow& w, bool passLevel);
    bool interstitialDue() const override;
    void ShowRoundEndTotal(const std::string& text) override;
    void RevealButtons() override;
    vt::GameObject* roundEndPart(bool passLevel, RoundEndPart part) const override;
    void RetryRound();
    void NextLevel();

    vt::CoroutineId countDelay_{};
    bool roundEndRecorded_ = false;
    bool windowFilled_ = false;
    bool doubled_ = false;
    int winThisRound_ = 0;
    int totalBefore_ = 0;
    int levelPlayed_ = 1;
    int endFloor_ = 1;
};
