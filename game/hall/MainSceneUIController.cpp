/*
 * Runs the hall, the main menu and its settings, level chooser and rate dialog. Awake finds the
 * widgets by name, hands the shared windows to windows_ and wires the clicks; Start then opens the
 * main window or the shop and fills in the texts. Most clicks pass through windows_, which runs an
 * action that changes the visible window and currentScene together, or sets the mode flags and
 * loads a scene. Update works from that shared state: it reports returns to the main window, rolls
 * the ticket counter towards GameDate::totalTickets, shows the gift's countdown and sends the back
 * key to the open window's handler.
 */
#include "game/hall/MainSceneUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/CaptionText.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/RewardItem.h"
#include "game/lane/GameController.h"
#include "game/screens/InGameWindowPattern.h"

using vt::GameObject;

namespace {

constexpr const char* kBoxShake = "GiftShake";

// Null passes straight through, so lookups can be nested: an object that was not found gives a
// null component, which the later `if (widget)` tests skip.
template <class T>
T* componentOf(GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

void setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// The info table's caption `pid` in the language shown, escapes resolved.
std::string caption(int pid, bool english) {
    // A table or row that cannot be found yields an empty string, so the label is blanked rather
    // than left with its old text.
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    if (!tables || !tables->_pLanguageInfoManager) return {};
    const P_LanguageInfoData* row = tables->_pLanguageInfoManager->GetItemByKey(pid);
    if (!row) return {};
    return CaptionText::Resolve(english ? row->GetValueE() : row->GetValueC());
}

// The "i/N" counter of a mode's button: the levels finished from the first one on, unbroken.
int finishedRun(const bool* finishLock, int count) {
    // A false entry counts as finished, since the scan walks over it and stops at the first true
    // one. {false, false, true, false} gives 2: the finished level behind the gap is not counted.
    // With no true entry the result is count itself.
    int i = 0;
    while (i < count && !finishLock[i]) ++i;
    return i;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// creation

void MainSceneUIController::Awake() {
    // 1.
    instance = this;
    fade();
    // 2.
    findWidgets();
    // These calls pass on pointers that findWidgets has just filled in, the progress sprite jindu
    // among them, so they have to follow it.
    windows_.setMask(GameWindow_Mask);
    windows_.setAdNotice(GameWindow_Ad);
    windows_.setLoadingWindow(GameWindow_Loading, jindu);
    hookHandlers();
    // The value comes from GameDate, so it is applied to the scene without being written back.
    applySnow(GameDate::isSnowEffectOn, false);
    if (GameDate::canGetFreeTickets) {
        ShowGift();
    } else {
        HideGift();
    }
    // The callback captures this hall by raw pointer, so OnDestroy has to clear it before the
    // object is gone.
    AudioController::hallShowGift = [this] { ShowGift(); };
    // 3.
    JudgeSetWindow();
    // 4. (A mode screen's Shop exit opens the shop as soon as the hall runs: see Start.)
    preToTalTicketsCount = static_cast<float>(GameDate::totalTickets);
    // The counter starts level with the stored total, so entering the hall shows the number at
    // once; only a later change of totalTickets makes it roll.
    showTickets(GameDate::totalTickets);
    flagCalculateStepOnce = flagTicketCountToUp = flagTicketCountToDown = false;
    progress.reset();
    sceneToload = false;
    sceneLoadOnce = true;
}

// Reads the currentScene it finds on entry to choose the first window: the three shop values lead
// to the shop, and anything else is set to Hall.
void MainSceneUIController::Start() {
    // The last step of the creation: a mode screen's Shop exit opens the shop on its stored tab
    // (timed sequences start once the hall is awake).
    if (currentScene == GameWindowState::ShopBuyBall || currentScene == GameWindowState::ShopBuyScene ||
        currentScene == GameWindowState::ShopUpgradeLevel) {
        // This takes the same path as a finger on the shop button, so currentScene keeps its shop
        // value until shopAction runs after the press.
        Hall_ShopBtnClick();
    } else {
        currentScene = GameWindowState::Hall;
    }
    // When first enabled: 1.
    GameDate::internalCheckSmallPhone();
    GameDate::internalInitBillingManager();
    // 2. The ticket shop copies the store's prices and starts its restore pass when it starts.
    // 3.
    if (GameDate::whetherRemoveAds) {
        // The advert's object and the host's banner are switched as a pair in both branches, so
        // that the layout and the banner agree.
        setActive(GameWindow_AdUnit, false);
        GameDate::internalHideAdmob();
    } else {
        setActive(GameWindow_AdUnit, true);
        GameDate::internalShowAdmob();
    }
    // 4.
    if (AudioController* audio = AudioController::instance) {
        audio->musicStop();
        audio->musicPlay();
    }
    GameDate::internalEscapseCanWork(true);
    // 5.
    fillCaptions();
    // 6.
    fillLevelCounters();
    if (GameWindow_Hall) vt::RunReport::append("windows", GameWindow_Hall->name());
    // Taking the starting value here means reportReturns reacts to later changes only; the main
    // window's first entry in the report was made just above.
    seenScene_ = currentScene;
}

// The instance pointer is cleared only while it still names this hall, so another hall that has
// already put itself there in Awake is kept.
void MainSceneUIController::OnDestroy() {
    if (instance == this) instance = nullptr;
    AudioController::hallShowGift = nullptr;
    // Otherwise the counting clip is stopped by updateTicketCounter when it reaches the total. A
    // hall left in the middle of a count gets no further Update, so the stop has to come from
    // here.
    if (AudioController* audio = AudioController::instance) audio->stopClip(AudioName::TicketCountChange);
}

// Looks up each widget by its object name, so renaming an object in the scene breaks the link
// here. A name that is not found is logged and leaves a null pointer, and the hall carries on
// without that widget.
void MainSceneUIController::findWidgets() {
    GameObject* self = &gameObject();
    auto window = [self](std::string_view name) {
        GameObject* found = GameUtility::FindDeepChild(self, name);
        // A string_view need not end in a zero byte, so its length is passed along through %.*s.
        if (!found) vt::Log::errorf("Hall: no window \"%.*s\"", static_cast<int>(name.size()), name.data());
        return found;
    };
    GameWindow_Hall = window("GameWindow_Hall");
    GameWindow_Set = window("GameWindow_Set");
    GameWindow_LevelChoose = window("GameWindow_LevelChoose");
    GameWindow_RateDialoge = window("GameWindow_RateDialoge");
    GameWindow_Loading = window("GameWindow_Loading");
    GameWindow_Black = window("GameWindow_Black");
    GameWindow_Mask = window("GameWindow_Mask");
    GameWindow_Snow = window("GameWindow_Snow");
    GameWindow_Ad = window("GameWindow_Ad");
    GameWindow_AdUnit = window("GameWindow_AdUnit");

    auto object = [](GameObject* parent, std::string_view name) -> GameObject* {
        // Nothing is logged for a null parent: one window that was not found gives one error
        // instead of another for each widget inside it.
        if (!parent) return nullptr;
        GameObject* found = GameUtility::FindDeepChild(parent, name);
        if (!found) {
            vt::Log::errorf("Hall: no \"%.*s\" under \"%s\"", static_cast<int>(name.size()), name.data(),
                            parent->name().c_str());
        }
        return found;
    };
    // The effect is searched for beneath the button itself, as every button calls its own
    // "effect". Passing nullptr skips that search for a button that has none.
    auto button = [&](GameObject* parent, std::string_view name, GameObject** effect) {
        GameObject* o = object(parent, name);
        if (effect) *effect = object(o, "effect");
        return componentOf<vt::UIButton>(o);
    };

    // Main window.
    GameObject* hall = GameWindow_Hall;
    Hall_LotteryBtn = button(hall, "LotteryBtn", nullptr);
    Hall_ClassicBtn = button(hall, "ClassicBtn", &Hall_ClassicBtnEffect);
    Hall_SpeedballBtn = button(hall, "SpeedballBtn", &Hall_SpeedballBtnEffect);
    Hall_CrazyBtn = button(hall, "CrazyBtn", &Hall_CrazyBtnEffect);
    Hall_BridgeModeBtn = button(hall, "BridgeModeBtn", &Hall_BridgeModeBtnEffect);
    Hall_HelixModeBtn = button(hall, "HelixModeBtn", &Hall_HelixModeBtnEffect);
    Hall_MoreGamesBtn = button(hall, "MoreGamesBtn", &Hall_MoreGamesBtnEffect);
    Hall_RateBtn = button(hall, "RateBtn", &Hall_RateBtnEffect);
    Hall_ShopBtn = button(hall, "ShopBtn", &Hall_ShopBtnEffect);
    Hall_SetBtn = button(hall, "SetBtn", &Hall_SetBtnEffect);
    Hall_PlusBtn = button(hall, "PlusBtn", &Hall_PlusBtnEffect);
    // The order here is the first index of Hall_Captions and must match the rows of kRows in
    // fillCaptions. Swapping two buttons in one place alone would give each the other's text.
    const std::array<vt::UIButton*, kCaptionedButtons> captioned = {Hall_ClassicBtn, Hall_CrazyBtn, Hall_BridgeModeBtn,
                                                                    Hall_HelixModeBtn, Hall_MoreGamesBtn, Hall_RateBtn};
    for (int b = 0; b < kCaptionedButtons; ++b) {
        GameObject* owner = captioned[static_cast<std::size_t>(b)] ? &captioned[static_cast<std::size_t>(b)]->gameObject() : nullptr;
        // Both Chinese labels come before both English ones, so line k of a caption is at index k
        // or 2 + k. fillCaptions relies on this layout.
        const char* names[4] = {"C_01", "C_02", "E_01", "E_02"};
        for (int k = 0; k < 4; ++k) {
            Hall_Captions[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] = componentOf<vt::UILabel>(object(owner, names[k]));
        }
    }
    Hall_CrazyBtn_LevelPassed = componentOf<vt::UILabel>(object(Hall_CrazyBtn ? &Hall_CrazyBtn->gameObject() : nullptr, "levelPassed"));
    Hall_HelixModeBtn_LevelPassed =
        componentOf<vt::UILabel>(object(Hall_HelixModeBtn ? &Hall_HelixModeBtn->gameObject() : nullptr, "levelPassed"));
    Hall_SnowEffectBtnOn = componentOf<vt::UIButton>(object(hall, "SnowEffectOn"));
    Hall_SnowEffectBtnOff = componentOf<vt::UIButton>(object(hall, "SnowEffectOff"));
    Hall_TotalTickets = componentOf<vt::UILabel>(object(hall, "ToTalTickets"));
    // Null labels are kept out of the list because showTickets uses its entries without a test.
    if (Hall_TotalTickets) ticketLabels_.push_back(Hall_TotalTickets);
    GameObject* gift = object(hall, "GiftBtn");
    Gift_GiftBtn = componentOf<vt::UIButton>(gift);
    Gift_Bg = componentOf<vt::UISprite>(object(gift, "Bg"));
    GameObject* box = object(gift, "Box");
    Gift_Box = componentOf<vt::UISprite>(box);
    Gift_BoxAnmatin = componentOf<vt::Animation>(box);
    Gift_DaojiShi = componentOf<vt::UILabel>(object(gift, "time"));
    // Holds the place until Update writes the first real countdown value.
    if (Gift_DaojiShi) Gift_DaojiShi->setText("00:00:00");
    Gift_free_e = componentOf<vt::UILabel>(object(gift, "E"));
    Gift_free_c = componentOf<vt::UILabel>(object(gift, "C"));
    Gift_Effect = object(gift, "Effect");

    // Settings.
    GameObject* set = GameWindow_Set;
    Set_BackBtn = button(set, "BackBtn", &Set_BackBtnEffect);
    Set_RankBtn = button(set, "RankBtn", &Set_RankBtnEffect);
    Set_SoundSlider = componentOf<vt::UISlider>(object(set, "SoundScorllBar"));
    Set_MusicSlider = componentOf<vt::UISlider>(object(set, "MusicScorllBar"));
    GameObject* gravity = object(set, "GravityBtn");
    Set_GravityBtn = componentOf<vt::UIButton>(gravity);
    Set_GravityBtnSprite = componentOf<vt::UISprite>(object(gravity, "Sprite"));
    Set_Vibrate = object(set, "vibrate");
    GameObject* vibrate = object(set, "VibrateBtn");
    Set_VibrateBtn = componentOf<vt::UIButton>(vibrate);
    Set_VibrateBtnSprite = componentOf<vt::UISprite>(object(vibrate, "Sprite"));
    Set_Privacy_ViewBtn = componentOf<vt::UIButton>(object(set, "ViewPrivacyBtn"));
    Set_Privacy_E = object(set, "Privacy_e");
    Set_Privacy_C = object(set, "Privacy_c");
    Set_AboutUs_ViewBtn = componentOf<vt::UIButton>(object(set, "ViewUsBtn"));
    Set_AboutUs_E = object(set, "AboutUs_e");
    Set_AboutUs_C = object(set, "AboutUs_c");
    Set_GDPRBtn = componentOf<vt::UIButton>(object(set, "GDPRBtn"));

    // Level chooser.
    GameObject* chooser = GameWindow_LevelChoose;
    LevelChoose_BackBtn = button(chooser, "BackBtn", &LevelChoose_BackBtnEffect);
    LevelChoose_Panel = componentOf<vt::UIPanel>(object(chooser, "LevelChoose"));
    LevelChoose_RewardEffect = object(chooser, "RewardEffect");
    LevelChoose_RewardItem.clear();
    // Object names count from 1 and the vector from 0, so "Reward_1" lands at index 0. A box that
    // is not found still takes its place as a null entry, which keeps the later indices in step;
    // whoever walks the vector has to test for null.
    for (int i = 1; i <= GameDate::lotteryRewardCount; ++i) {
        LevelChoose_RewardItem.push_back(componentOf<RewardItem>(object(chooser, "Reward_" + std::to_string(i))));
    }

    // Rate dialog.
    GameObject* rate = GameWindow_RateDialoge;
    RateDialoge_ConfirmBtn = button(rate, "ConfirmBtn", &RateDialoge_ConfirmBtnEffect);
    RateDialoge_CancelBtn = button(rate, "CancelBtn", &RateDialoge_CancelBtnEffect);
    RateDialoge_E = object(rate, "E");
    RateDialoge_C = object(rate, "C");

    // Loading.
    jindu = componentOf<vt::UISprite>(object(GameWindow_Loading, "jindu"));
}

// Has to run after findWidgets, since a button that is still null here is passed over and would
// stay without a handler.
void MainSceneUIController::hookHandlers() {
    auto hook = [this](vt::UIButton* b, Action handler) {
        // The handler is a pointer to a member function, called on the captured this. The buttons
        // belong to the hall's own object tree.
        if (b) b->addOnClick([this, handler] { (this->*handler)(); });
    };
    hook(Hall_LotteryBtn, &MainSceneUIController::Hall_LotteryBtnClick);
    hook(Hall_ClassicBtn, &MainSceneUIController::Hall_ClassicBtnClick);
    hook(Hall_SpeedballBtn, &MainSceneUIController::Hall_SpeedballBtnClick);
    hook(Hall_CrazyBtn, &MainSceneUIController::Hall_CrazyBtnClick);
    hook(Hall_BridgeModeBtn, &MainSceneUIController::Hall_BridgeModeBtnClick);
    hook(Hall_HelixModeBtn, &MainSceneUIController::Hall_HelixModeBtnClick);
    hook(Hall_ShopBtn, &MainSceneUIController::Hall_ShopBtnClick);
    hook(Hall_MoreGamesBtn, &MainSceneUIController::Hall_MoreGamesBtnClick);
    hook(Hall_RateBtn, &MainSceneUIController::Hall_RateBtnClick);
    hook(Hall_SetBtn, &MainSceneUIController::Hall_SetBtnClick);
    hook(Hall_PlusBtn, &MainSceneUIController::Hall_PlusBtnClick);
    hook(Hall_SnowEffectBtnOn, &MainSceneUIController::Hall_SnowEffectOnClick);
    hook(Hall_SnowEffectBtnOff, &MainSceneUIController::Hall_SnowEffectOffClick);
    hook(Gift_GiftBtn, &MainSceneUIController::Gift_GiftBtnClick);
    hook(Set_BackBtn, &MainSceneUIController::Set_BackBtnClick);
    hook(Set_RankBtn, &MainSceneUIController::Set_RankBtnClick);
    hook(Set_GravityBtn, &MainSceneUIController::Set_GravityBtnClick);
    hook(Set_VibrateBtn, &MainSceneUIController::Set_VibrateBtnClick);
    hook(Set_Privacy_ViewBtn, &MainSceneUIController::Set_PrivacyViewBtnClick);
    hook(Set_AboutUs_ViewBtn, &MainSceneUIController::Set_AboutUsViewBtnClick);
    hook(Set_GDPRBtn, &MainSceneUIController::Set_GDPRBtnClick);
    hook(LevelChoose_BackBtn, &MainSceneUIController::LevelChoose_BackBtnClick);
    hook(RateDialoge_ConfirmBtn, &MainSceneUIController::RateDialoge_ConfirmBtnClick);
    hook(RateDialoge_CancelBtn, &MainSceneUIController::RateDialoge_CancelBtnClick);
    // The sliders are hooked before JudgeSetWindow gives them their stored values, which is why
    // that method sets them without notifying.
    if (Set_SoundSlider) Set_SoundSlider->addOnChange([this](float v) { Set_SoundChange(v); });
    if (Set_MusicSlider) Set_MusicSlider->addOnChange([this](float v) { Set_MusicChange(v); });
}

// Lets another window show the same rolling number. The new label starts from the value now on
// display, not from the final total, so it agrees with the others in the middle of a count. Labels
// are not taken out of the list again, so one added here has to live as long as the hall keeps
// counting.
void MainSceneUIController::addTicketLabel(vt::UILabel* label) {
    if (!label) return;
    ticketLabels_.push_back(label);
    label->setText(std::to_string(static_cast<int>(preToTalTicketsCount)));
}

// ---------------------------------------------------------------------------------------------------
// each frame

void MainSceneUIController::Update() {
    // Every hall window is used with keys and pads as with a finger.
    vt::UI::system().focus().enabled = true;
    // A poll once per frame catches changes of currentScene made by other windows too, without
    // their having to call the hall.
    reportReturns();
    updateTicketCounter();
    windows_.UpdateLoadingBar();
    // The gift's countdown, in whole seconds.
    if (Gift_DaojiShi && AudioController::instance) {
        // The fraction is dropped and a negative rest becomes 0, so 59.9 seconds shows as 59 and
        // an expired timer stays at zero.
        const int seconds = static_cast<int>(std::max(0.0f, AudioController::instance->timeTotal));
        // The label is rebuilt only when the whole second changes, not on each frame.
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            Gift_DaojiShi->setText(giftTimeText(static_cast<float>(seconds)));
        }
    }
    handleBackKey();
}

// Turns the distance to cover into a step per Update call. A gap of 500 gives 5, about 100 frames;
// a gap of 50 gives 0.625, about 80 frames; from 10 down the step is fixed at 0.2, so 10 tickets
// take about 50 frames. Both limits are exclusive: a gap of exactly 100 is divided by 80 and moves
// by 1.25.
float MainSceneUIController::ticketCountStepFor(float gap) {
    if (gap > 100.0f) return gap / 100.0f;
    if (gap > 10.0f) return gap / 80.0f;
    return 0.2f;
}

// Moves the shown number towards the total by one step per frame. The direction is latched in one
// of two flags, of which at most one is set, and holds until the count ends. The total is read
// afresh each time: if it drops from 200 to 120 while an upward count stands at 150, the next step
// is already past the target and the number goes straight to 120.
void MainSceneUIController::updateTicketCounter() {
    const float total = static_cast<float>(GameDate::totalTickets);
    // 1.
    if (preToTalTicketsCount < total && !flagTicketCountToDown) {
        flagTicketCountToUp = true;
    } else if (preToTalTicketsCount > total && !flagTicketCountToUp) {
        flagTicketCountToDown = true;
    }
    if (!flagTicketCountToUp && !flagTicketCountToDown) return;
    // 2.
    if (!flagCalculateStepOnce) {
        // The step is worked out and the sound started once per count. Recomputing the step from
        // the shrinking gap on each frame would make the count slow down towards its end.
        flagCalculateStepOnce = true;
        ticketCountChangeStep = ticketCountStepFor(std::abs(total - preToTalTicketsCount));
        // The lottery gets the rolling number without this clip.
        if (currentScene != GameWindowState::Lottery && AudioController::instance) {
            AudioController::instance->playClip(AudioName::TicketCountChange);
        }
    }
    // 3.
    preToTalTicketsCount += flagTicketCountToUp ? ticketCountChangeStep : -ticketCountChangeStep;
    // The float keeps the fractions and the label gets the whole part: with a step of 0.625 from
    // 100, the first frame still shows 100 and the second, at 101.25, shows 101.
    showTickets(static_cast<int>(preToTalTicketsCount));
    // 4.
    if ((flagTicketCountToUp && preToTalTicketsCount >= total) || (flagTicketCountToDown && preToTalTicketsCount <= total)) {
        // A step seldom lands exactly on the target, so the value is set to it; a small overshoot
        // left in place would start a count the other way on the next frame.
        preToTalTicketsCount = total;
        showTickets(GameDate::totalTickets);
        if (AudioController::instance) AudioController::instance->stopClip(AudioName::TicketCountChange);
        // Clearing the three flags together ends the count and lets the next change choose its own
        // direction, step and sound.
        flagCalculateStepOnce = flagTicketCountToUp = flagTicketCountToDown = false;
    }
}

void MainSceneUIController::showTickets(int shown) {
    // Small steps often give the same whole number for several frames; those calls end here
    // without touching the labels.
    if (shown == shownTickets_) return;
    shownTickets_ = shown;
    const std::string text = std::to_string(shown);
    for (vt::UILabel* label : ticketLabels_) label->setText(text);
}

// Formats whole seconds as minutes and seconds behind a fixed "00:" for the hours: 125.7 becomes
// 125 and then "00:02:05". Negative input is shown as zero.
std::string MainSceneUIController::giftTimeText(float secondsLeft) {
    const int s = std::max(0, static_cast<int>(secondsLeft));
    // With a 32-bit int the minutes take at most eight digits, which makes 14 characters and the
    // terminator, well within the buffer.
    char text[24];
    std::snprintf(text, sizeof text, "00:%02d:%02d", s / 60, s % 60);
    return text;
}

// Gives the back key the same meaning as the open window's own back or cancel button by calling
// that click handler, so the effect, mask and state changes are the same for both.
void MainSceneUIController::handleBackKey() {
    if (!vt::Input::backPressed() || sceneToload) return;
    if (windows_.busy()) return;  // a press is already under way
    switch (currentScene) {
        case GameWindowState::Set: Set_BackBtnClick(); break;
        case GameWindowState::LevelChoose: LevelChoose_BackBtnClick(); break;
        case GameWindowState::RateDialoge: RateDialoge_CancelBtnClick(); break;
        default: break;  // the main window and the windows of the shop and lottery leave the key to them
    }
}

// ---------------------------------------------------------------------------------------------------
// the press pattern

void MainSceneUIController::fade() {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(kFadeStep);
}

// A press of one of the hall's buttons: the in-game screens' press pattern (effect, input mask, the
// action after the click delay, the mask kept until it has run).
void MainSceneUIController::press(GameObject* effect, Action action) {
    // Binds the action to this hall for windows_ to run later. By then the state may have moved
    // on, so an action reads what it needs when it runs.
    windows_.Click(effect, [this, action] { (this->*action)(); });
}

// Unlike press, this accepts any callable and the caller's own press options, and it hands Click's
// result back to the caller.
bool MainSceneUIController::Press(GameObject* effect, std::function<void()> action, InGameWindowPattern::Press press) {
    return windows_.Click(effect, std::move(action), std::move(press));
}

void MainSceneUIController::ShowEffect(GameObject* target) {
    // An empty action with When::Now plays the effect alone, with nothing to follow it.
    windows_.Click(target, {}, InGameWindowPattern::Press{.when = InGameWindowPattern::When::Now});
}

// Opens a window and lists it in the run's report in one step. The main window goes through
// showMain instead, since reportReturns lists it from the change of currentScene.
void MainSceneUIController::ShowWindow(GameObject* window) {
    if (!window) return;
    window->setActive(true);
    InGameWindowPattern::ReportWindow(window->name());
}

void MainSceneUIController::showMain() {
    currentScene = GameWindowState::Hall;
    setActive(GameWindow_Hall, true);
}

// The main window is back whenever what the hall shows returns to it, from any window (the shop's
// and the lottery's too): the run's report lists it then, once.
void MainSceneUIController::reportReturns() {
    // Only the values at two successive frames are compared, so leaving and returning within one
    // frame is not seen as a return.
    if (currentScene == seenScene_) return;
    if (currentScene == GameWindowState::Hall && GameWindow_Hall) vt::RunReport::append("windows", GameWindow_Hall->name());
    seenScene_ = currentScene;
}

// ---------------------------------------------------------------------------------------------------
// main window

void MainSceneUIController::Hall_LotteryBtnClick() {
    GameDate::internalEscapseCanWork(false);
    fade();
    // The wheel is reached through a callback. Without one no window opens, so the escape setting
    // turned off above is turned on again before the handler ends.
    if (openLottery) {
        openLottery();
        return;
    }
    vt::Log::error("Hall: the lottery wheel is not in this hall");
    GameDate::internalEscapseCanWork(true);
}

void MainSceneUIController::Hall_ClassicBtnClick() {
    // The test comes before the escape setting is changed. A press that arrives while another is
    // under way must not switch it off, as no window of its own would follow to switch it on
    // again. The other handlers that open a window or a mode keep this order too.
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_ClassicBtnEffect, &MainSceneUIController::classicAction);
}

void MainSceneUIController::classicAction() { startMode(true, false); }

void MainSceneUIController::Hall_SpeedballBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_SpeedballBtnEffect, &MainSceneUIController::speedballAction);
}

