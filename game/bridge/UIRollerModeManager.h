#pragma once
// The overlay of the bridge game ("Scene_RollerMode"): the running score and ticket total with their
// counts, the combo badge, the Good / Great / Excellent pop-up after each box, the first-play tutorial
// (press, hold, release), the hint button, the pause window, the help panel, the revive and buy-hint
// dialog with its ticket shop, the rate dialog, the advert step, the game-over window with its ticket
// reward, and the return to the hall. It follows the in-game window pattern; pausing is the rules'
// own flag, not the global game state or the time scale.
//
// Every fall gets exactly one decision: whichever comes first of Cost paid, the Free video's success
// or Back decides it; later presses and answers do nothing. The dialog opens only for a request this
// screen made, on the host's cache answer or, when none comes within 1.5 s, from the last known cache
// state, so a silent host never leaves the player stuck.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/bridge/RollerModeScreen.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/bridge/DialogeTypeRollerMode.h"
#include "game/screens/InGameWindowPattern.h"

namespace vt {
class Animation;
class Camera;
class GameObject;
class UIButton;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
}  // namespace vt
class GameRollerModeManager;

class UIRollerModeManager final : public vt::Behaviour, public RollerModeScreen, public ModeScreenCallbacks {
public:
    static inline UIRollerModeManager* instance = nullptr;

    static constexpr int kCostTickets = 200;
    static constexpr float kCacheAnswerSeconds = 1.5f;
    static constexpr float kPopupSeconds = 1.0f;
    static constexpr float kWindowOpenSeconds = 0.35f;
    static constexpr int kScoreCountFrames = 20;
    static constexpr float kCircleShrink = 1.0f / 172.0f;
    static constexpr float kOffscreen = -1000.0f;
    // The dialog's two offers, clear of its card's border.
    static constexpr vt::Vec2 kFreeAt{-118.0f, -53.0f};
    static constexpr vt::Vec2 kCostAt{118.0f, -53.0f};
    static constexpr vt::Vec2 kCostAloneAt{0.0f, -53.0f};

    // ---- state ----
    DialogeTypeRollerMode dialogeType = DialogeTypeRollerMode::ReAlive;
    bool isShowGameOver = false;
    float preToTalTicketsCount = 0.0f;
    float ticketCountChangeStep = 0.0f;
    bool flagCalculateStepOnce = false;
    bool flagTicketCountToUp = false;
    bool flagTicketCountToDown = false;
    float _scoreCachePre = 0.0f;
    float _scoreAddStep = 0.0f;
    int _scoreTarget = 0;
    bool _isStartChangeScore = false;
    bool _whetherBuyRemoveAds = false;
    float fogStartUVValue = 0.0f;

    // ---- windows ----
    vt::Ref<vt::GameObject> GameWindow_InGame, GameWindow_Black, GameWindow_Pause, GameWindow_GameOver,
        GameWindow_Dialoge, GameWindow_Consume, GameWindow_Tutorial, GameWindow_RateDialoge, GameWindow_Loading,
        GameWindow_Mask, GameWindow_Ad, GameWindow_AdUnit;

    // ---- in-game ----
    vt::Ref<vt::UILabel> InGame_ScoreInfo, InGame_TicketInfo, InGame_HintCount, InGame_ComboCount, InGame_ScorePercent;
    vt::Ref<vt::UIButton> InGame_HelpBtn, InGame_PauseBtn, InGame_HintBtn;
    vt::Ref<vt::GameObject> InGame_HelpBtnEffect, InGame_PauseBtnEffect, InGame_HintBtnEffect;
    vt::Ref<vt::GameObject> InGame_HintInUseMask, InGame_ComboPart, InGame_ComboEffect, InGame_ScoreGetEffect;
    vt::Ref<vt::UISprite> InGame_ScoreGetLevelInfo, InGame_ScoreGetLevelInfoBg;
    vt::Ref<vt::GameObject> InGame_TutorialPart, InGame_TutorialPart_CircleOut, InGame_TutorialPart_Finger;
    vt::Ref<vt::UISprite> InGame_TutorialPart_Info;
    vt::Ref<vt::UITexture> InGame_FogMove;

    // ---- pause ----
    vt::Ref<vt::UIButton> Pause_ExitBtn, Pause_ResumeBtn, Pause_ShopBtn;
    vt::Ref<vt::GameObject> Pause_ExitBtnEffect, Pause_ResumeBtnEffect, Pause_ShopBtnEffect;
    vt::Ref<vt::UISlider> Pause_SoundSlider, Pause_MusicSlider;

    // ---- game over ----
    vt::Ref<vt::GameObject> GameOver_Title_E, GameOver_Title_C, GameOver_TicketsTitle_C, GameOver_TicketsTitle_E,
        GameOver_RecordTitle_C, GameOver_RecordTitle_E;
    vt::Ref<vt::UIButton> GameOver_ExitBtn, GameOver_RetryBtn, GameOver_ShopBtn, GameOver_RemoveAdsBtn;
    vt::Ref<vt::GameObject> GameOver_ExitBtnEffect, GameOver_RetryBtnEffect, GameOver_ShopBtnEffect,
        GameOver_RemoveAdsBtnEffect;
    vt::Ref<vt::UILabel> GameOver_TicketsGet, GameOver_Record, GameOver_RemoveAdsPrice;
    vt::Ref<vt::UISprite> GameOver_Frame, GameOver_Stars;

