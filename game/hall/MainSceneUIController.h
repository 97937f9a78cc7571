#pragma once
// The hall's window controller, on the root object of "Scene_Hall". It owns every window of the hall:
// the main window with the four mode buttons, the settings window, the crazy-level chooser with its
// gift boxes, the rate dialog, the loading window and the timed gift; it starts the mode scenes with
// the lane's mode flags, keeps the animated ticket counter and is the hall-side target of the host's
// callbacks. Its static start window outlives the hall scene: a mode screen sets it before it loads
// "Scene_Hall", and the hall reads it when it is created.
//
// The shop, the lottery wheel and the ticket shop are windows of this hall built by their own
// controllers: each hooks in how it opens (openShop, openLottery, openTicketShop) and the labels the
// ticket counter drives, and uses the shared pieces below (ShowEffect, ShowWindow, ShowAdWarning,
// ShowLoading, loadScene). A button whose window is not in this hall logs one error and stays.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/SceneLoadProgress.h"
#include "game/foundation/GameWindowState.h"
#include "game/native/AdvertRequests.h"
#include "game/screens/InGameWindowPattern.h"

namespace vt {
class Animation;
class GameObject;
class Material;
class Texture;
class UIBoxCollider;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
}  // namespace vt
class RewardItem;

class MainSceneUIController final : public vt::Behaviour {
public:
    static inline MainSceneUIController* instance = nullptr;
    // What is showing; values ShopBuyBall, ShopBuyScene and ShopUpgradeLevel open the shop at once.
    static inline GameWindowState& currentScene = hallStartWindow;
    // The window to return to, or the kind of item in the buy dialog.
    static inline GameWindowState preScene = GameWindowState::Null;

    // ---- tuning ----
    static constexpr float kEffectSeconds = 0.2f;      // the press effect and the input mask
    static constexpr float kClickDelay = 0.3f;         // from a press to its action
    static constexpr float kAdWarningSeconds = 1.0f;   // the notice before an advert
    static constexpr float kFadeStep = 0.03f;
    static constexpr int kRateReward = 2000;
    static constexpr int kGiftTickets = 100;
    static constexpr float kGiftPaySeconds = 0.5f;     // from the gift's press to its tickets
    static constexpr float kGiftEffectSeconds = 2.0f;
    static constexpr float kRewardEffectSeconds = 1.0f;
    static constexpr float kPanelStartAlpha = 0.01f;
    static constexpr std::string_view kPrivacyPage = "https://vantrel.example/privacy";
    static constexpr std::string_view kWebsite = "https://vantrel.example/";
    static constexpr std::string_view kAllHelixDone = "You have completed all levels!";

    // ---- ticket counter ----
    float preToTalTicketsCount = 0.0f;  // the number shown
    float ticketCountChangeStep = 0.0f;
    bool flagCalculateStepOnce = false;
    bool flagTicketCountToUp = false;
    bool flagTicketCountToDown = false;
    // The amount per frame for a gap between the shown number and the total.
    static float ticketCountStepFor(float gap);

private:
    // The in-game screens' window pattern, with the hall's timing: presses, the advert notice and
    // the loading display.
    InGameWindowPattern windows_{*this, InGameWindowPattern::Timing{kEffectSeconds, kClickDelay}};

public:
    // ---- scene loading (the pattern's) ----
    SceneLoadProgress& progress = windows_.progress;  // async, flag_jindu, flag_displayjindu
    bool& sceneToload = windows_.sceneToload;         // a load has begun
    bool& sceneLoadOnce = windows_.sceneLoadOnce;     // at most one load per visit to the hall

    // ---- ball skins: one picture per skin, the material the lanes' balls share, the large preview ----
    std::vector<std::shared_ptr<vt::Texture>> ballTex;
    std::shared_ptr<vt::Material> ballMat;
    std::shared_ptr<vt::Material> ballPreView;

    // ---- windows ----
    vt::GameObject* GameWindow_Hall = nullptr;
    vt::GameObject* GameWindow_Set = nullptr;
    vt::GameObject* GameWindow_LevelChoose = nullptr;
    vt::GameObject* GameWindow_RateDialoge = nullptr;
    vt::GameObject* GameWindow_Loading = nullptr;
    vt::GameObject* GameWindow_Black = nullptr;
    vt::GameObject* GameWindow_Mask = nullptr;
    vt::GameObject* GameWindow_Snow = nullptr;
    vt::GameObject* GameWindow_Ad = nullptr;
    vt::GameObject* GameWindow_AdUnit = nullptr;