// Speedball sets the classic flag as well as its own, so a test of ClassicMode alone holds for
// both modes; SpeedballMode tells them apart.
void MainSceneUIController::speedballAction() { startMode(true, false, true); }

void MainSceneUIController::Hall_CrazyBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_CrazyBtnEffect, &MainSceneUIController::crazyAction);
}

// Crazy mode does not load a scene here: it opens the level chooser, and startCrazyLevel starts
// the game once a level is picked.
void MainSceneUIController::crazyAction() {
    fade();
    if (LevelChoose_Panel) LevelChoose_Panel->setAlpha(kPanelStartAlpha);
    // Each reward box is initialised again on every opening, before the window is shown. Entries
    // can be null when a box was not found.
    for (RewardItem* box : LevelChoose_RewardItem) {
        if (box) box->Init();
    }
    ShowWindow(GameWindow_LevelChoose);
    currentScene = GameWindowState::LevelChoose;
}

void MainSceneUIController::Hall_BridgeModeBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_BridgeModeBtnEffect, &MainSceneUIController::bridgeAction);
}

void MainSceneUIController::bridgeAction() {
    // Asked before anything is changed, so when the scene is not there the hall simply stays as it
    // is. helixAction does the same.
    if (!sceneAvailable(SceneNames::RollerMode)) return;
    fade();
    setBallTexture();
    loadModeScene(SceneNames::RollerMode);
}