    // ---- dialog ----
    vt::Ref<vt::GameObject> Dialoge_Container, Dialoge_ContinueGameTitle, Dialoge_BuyHintTitle;
    vt::Ref<vt::UIButton> Dialoge_BackBtn, Dialoge_FreeBtn, Dialoge_CostBtn;
    vt::Ref<vt::GameObject> Dialoge_BackBtnEffect;

    // ---- help panel ----
    vt::Ref<vt::GameObject> Tutorial_Container;
    vt::Ref<vt::UIButton> Tutorial_BackBtn;
    vt::Ref<vt::GameObject> Tutorial_BackBtnEffect;

    // ---- ticket shop ----
    vt::Ref<vt::UIButton> ShopGold_CloseBtn;
    vt::Ref<vt::UIButton> ShopGold_BuyBtn[5];
    vt::Ref<vt::UILabel> ShopGold_price[5];

    // ---- rate dialog ----
    vt::Ref<vt::GameObject> RateDialoge_Container, RateDialoge_E, RateDialoge_C;
    vt::Ref<vt::UIButton> RateDialoge_ConfirmBtn, RateDialoge_CancelBtn;
    vt::Ref<vt::GameObject> RateDialoge_ConfirmBtnEffect, RateDialoge_CancelBtnEffect;

    vt::Ref<vt::Camera> _uiCam;
    vt::Ref<vt::UISprite> jindu;

    // ---- asked by the rules ----
    vt::Camera* GetUICam() override;
    void Reset() override;
    void UpdateScoreGet() override;
    void ShowComboInfo(int comboCount, int percentHundredths) override;
    void ShowScoreGetLevel(ScoreGetLevelInfo info, vt::Vec3 position) override;
    void HideScoreGetLevel();
    void ShowFirstGameTutorialStep1() override;
    void ShowFirstGameTutorialStep2() override;
    void ShowFirstGameDecreaseCircle() override;
    void ShowFirstGameTutorialStep3() override;
    void HideFirstGameTutorial() override;
    void InGame_RefreshHintCount() override;
    void InGame_HintClose() override;
    void ShowReAliveDialoge() override;

    // ---- asked by the host's answers ----
    void CacheVedioAdsReady() override;
    void Dialoge_FreeBtnClickCallBack(long long fall);
    void DoubleBtnClickCallBack(long long round) override { Dialoge_FreeBtnClickCallBack(round); }
    bool whetherBuyRemoveAds() const override { return _whetherBuyRemoveAds; }
    void RemoveAdsBtnClickCallBack() override;

    // ---- buttons (what a press does once the pattern lets it) ----
    void InGame_HintBtnClick();
    void Dialoge_FreeBtnClick();
    void Dialoge_CostBtnClick();
    void Dialoge_BackBtnClick();

    // ---- for those who look at the screen ----
    // A dialog request is waiting for the host's answer.
    bool dialogPending() const { return pending_.has_value(); }
    bool dialogOpen() const { return dialogOpen_; }
    // The current fall (or hint offer) has been decided.
    bool dialogDecided() const { return decided_; }
    // The reward of the last game over, as stored.
    int lastReward() const { return lastReward_; }
    const InGameWindowPattern& windows() const { return windows_; }

    // The game put in the background while the bridge is being crossed (the phone locked, the tab
    // hidden): the pause window opens at once, with no advert first, and waits for Resume. A dialog,
    // the help or the game-over card stays as it is.
    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Bind();
    void ChooseLanguage();
    GameRollerModeManager* Rules() const;
    bool fallBegun() const;
    bool dialogShowing() const;
    void CancelFreeVideo();
    vt::Coroutine FreeVideoCor();
    void Fade(float step) const;
    void ShowAdSlot();
    void HideAdSlot();
    void HideNativeAdvertForButton() const;
    void CountTickets();
    void HandleBackKey();
    void PayCost();

    // Pause and help.
    vt::Coroutine PauseBtnCor();
    void ShowPause();
    void HidePause();
    void ShowHelp();
    void HideHelp();

    // The dialog.
    void RequestDialog(DialogeTypeRollerMode type);
    vt::Coroutine WaitForCacheAnswer();
    void OpenDialogFromCache();
    void ShowDialoge();
    void HideDialoge();
    void AfterDialogeHidden();
    vt::Coroutine ShowAds();
    void ShowRateDialoge();
    void HideRateDialoge();
    void ShowGameOver();
    // The game-over card keeps its top and reaches just below its lowest button shown (Remove Ads,
    // else Exit and Shop), so no empty band is left at its foot once adverts are removed.
    void FitGameOverCard();
    // The stars over the game-over figures: none for no score, then one, two, or three for a game
    // that reached the best.
    static int GameOverStars(int score, int best);
    void ShowTicketShop();

    // Leaving.
    void Retry();
    void Exit(bool toShop);

    vt::Coroutine HidePopupLater();
    vt::Coroutine ReportWhenOpen(vt::Ref<vt::GameObject> window, float seconds = kWindowOpenSeconds);

    InGameWindowPattern windows_{*this, InGameWindowPattern::kBridge};
    std::optional<DialogeTypeRollerMode> pending_;
    vt::CoroutineId cacheWait_{};
    vt::CoroutineId popupWait_{};
    vt::CoroutineId freeVideoWarning_{};
    bool dialogOpen_ = false;
    bool decided_ = false;
    bool freeVideoStarted_ = false;
    // The number of the fall on show (AdvertRequests::newRound), which its free video names.
    long long fallId_ = 0;
    bool gameOverShown_ = false;
    bool rateOpen_ = false;
    bool slidersSilent_ = false;
    int lastReward_ = 0;
    vt::Tween dialogSlide_;
    vt::Tween helpSlide_;
    vt::Tween rateSlide_;
};