    // ---- main window ----
    vt::UIButton* Hall_LotteryBtn = nullptr;
    vt::UIButton* Hall_ClassicBtn = nullptr;
    vt::UIButton* Hall_SpeedballBtn = nullptr;
    vt::UIButton* Hall_CrazyBtn = nullptr;
    vt::UIButton* Hall_BridgeModeBtn = nullptr;
    vt::UIButton* Hall_HelixModeBtn = nullptr;
    vt::UIButton* Hall_MoreGamesBtn = nullptr;
    vt::UIButton* Hall_RateBtn = nullptr;
    vt::UIButton* Hall_ShopBtn = nullptr;
    vt::UIButton* Hall_SetBtn = nullptr;
    vt::UIButton* Hall_PlusBtn = nullptr;
    vt::GameObject* Hall_ClassicBtnEffect = nullptr;
    vt::GameObject* Hall_SpeedballBtnEffect = nullptr;
    vt::GameObject* Hall_CrazyBtnEffect = nullptr;
    vt::GameObject* Hall_BridgeModeBtnEffect = nullptr;
    vt::GameObject* Hall_HelixModeBtnEffect = nullptr;
    vt::GameObject* Hall_MoreGamesBtnEffect = nullptr;
    vt::GameObject* Hall_RateBtnEffect = nullptr;
    vt::GameObject* Hall_ShopBtnEffect = nullptr;
    vt::GameObject* Hall_SetBtnEffect = nullptr;
    vt::GameObject* Hall_PlusBtnEffect = nullptr;
    // The two-language captions of the six captioned buttons: [button][C_01, C_02, E_01, E_02].
    enum CaptionedButton { Classic, Crazy, Bridge, Helix, MoreGames, Rate, kCaptionedButtons };
    std::array<std::array<vt::UILabel*, 4>, kCaptionedButtons> Hall_Captions{};
    vt::UILabel* Hall_CrazyBtn_LevelPassed = nullptr;
    vt::UILabel* Hall_HelixModeBtn_LevelPassed = nullptr;
    vt::UIButton* Hall_SnowEffectBtnOn = nullptr;
    vt::UIButton* Hall_SnowEffectBtnOff = nullptr;
    vt::UILabel* Hall_TotalTickets = nullptr;
    // Gift.
    vt::UIButton* Gift_GiftBtn = nullptr;
    vt::UISprite* Gift_Bg = nullptr;
    vt::UISprite* Gift_Box = nullptr;
    vt::Animation* Gift_BoxAnmatin = nullptr;
    vt::UILabel* Gift_DaojiShi = nullptr;
    vt::UILabel* Gift_free_e = nullptr;
    vt::UILabel* Gift_free_c = nullptr;
    vt::GameObject* Gift_Effect = nullptr;

    // ---- settings window ----
    vt::UIButton* Set_BackBtn = nullptr;
    vt::GameObject* Set_BackBtnEffect = nullptr;
    vt::UIButton* Set_RankBtn = nullptr;
    vt::GameObject* Set_RankBtnEffect = nullptr;
    vt::UISlider* Set_SoundSlider = nullptr;
    vt::UISlider* Set_MusicSlider = nullptr;
    vt::UIButton* Set_GravityBtn = nullptr;
    vt::UISprite* Set_GravityBtnSprite = nullptr;
    vt::GameObject* Set_Vibrate = nullptr;
    vt::UIButton* Set_VibrateBtn = nullptr;
    vt::UISprite* Set_VibrateBtnSprite = nullptr;
    vt::UIButton* Set_Privacy_ViewBtn = nullptr;
    vt::GameObject* Set_Privacy_E = nullptr;
    vt::GameObject* Set_Privacy_C = nullptr;
    vt::UIButton* Set_AboutUs_ViewBtn = nullptr;
    vt::GameObject* Set_AboutUs_E = nullptr;
    vt::GameObject* Set_AboutUs_C = nullptr;
    vt::UIButton* Set_GDPRBtn = nullptr;

    // ---- level chooser ----
    vt::UIButton* LevelChoose_BackBtn = nullptr;
    vt::GameObject* LevelChoose_BackBtnEffect = nullptr;
    vt::UIPanel* LevelChoose_Panel = nullptr;
    vt::GameObject* LevelChoose_RewardEffect = nullptr;
    std::vector<RewardItem*> LevelChoose_RewardItem;  // "Reward_1" .. "Reward_82", in that order

    // ---- rate dialog ----
    vt::UIButton* RateDialoge_ConfirmBtn = nullptr;
    vt::GameObject* RateDialoge_ConfirmBtnEffect = nullptr;
    vt::UIButton* RateDialoge_CancelBtn = nullptr;
    vt::GameObject* RateDialoge_CancelBtnEffect = nullptr;
    vt::GameObject* RateDialoge_E = nullptr;
    vt::GameObject* RateDialoge_C = nullptr;

    // ---- loading window ----
    vt::UISprite* jindu = nullptr;

    // ---- the windows of the shop, the lottery wheel and the ticket shop hook in here ----
    std::function<void()> openShop;        // opens the shop on the tab stored in the profile
    std::function<void()> openLottery;
    std::function<void()> openTicketShop;
    // Ticket labels the counter drives besides the main window's (the shop's, the buy dialog's).
    void addTicketLabel(vt::UILabel* label);