void MainSceneUIController::Hall_HelixModeBtnClick() {
    // The helix guard: every level done leaves nothing to start.
    if (GameDate::helixModeCurrentLevel == GameDate::helixModeLevelCount &&
        !GameDate::helixModeLevelFinishLock[GameDate::helixModeLevelCount - 1]) {
        // The guard returns before the escape setting is touched, so showing this message leaves
        // nothing to undo. It needs both conditions: the current level equal to the level count
        // and the last level's lock entry false, which stands for finished.
        GameDate::internalShowDialoge(kAllHelixDone);
        return;
    }
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_HelixModeBtnEffect, &MainSceneUIController::helixAction);
}

void MainSceneUIController::helixAction() {
    if (!sceneAvailable(SceneNames::Helix)) return;
    fade();
    setBallTexture();
    loadModeScene(SceneNames::Helix);
}

void MainSceneUIController::Hall_ShopBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_ShopBtnEffect, &MainSceneUIController::shopAction);
}

void MainSceneUIController::shopAction() {
    // The callback takes over completely, including the change of currentScene.
    if (openShop) {
        openShop();
        return;
    }
    vt::Log::error("Hall: the shop is not in this hall");
    // Start may have come here with currentScene still on a shop tab. Without a shop to show, it
    // has to go back to Hall, or the back key and the return report would work from a window that
    // is not open.
    currentScene = GameWindowState::Hall;
    GameDate::internalEscapseCanWork(true);
}