    // ---- main window handlers ----
    void Hall_LotteryBtnClick();
    void Hall_ClassicBtnClick();
    void Hall_SpeedballBtnClick();
    void Hall_CrazyBtnClick();
    void Hall_BridgeModeBtnClick();
    void Hall_HelixModeBtnClick();
    void Hall_ShopBtnClick();
    void Hall_MoreGamesBtnClick();
    void Hall_RateBtnClick();
    void Hall_SetBtnClick();
    void Hall_PlusBtnClick();
    // Opens the ticket shop: every "+" and every purchase that falls short.
    void Hall_TicketsPlusBtnClick();
    void Hall_SnowEffectOnClick();
    void Hall_SnowEffectOffClick();
    void Gift_GiftBtnClick();
    void ShowGift();
    void HideGift();

    // ---- settings handlers ----
    void Set_BackBtnClick();
    void Set_RankBtnClick();
    void Set_SoundChange(float value);
    void Set_MusicChange(float value);
    void Set_GravityBtnClick();
    void Set_VibrateBtnClick();
    void Set_PrivacyViewBtnClick();
    void Set_AboutUsViewBtnClick();
    void Set_GDPRBtnClick();
    void JudgeSetWindow();

    // ---- level chooser ----
    void LevelChoose_BackBtnClick();
    void LevelChoose_LevelItemClick(int index);
    void LevelChoose_ShowRewardEffect(vt::Vec3 targetPos);

    // ---- rate dialog ----
    void ShowRateDialoge();
    void HideRateDialoge();
    void RateDialoge_ConfirmBtnClick();
    void RateDialoge_CancelBtnClick();

    // ---- shared with the shop, the lottery wheel and the ticket shop ----
    // The press effect: the effect restarts, the input mask shows; both go 0.2 s later. Refused while
    // another press of the hall is under way (the mask is up).
    void ShowEffect(vt::GameObject* target);
    // A press is being handled.
    bool pressBusy() const { return windows_.busy(); }
    // The figure the hall's ticket counters show (-1 before the first).
    int shownTicketCount() const { return shownTickets_; }
    // The press of every button of the hall and its windows (the in-game screens' pattern): effect,
    // mask, `action` after the click delay (or at once with `.when = Now`), then the mask goes. False
    // when refused: another press is under way, the hall is loading a scene, or the host has not
    // answered a request of the kind the button asks for.
    bool Press(vt::GameObject* effect, std::function<void()> action, InGameWindowPattern::Press press);
    // Shows a window and lists it in the run's report.
    void ShowWindow(vt::GameObject* window);
    // The notice, then 1 s later a rewarded video (non-zero) or a full-screen advert (0). A call while
    // the notice of an earlier one still shows is ignored.
    void ShowAdWarning(int _adType);
    bool adWarningShowing() const { return adWarningShowing_; }
    // What every rewarded-video button of the hall does: unless a notice is already showing, shows
    // the notice and then asks for the video `request` says it pays (AdvertRequests::ask). False
    // when the press was ignored.
    bool ShowAdWarningFor(const AdvertRequest& request);
    // Starts loading a scene behind the loading window, once per visit; false when a load has begun.
    bool ShowLoading(std::string sceneName);

    // "mm" and "ss" of the gift's countdown, as the gift label shows it: 600 s reads "00:10:00".
    static std::string giftTimeText(float secondsLeft);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Action = void (MainSceneUIController::*)();

    void findWidgets();
    void hookHandlers();
    void applySnow(bool on, bool store);
    void fillCaptions();
    void fillLevelCounters();
    void updateTicketCounter();
    void showTickets(int shown);
    void setBallTexture();
    void startMode(bool classic, bool crazy, bool speedball = false);
    void loadModeScene(std::string_view scene);
    // A mode whose scene this build lacks: one clear error, and the hall stays as it was.
    bool sceneAvailable(std::string_view scene);
    void fade();
    void showMain();
    void reportReturns();
    void press(vt::GameObject* effect, Action action);
    void startAdWarning(int adType, std::function<void()> ask);
    void handleBackKey();
    void startCrazyLevel(int index);

    // The actions that follow a press by the click delay.
    void classicAction();
    void speedballAction();
    void crazyAction();
    void bridgeAction();
    void helixAction();
    void shopAction();
    void moreGamesAction();
    void rateAction();
    void setAction();
    void rankAction();
    void setBackAction();
    void levelChooseBackAction();
    void rateConfirmAction();

    vt::Coroutine AdWarningCor(int adType, std::function<void()> ask);
    vt::Coroutine GiftPayCor();
    vt::Coroutine RewardEffectCor();

    std::vector<vt::UILabel*> ticketLabels_;
    int shownTickets_ = -1;
    int shownSeconds_ = -1;
    bool adWarningShowing_ = false;
    GameWindowState seenScene_ = GameWindowState::Null;
    vt::CoroutineId rewardEffectCor_{};
};