// No hall window opens from this button, so the escape setting is left alone.
void MainSceneUIController::Hall_MoreGamesBtnClick() {
    press(Hall_MoreGamesBtnEffect, &MainSceneUIController::moreGamesAction);
}

void MainSceneUIController::moreGamesAction() { GameDate::internalMoreApp(); }

void MainSceneUIController::Hall_RateBtnClick() {
    press(Hall_RateBtnEffect, &MainSceneUIController::rateAction);
}

void MainSceneUIController::rateAction() {
    // HideRateDialoge goes back to whatever preScene holds, so it must be set before the dialog is
    // shown.
    preScene = GameWindowState::Hall;
    ShowRateDialoge();
}

void MainSceneUIController::Hall_SetBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(false);
    press(Hall_SetBtnEffect, &MainSceneUIController::setAction);
}

void MainSceneUIController::setAction() {
    fade();
    // The main window is not deactivated; the settings open while it is still active, and
    // currentScene alone says which of them the back key belongs to.
    ShowWindow(GameWindow_Set);
    currentScene = GameWindowState::Set;
}

void MainSceneUIController::Hall_PlusBtnClick() {
    press(Hall_PlusBtnEffect, &MainSceneUIController::Hall_TicketsPlusBtnClick);
}

void MainSceneUIController::Hall_TicketsPlusBtnClick() {
    if (openTicketShop) {
        openTicketShop();
        return;
    }
    vt::Log::error("Hall: the ticket shop is not in this hall");
}

void MainSceneUIController::Hall_SnowEffectOnClick() { applySnow(false, true); }
void MainSceneUIController::Hall_SnowEffectOffClick() { applySnow(true, true); }

// Keeps the snow object and the two buttons in step, with one button visible at a time. `store`
// separates a player's choice, which is saved, from the value applied in Awake, which came from
// the save.
void MainSceneUIController::applySnow(bool on, bool store) {
    setActive(GameWindow_Snow, on);
    // "SnowEffectOn" shows while it snows and stops it; "SnowEffectOff" shows while it does not.
    if (Hall_SnowEffectBtnOn) Hall_SnowEffectBtnOn->gameObject().setActive(on);
    if (Hall_SnowEffectBtnOff) Hall_SnowEffectBtnOff->gameObject().setActive(!on);
    if (store) GameDate::saveSnowEffect(on);
}

// ---------------------------------------------------------------------------------------------------
// mode starts

void MainSceneUIController::setBallTexture() {
    // A negative index would turn into a very large std::size_t, so the single size test below
    // covers both ends. With no material, no such texture or a null entry, the material keeps the
    // texture it has.
    const auto i = static_cast<std::size_t>(GameDate::ballTexture);
    if (ballMat && i < ballTex.size() && ballTex[i]) ballMat->mainTexture = ballTex[i];
}

// More than a query: on failure it also turns the escape setting back on, because the click
// handler switched it off before the action ran. Call it where staying in the hall is the right
// outcome.
bool MainSceneUIController::sceneAvailable(std::string_view scene) {
    if (vt::Engine::current().hasScene(scene)) return true;
    vt::Log::errorf("Hall: %.*s is not in this build; the hall stays", static_cast<int>(scene.size()), scene.data());
    GameDate::internalEscapseCanWork(true);
    return false;
}

// Writes all three mode flags on every start, so none is left over from the mode played before.
// They are set ahead of the load, so the next scene finds them ready.
void MainSceneUIController::startMode(bool classic, bool crazy, bool speedball) {
    fade();
    GameController::ClassicMode = classic;
    GameController::CrazyMode = crazy;
    GameController::SpeedballMode = speedball;
    setBallTexture();
    // Scene skin 7 plays on the Pro lane, once this build has it.
    const bool pro = GameDate::sceneTexture == 7 && vt::Engine::current().hasScene(SceneNames::GamePro);
    // Skin 7 without the Pro scene falls back to the normal lane, as every other skin does, so a
    // mode start does not depend on that scene.
    loadModeScene(pro ? SceneNames::GamePro : SceneNames::Game);
}

void MainSceneUIController::loadModeScene(std::string_view scene) {
    // One load per visit: a second press only changed the flags.
    ShowLoading(std::string(scene));
}

// The loading window is listed in the run's report only when windows_ accepted the request; a
// refused one returns false and leaves no entry.
bool MainSceneUIController::ShowLoading(std::string sceneName) {
    if (!windows_.ShowLoading(std::move(sceneName))) return false;
    if (GameWindow_Loading) InGameWindowPattern::ReportWindow(GameWindow_Loading->name());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// gift

void MainSceneUIController::ShowGift() {
    if (Gift_BoxAnmatin) Gift_BoxAnmatin->play(kBoxShake);
    // The collider decides whether the gift can be pressed, so it is switched together with the
    // sprites. HideGift is the exact counterpart.
    if (Gift_GiftBtn && Gift_GiftBtn->collider()) Gift_GiftBtn->collider()->setEnabled(true);
    if (Gift_Box) Gift_Box->setSpriteName("Main_Gift_Normal");
    if (Gift_Bg) Gift_Bg->setSpriteName("Main_Gift_BgNormal");
}

void MainSceneUIController::HideGift() {
    if (Gift_BoxAnmatin) Gift_BoxAnmatin->stop();
    // The shake can be stopped at any point of its swing, so the box is turned back upright, after
    // the stop, to keep it from resting at an angle.
    if (Gift_Box) Gift_Box->gameObject().transform().setLocalEulerAngles(vt::Vec3{0.0f});
    if (Gift_GiftBtn && Gift_GiftBtn->collider()) Gift_GiftBtn->collider()->setEnabled(false);
    if (Gift_Box) Gift_Box->setSpriteName("Main_Gift_Disable");
    if (Gift_Bg) Gift_Bg->setSpriteName("Main_Gift_BgDisable");
}

void MainSceneUIController::Gift_GiftBtnClick() {
    if (!GameDate::canGetFreeTickets) return;
    // HideGift comes first because it disables the collider. canGetFreeTickets stays true until
    // GiftPayCor has paid, so without this a second press during the wait would start a second
    // payment coroutine.
    HideGift();
    if (AudioController::instance) AudioController::instance->playClip(AudioName::StayOnLineGift);
    StartCoroutine(GiftPayCor());
}

// Pays the gift after a short wait, restarts the countdown and shows the effect for the rest of
// the time.
vt::Coroutine MainSceneUIController::GiftPayCor() {
    co_await vt::WaitForSeconds{kGiftPaySeconds};
    // The flag is read again because it may have changed during the wait; if it is already false
    // nothing is paid, but the countdown and the effect still follow.
    if (GameDate::canGetFreeTickets) {
        // The ready flag falls with the tickets paid, in one transaction: a kill loses neither.
        ProfileChange change;
        change.reason = "timed gift";
        change.tickets = kGiftTickets;
        change.canGetFreeTickets = false;
        GameDate::saveChange(change);
    }
    if (AudioController::instance) AudioController::instance->resetDaoJiShi();
    setActive(Gift_Effect, true);
    // kGiftEffectSeconds is measured from the press, so the part already spent waiting is taken
    // off. With 2 seconds in all and 0.5 before payment, the effect would be visible for 1.5.
    co_await vt::WaitForSeconds{kGiftEffectSeconds - kGiftPaySeconds};
    setActive(Gift_Effect, false);
}

// ---------------------------------------------------------------------------------------------------
// settings

void MainSceneUIController::JudgeSetWindow() {
    auto toggle = [](vt::UISprite* s, bool on) {
        if (s) s->setSpriteName(on ? "Pause_OnBtn" : "Pause_OffBtn");
    };
    toggle(Set_GravityBtnSprite, GameDate::isGravityOn);
    toggle(Set_VibrateBtnSprite, GameDate::isVibrationOn);
    // On iOS the vibration caption, its switch and the leaderboard button are taken out of the
    // settings.
    if (GameDate::iosPlatform) {
        setActive(Set_Vibrate, false);
        if (Set_VibrateBtn) Set_VibrateBtn->gameObject().setActive(false);
        if (Set_RankBtn) Set_RankBtn->gameObject().setActive(false);
    }
    // Setting the value silently matters because the change handlers are already hooked: a
    // notifying call would send the stored value straight back to be saved.
    if (Set_SoundSlider) Set_SoundSlider->setValueWithoutNotify(GameDate::soundValue);
    if (Set_MusicSlider) Set_MusicSlider->setValueWithoutNotify(GameDate::musicValue);
    const bool english = GameDate::showEnglishVersion;
    // Each text exists once per language, and the two conditions are opposites, so exactly one of
    // each pair is switched on.
    setActive(Set_Privacy_E, english);
    setActive(Set_AboutUs_E, english);
    setActive(Set_Privacy_C, !english);
    setActive(Set_AboutUs_C, !english);
}

void MainSceneUIController::Set_SoundChange(float value) { GameDate::saveSoundValue(value); }

void MainSceneUIController::Set_MusicChange(float value) {
    // The save has to come first: UpdateMusicVolume is given no value, so the new one must already
    // be stored when it is called. This makes the change audible while the slider moves.
    GameDate::saveMusicValue(value);
    if (AudioController::instance) AudioController::instance->UpdateMusicVolume();
}

void MainSceneUIController::Set_GravityBtnClick() {
    GameDate::saveGravity(!GameDate::isGravityOn);
    // The sprite is chosen from the flag as it stands after the save, so the picture follows the
    // stored setting and not the press. The vibration switch works the same way.
    if (Set_GravityBtnSprite) Set_GravityBtnSprite->setSpriteName(GameDate::isGravityOn ? "Pause_OnBtn" : "Pause_OffBtn");
}

void MainSceneUIController::Set_VibrateBtnClick() {
    GameDate::saveVibration(!GameDate::isVibrationOn);
    if (Set_VibrateBtnSprite) Set_VibrateBtnSprite->setSpriteName(GameDate::isVibrationOn ? "Pause_OnBtn" : "Pause_OffBtn");
}

void MainSceneUIController::Set_RankBtnClick() {
    press(Set_RankBtnEffect, &MainSceneUIController::rankAction);
}

void MainSceneUIController::rankAction() { GameDate::internalPopLeaderBoard(); }

void MainSceneUIController::Set_PrivacyViewBtnClick() { vt::Application::openURL(kPrivacyPage); }
void MainSceneUIController::Set_AboutUsViewBtnClick() { vt::Application::openURL(kWebsite); }
void MainSceneUIController::Set_GDPRBtnClick() { GameDate::internalShowGDPRForm(); }

void MainSceneUIController::Set_BackBtnClick() {
    if (windows_.busy()) return;
    // Closing is the mirror image of opening: the escape setting goes on when the press is taken,
    // while the window itself disappears later, in setBackAction.
    GameDate::internalEscapseCanWork(true);
    press(Set_BackBtnEffect, &MainSceneUIController::setBackAction);
}

void MainSceneUIController::setBackAction() {
    fade();
    setActive(GameWindow_Set, false);
    showMain();
}

// ---------------------------------------------------------------------------------------------------
// level chooser

void MainSceneUIController::LevelChoose_LevelItemClick(int index) {
    // A level item has no press effect of its own here, so the target is null and the action is
    // run with When::Now instead of after the click delay.
    windows_.Click(nullptr, [this, index] { startCrazyLevel(index); }, {.when = InGameWindowPattern::When::Now});
}

void MainSceneUIController::startCrazyLevel(int index) {
    // The range is tested before the lock is read, and || stops at the first true part, so an
    // index outside 0 to crazyModeLevelCount - 1 does not reach the array. A true entry means the
    // level is still locked, and the tap does nothing.
    if (index < 0 || index >= GameDate::crazyModeLevelCount || GameDate::crazyModeLevelLock[static_cast<std::size_t>(index)]) {
        return;
    }
    // Stored before startMode begins the load, so the level is already chosen when the game scene
    // starts.
    GameDate::crazyModeLevel = index;
    startMode(false, true);
}

void MainSceneUIController::LevelChoose_BackBtnClick() {
    if (windows_.busy()) return;
    GameDate::internalEscapseCanWork(true);
    press(LevelChoose_BackBtnEffect, &MainSceneUIController::levelChooseBackAction);
}

void MainSceneUIController::levelChooseBackAction() {
    fade();
    setActive(GameWindow_LevelChoose, false);
    // Puts the panel back to its starting alpha while the window is hidden, the same value
    // crazyAction sets before showing it.
    if (LevelChoose_Panel) LevelChoose_Panel->setAlpha(kPanelStartAlpha);
    showMain();
}

void MainSceneUIController::LevelChoose_ShowRewardEffect(vt::Vec3 targetPos) {
    // The sound does not depend on the effect object and plays even when that was not found.
    if (AudioController::instance) AudioController::instance->playClip(AudioName::chipBurst);
    if (!LevelChoose_RewardEffect) return;
    LevelChoose_RewardEffect->transform().setLocalPosition(targetPos);
    // Switching the object off and on again lets a second reward restart an effect that is still
    // showing, now at the new position.
    LevelChoose_RewardEffect->setActive(false);
    LevelChoose_RewardEffect->setActive(true);
    // The timer of an earlier reward has to be stopped, or it would hide the new effect too soon.
    // With a 2 second effect, a second reward at 1.5 would vanish after half a second.
    if (rewardEffectCor_) StopCoroutine(rewardEffectCor_);
    rewardEffectCor_ = StartCoroutine(RewardEffectCor());
}

vt::Coroutine MainSceneUIController::RewardEffectCor() {
    co_await vt::WaitForSeconds{kRewardEffectSeconds};
    setActive(LevelChoose_RewardEffect, false);
}

// ---------------------------------------------------------------------------------------------------
// rate dialog

void MainSceneUIController::ShowRateDialoge() {
    // Callers set preScene beforehand, as this method overwrites currentScene without remembering
    // it.
    fade();
    setActive(RateDialoge_E, GameDate::showEnglishVersion);
    setActive(RateDialoge_C, !GameDate::showEnglishVersion);
    setActive(GameWindow_Black, true);
    ShowWindow(GameWindow_RateDialoge);
    currentScene = GameWindowState::RateDialoge;
}

// The way out for both confirm and cancel. It returns to the window noted in preScene, and
// showMain is called only when that is the hall, so another window is not covered by the main one.
void MainSceneUIController::HideRateDialoge() {
    fade();
    setActive(GameWindow_Black, false);
    setActive(GameWindow_RateDialoge, false);
    currentScene = preScene;
    if (currentScene == GameWindowState::Hall) showMain();
}

void MainSceneUIController::RateDialoge_ConfirmBtnClick() {
    press(RateDialoge_ConfirmBtnEffect, &MainSceneUIController::rateConfirmAction);
}

void MainSceneUIController::rateConfirmAction() {
    if (GameDate::androidPlatform) {
        GameDate::internalShowApp();
    } else {
        GameDate::internalShowAppNormal();
    }
    // The reward is paid once per installation, at once and with its mark, in one transaction: no
    // wait in which leaving the hall could lose it, and no kill that could pay it twice.
    InGameWindowPattern::GrantRateReward();
    // Closes the dialog whether or not a reward was due, after the grant has been made.
    HideRateDialoge();
}

// The dialog's closing method serves directly as the action. The back key arrives here too,
// through handleBackKey.
void MainSceneUIController::RateDialoge_CancelBtnClick() {
    press(RateDialoge_CancelBtnEffect, &MainSceneUIController::HideRateDialoge);
}

// ---------------------------------------------------------------------------------------------------
// adverts

void MainSceneUIController::ShowAdWarning(int _adType) { startAdWarning(_adType, {}); }

// False means that the request was not taken and no notice started, so the caller has to deal with
// it; true means the notice has been started and the request will follow from it.
bool MainSceneUIController::ShowAdWarningFor(const AdvertRequest& request) {
    // One video at a time: not while its notice shows, nor while the host has not answered it.
    if (adWarningShowing_ || HostRequests::isOpen(HostRequests::Kind::Video)) return false;
    // The lambda keeps its own copy of the request: the parameter is a reference, and the caller's
    // object may be gone by the time the coroutine gets to ask.
    startAdWarning(1, [request] { AdvertRequests::ask(request); });
    return true;
}

void MainSceneUIController::startAdWarning(int adType, std::function<void()> ask) {
    // ShowAdWarning comes here without a test of its own, so the check is repeated; a second
    // notice is dropped, not queued.
    if (adWarningShowing_) {
        vt::Log::debug("---------  An advert is already on its way  ------");
        return;
    }
    // Set before the coroutine starts, since AdWarningCor clears it at its end. In the other order
    // a coroutine that finished at once would have its reset overwritten, and no further advert
    // could start.
    adWarningShowing_ = true;
    if (GameWindow_Ad) InGameWindowPattern::ReportWindow(GameWindow_Ad->name());
    StartCoroutine(AdWarningCor(adType, std::move(ask)));
}

// Wraps the notice only to learn when it is over. `ask` is taken by value because the coroutine
// goes on after the caller has returned, and it then lives in the coroutine's own frame.
vt::Coroutine MainSceneUIController::AdWarningCor(int adType, std::function<void()> ask) {
    co_await windows_.ShowAdWarning(adType, std::move(ask));
    adWarningShowing_ = false;
}

// ---------------------------------------------------------------------------------------------------
// captions and counters

void MainSceneUIController::fillCaptions() {
    // Rows of the first and second caption of each captioned button.
    static constexpr int kRows[kCaptionedButtons][2] = {{0, 1}, {2, 1}, {3, 4}, {25, 4}, {6, 7}, {8, 9}};
    // Rows follow the button order set in findWidgets: index 2, the bridge button, uses table rows
    // 3 and 4, while index 3, the helix button, uses 25 and again 4 for its second line.
    const bool english = GameDate::showEnglishVersion;
    for (int b = 0; b < kCaptionedButtons; ++b) {
        const auto& labels = Hall_Captions[static_cast<std::size_t>(b)];
        for (int line = 0; line < 2; ++line) {
            vt::UILabel* c = labels[static_cast<std::size_t>(line)];
            // The English labels follow the two Chinese ones, so the second line's English label
            // is at index 3, "E_02".
            vt::UILabel* e = labels[static_cast<std::size_t>(2 + line)];
            const std::string text = caption(kRows[b][line], english);
            // The other language's label is emptied rather than hidden, so that two texts do not
            // lie on top of each other.
            if (english) {
                if (e) e->setText(text);
                if (c) c->setText("");
            } else {
                if (c) c->setText(text);
                if (e) e->setText("");
            }
        }
    }
    // The gift's caption, row 10.
    if (english) {
        // The gift has one label per language instead of two lines, so it is filled apart from the
        // table above, by the same rule of filling one and clearing the other.
        if (Gift_free_e) Gift_free_e->setText(caption(10, true));
        if (Gift_free_c) Gift_free_c->setText("");
    } else {
        if (Gift_free_c) Gift_free_c->setText(caption(10, false));
        if (Gift_free_e) Gift_free_e->setText("");
    }
}

// Writes the progress as "finished/total", for example "3/40" for three unbroken levels out of
// forty. With none finished the label is not touched and keeps the text it has in the scene.
void MainSceneUIController::fillLevelCounters() {
    const int crazy = finishedRun(GameDate::crazyModeLevelFinishLock.data(), GameDate::crazyModeLevelCount);
    if (crazy > 0 && Hall_CrazyBtn_LevelPassed) {
        Hall_CrazyBtn_LevelPassed->setText(std::to_string(crazy) + "/" + std::to_string(GameDate::crazyModeLevelCount));
    }
    const int helix = finishedRun(GameDate::helixModeLevelFinishLock.data(), GameDate::helixModeLevelCount);
    if (helix > 0 && Hall_HelixModeBtn_LevelPassed) {
        Hall_HelixModeBtn_LevelPassed->setText(std::to_string(helix) + "/" + std::to_string(GameDate::helixModeLevelCount));
    }
}
