/*
 * Runs the overlay of the bridge game: it finds its widgets once in the scene, shows what the
 * rules report, and passes the player's answers back through the rules' pause flag and their Reset
 * and ReAlive. A fall travels from ShowReAliveDialoge through a question about the video cache to
 * the dialog. From there it goes to a revive, or by way of an advert or the rate card to the game
 * over. The flags pending_, dialogOpen_, decided_ and gameOverShown_ mark the stage reached, and
 * delayed callbacks test them again because the stage can change while they wait. Widgets may be
 * absent, so Bind must come before any use and the uses check for null.
 */
#include "game/bridge/UIRollerModeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/bridge/GameRollerModeManager.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/GameWindowState.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/native/NativeCallbackTargets.h"

using namespace vt;

namespace {

constexpr float kFogDrift = 0.03f;  // of the fog picture's width per second of fogStartUVValue
// The position in this table ties a pack to its button and price: entry 0 is bought with BuyBtn01
// and priced by Price_0 and GameDate::tickets0. Reordering it means reordering the list in
// ShowTicketShop too.
constexpr const char* kTicketPacks[5] = {"zelkor_tobbinax_ticketsitem_0", "zelkor_tobbinax_ticketsitem_1",
                                         "zelkor_tobbinax_ticketsitem_2", "zelkor_tobbinax_ticketsitem_3",
                                         "zelkor_tobbinax_ticketsitem_4"};
constexpr const char* kRemoveAds = "zelkor_tobbinax_removeads";

// Does nothing for an empty reference, so callers can switch optional windows without testing them
// first.
void show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

// A missing widget is logged once here, at binding, and comes back as null. The screen then runs
// without it, which is why later code tests the reference at the point of use.
template <class T>
T* widget(const Ref<GameObject>& parent, const char* name) {
    GameObject* p = parent.get();
    T* found = p ? GameUtility::FindDeepChild<T>(p, name) : nullptr;
    if (!found) Log::errorf("UIRollerModeManager: no %s below %s", name, p ? p->name().c_str() : "(missing window)");
    return found;
}

GameObject* object(const Ref<GameObject>& parent, const char* name) {
    GameObject* p = parent.get();
    GameObject* found = p ? GameUtility::FindDeepChild(p, name) : nullptr;
    if (!found) Log::errorf("UIRollerModeManager: no %s below %s", name, p ? p->name().c_str() : "(missing window)");
    return found;
}

// Unlike the lookups above this one stays silent: a button may have no "effect" child, and the
// null result is passed on as it is.
GameObject* effectOf(UIButton* button) { return button ? button->gameObject().findChild("effect") : nullptr; }

void punch(UILabel* label) {
    if (!label) return;
    Tweens::punchScale(label->transform(), Vec3{0.3f}, 0.2f, 10, 1.0f);
}

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

// Returns a reference, either to the static text or to the argument itself, so the argument must
// outlive the use of the result; a temporary string must not be passed.
const std::string& priceOr(const std::string& price) {
    static const std::string loading = "Loading";
    return price.empty() ? loading : price;
}

}  // namespace

// ---- creation ----

void UIRollerModeManager::Awake() {
    instance = this;
    RollerModeScreen::Register(this);
    NativeCallbackTargets::registerModeScreen(this);
    // Binding comes before the two steps below it, which switch objects that Bind has just looked
    // up. Done earlier, they would meet empty references and change nothing.
    Bind();
    show(InGame_TutorialPart, GameDate::firstStartGameVantrel);
    fogStartUVValue = 0.0f;
    ChooseLanguage();
    windows_.sceneToload = false;
    windows_.sceneLoadOnce = true;
}

void UIRollerModeManager::OnDestroy() {
    RollerModeScreen::Unregister(this);
    NativeCallbackTargets::unregisterModeScreen(this);
    // Cleared only while it still points here, so a screen that has already taken over the static
    // pointer keeps it when this older one is destroyed.
    if (instance == this) instance = nullptr;
}

void UIRollerModeManager::Bind() {
    GameObject& root = gameObject();
    // Looks a window up by name among the root's children. A missing one is logged and gives an
    // empty reference, after which the widget lookups below it report "(missing window)".
    auto window = [&root](const char* name) {
        GameObject* w = root.findChild(name);
        if (!w) Log::errorf("UIRollerModeManager: the screen has no window %s", name);
        return Ref<GameObject>(w);
    };
    GameWindow_InGame = window("GameWindow_InGame");
    GameWindow_Black = window("GameWindow_Black");
    GameWindow_Pause = window("GameWindow_Pause");
    GameWindow_GameOver = window("GameWindow_GameOver");
    GameWindow_Dialoge = window("GameWindow_Dialoge");
    GameWindow_Consume = window("GameWindow_Consume");
    GameWindow_Tutorial = window("GameWindow_Tutorial");
    GameWindow_RateDialoge = window("GameWindow_RateDialoge");
    GameWindow_Loading = window("GameWindow_Loading");
    GameWindow_Mask = window("GameWindow_Mask");
    GameWindow_Ad = window("GameWindow_Ad");
    GameWindow_AdUnit = window("GameWindow_AdUnit");
    windows_.setMask(GameWindow_Mask.get());
    windows_.setAdNotice(GameWindow_Ad.get());
    jindu = widget<UISprite>(GameWindow_Loading, "jindu");
    windows_.setLoadingWindow(GameWindow_Loading.get(), jindu.get());
    if (GameObject* camera = root.findChild("Camera")) _uiCam = camera->getComponent<Camera>();
    if (!_uiCam) Log::error("UIRollerModeManager: the screen has no overlay camera \"Camera\"");

    // In-game.
    const Ref<GameObject>& inGame = GameWindow_InGame;
    InGame_ScoreInfo = widget<UILabel>(inGame, "scoreGet");
    InGame_TicketInfo = widget<UILabel>(inGame, "ticketCount");
    InGame_HelpBtn = widget<UIButton>(inGame, "HelpBtn");
    InGame_PauseBtn = widget<UIButton>(inGame, "PauseBtn");
    InGame_HintBtn = widget<UIButton>(inGame, "HintBtn");
    InGame_HelpBtnEffect = effectOf(InGame_HelpBtn.get());
    InGame_PauseBtnEffect = effectOf(InGame_PauseBtn.get());
    InGame_HintBtnEffect = effectOf(InGame_HintBtn.get());
    InGame_HintCount = widget<UILabel>(inGame, "hintCountInfo");
    InGame_HintInUseMask = object(inGame, "InUseMask");
    // Must be bound before the count, effect and percent that follow, because they are searched
    // for below this part and not below the whole window. The tutorial part is used the same way
    // further down.
    InGame_ComboPart = object(inGame, "ComboPart");
    InGame_ComboCount = widget<UILabel>(InGame_ComboPart, "comboCount");
    InGame_ComboEffect = object(InGame_ComboPart, "Effect");
    InGame_ScorePercent = widget<UILabel>(InGame_ComboPart, "scorePercent");
    InGame_ScoreGetLevelInfo = widget<UISprite>(inGame, "ScoreGetLevelInfo");
    if (UISprite* popup = InGame_ScoreGetLevelInfo.get()) {
        if (GameObject* bg = popup->gameObject().findChild("Bg")) InGame_ScoreGetLevelInfoBg = bg->getComponent<UISprite>();
    }
    InGame_ScoreGetEffect = object(inGame, "ScoreGetEffect");
    InGame_TutorialPart = object(inGame, "TutorialPart");
    InGame_TutorialPart_CircleOut = object(InGame_TutorialPart, "circleOut");
    InGame_TutorialPart_Finger = object(InGame_TutorialPart, "finger");
    InGame_TutorialPart_Info = widget<UISprite>(InGame_TutorialPart, "info");
    InGame_FogMove = widget<UITexture>(inGame, "FogMove");
    // The press is refused while a dialog is open or sliding away, a question is pending, the game
    // is over or the ball falls. PauseBtnCor tests again after its waits, since this test only
    // covers the moment of the press.
    windows_.bindRoutine(InGame_PauseBtn.get(), InGame_PauseBtnEffect.get(), [this] { return PauseBtnCor(); },
                         {.accept = [this] { return !dialogShowing() && !pending_ && !gameOverShown_ && !fallBegun(); }});
    windows_.bind(InGame_HelpBtn.get(), InGame_HelpBtnEffect.get(), [this] {
        // The ball may have begun to fall during the click delay: its dialog comes instead.
        if (!dialogOpen_ && !pending_ && !gameOverShown_ && !fallBegun()) ShowHelp();
    }, {.accept = [this] { return !dialogOpen_ && !pending_ && !gameOverShown_ && !fallBegun(); }});
    // Attached directly because the handler does its own checks and then calls Click itself.
    if (UIButton* hint = InGame_HintBtn.get()) hint->addOnClick([this] { InGame_HintBtnClick(); });

    // Pause.
    Pause_ExitBtn = widget<UIButton>(GameWindow_Pause, "ExitBtn");
    Pause_ResumeBtn = widget<UIButton>(GameWindow_Pause, "ResumeBtn");
    Pause_ShopBtn = widget<UIButton>(GameWindow_Pause, "ShopBtn");
    Pause_ExitBtnEffect = effectOf(Pause_ExitBtn.get());
    Pause_ResumeBtnEffect = effectOf(Pause_ResumeBtn.get());
    Pause_ShopBtnEffect = effectOf(Pause_ShopBtn.get());
    Pause_SoundSlider = widget<UISlider>(GameWindow_Pause, "SoundScorllBar");
    Pause_MusicSlider = widget<UISlider>(GameWindow_Pause, "MusicScorllBar");
    windows_.bind(Pause_ResumeBtn.get(), Pause_ResumeBtnEffect.get(), [this] { HidePause(); });
    windows_.bind(Pause_ExitBtn.get(), Pause_ExitBtnEffect.get(), [this] { Exit(false); });
    windows_.bind(Pause_ShopBtn.get(), Pause_ShopBtnEffect.get(), [this] { Exit(true); });
    // Slider changes are saved as they happen, except while slidersSilent_ is set: ShowPause then
    // writes the stored values into the sliders, and that is not a change by the player.
    if (UISlider* s = Pause_SoundSlider.get()) {
        s->addOnChange([this](float v) {
            if (!slidersSilent_) GameDate::saveSoundValue(v);
        });
    }
    if (UISlider* s = Pause_MusicSlider.get()) {
        s->addOnChange([this](float v) {
            if (slidersSilent_) return;
            GameDate::saveMusicValue(v);
            // The music is already playing, so the new volume is applied at once as well as saved.
            if (AudioController::instance) AudioController::instance->UpdateMusicVolume();
        });
    }

    // Game over.
    GameOver_Title_E = object(GameWindow_GameOver, "Title_E");
    GameOver_Title_C = object(GameWindow_GameOver, "Title_C");
    GameOver_TicketsTitle_C = object(GameWindow_GameOver, "TicketsTitle_C");
    GameOver_TicketsTitle_E = object(GameWindow_GameOver, "TicketsTitle_E");
    GameOver_RecordTitle_C = object(GameWindow_GameOver, "RecordTitle_C");
    GameOver_RecordTitle_E = object(GameWindow_GameOver, "RecordTitle_E");
    GameOver_ExitBtn = widget<UIButton>(GameWindow_GameOver, "ExitBtn");
    GameOver_RetryBtn = widget<UIButton>(GameWindow_GameOver, "RetryBtn");
    GameOver_ShopBtn = widget<UIButton>(GameWindow_GameOver, "ShopBtn");
    GameOver_RemoveAdsBtn = widget<UIButton>(GameWindow_GameOver, "RemoveAdsBtn");
    GameOver_ExitBtnEffect = effectOf(GameOver_ExitBtn.get());
    GameOver_RetryBtnEffect = effectOf(GameOver_RetryBtn.get());
    GameOver_ShopBtnEffect = effectOf(GameOver_ShopBtn.get());
    GameOver_RemoveAdsBtnEffect = effectOf(GameOver_RemoveAdsBtn.get());
    GameOver_TicketsGet = widget<UILabel>(GameWindow_GameOver, "Tickets");
    GameOver_Record = widget<UILabel>(GameWindow_GameOver, "Record");
    GameOver_Frame = widget<UISprite>(GameWindow_GameOver, "Frame");
    GameOver_Stars = widget<UISprite>(GameWindow_GameOver, "Stand");
    if (UIButton* b = GameOver_RemoveAdsBtn.get()) {
        if (GameObject* price = b->gameObject().findChild("Price")) GameOver_RemoveAdsPrice = price->getComponent<UILabel>();
    }
    windows_.bind(GameOver_RetryBtn.get(), GameOver_RetryBtnEffect.get(), [this] { Retry(); });
    windows_.bind(GameOver_ExitBtn.get(), GameOver_ExitBtnEffect.get(), [this] { Exit(false); });
    windows_.bind(GameOver_ShopBtn.get(), GameOver_ShopBtnEffect.get(), [this] { Exit(true); });
    // The flag is raised before the purchase is requested, so it already stands when an answer
    // arrives. Reset lowers it for the next game.
    windows_.bind(GameOver_RemoveAdsBtn.get(), GameOver_RemoveAdsBtnEffect.get(), [this] {
        _whetherBuyRemoveAds = true;
        GameDate::internalBuyItem(kRemoveAds);
    }, {.asks = HostRequests::Kind::Purchase});

    // Dialog.
    Dialoge_Container = object(GameWindow_Dialoge, "Container");
    Dialoge_BackBtn = widget<UIButton>(GameWindow_Dialoge, "BackBtn");
    Dialoge_FreeBtn = widget<UIButton>(GameWindow_Dialoge, "FreeBtn");
    Dialoge_CostBtn = widget<UIButton>(GameWindow_Dialoge, "CostBtn");
    Dialoge_BackBtnEffect = effectOf(Dialoge_BackBtn.get());
    Dialoge_ContinueGameTitle = object(GameWindow_Dialoge, "ContinueGameTitle");
    Dialoge_BuyHintTitle = object(GameWindow_Dialoge, "BuyHintTitle");
    // The three dialog buttons share one decision, so they go through methods that test
    // dialogOpen_ and decided_ instead of being bound straight to their actions.
    if (UIButton* b = Dialoge_BackBtn.get()) b->addOnClick([this] { Dialoge_BackBtnClick(); });
    if (UIButton* b = Dialoge_FreeBtn.get()) b->addOnClick([this] { Dialoge_FreeBtnClick(); });
    if (UIButton* b = Dialoge_CostBtn.get()) b->addOnClick([this] { Dialoge_CostBtnClick(); });

    // Help panel.
    Tutorial_Container = object(GameWindow_Tutorial, "Container");
    Tutorial_BackBtn = widget<UIButton>(GameWindow_Tutorial, "BackBtn");
    Tutorial_BackBtnEffect = effectOf(Tutorial_BackBtn.get());
    windows_.bind(Tutorial_BackBtn.get(), Tutorial_BackBtnEffect.get(), [this] { HideHelp(); });

    // Ticket shop: no press effects.
    ShopGold_CloseBtn = widget<UIButton>(GameWindow_Consume, "BackBtn");
    const InGameWindowPattern::Press now{.when = InGameWindowPattern::When::Now};
    windows_.bind(ShopGold_CloseBtn.get(), nullptr, [this] { show(GameWindow_Consume, false); }, now);
    // Button names count from 1 and price names from 0: for i = 0 these are BuyBtn01 and Price_0,
    // for i = 4 BuyBtn05 and Price_4.
    for (int i = 0; i < 5; ++i) {
        const std::string buy = "BuyBtn0" + std::to_string(i + 1), price = "Price_" + std::to_string(i);
        ShopGold_BuyBtn[i] = widget<UIButton>(GameWindow_Consume, buy.c_str());
        ShopGold_price[i] = widget<UILabel>(GameWindow_Consume, price.c_str());
        // The index is captured by value because the click comes long after the loop variable is
        // gone.
        windows_.bind(ShopGold_BuyBtn[i].get(), nullptr, [i] { GameDate::internalBuyItem(kTicketPacks[i]); },
                      {.when = InGameWindowPattern::When::Now, .asks = HostRequests::Kind::Purchase});
    }

    // Rate dialog.
    RateDialoge_Container = object(GameWindow_RateDialoge, "Container");
    RateDialoge_ConfirmBtn = widget<UIButton>(GameWindow_RateDialoge, "ConfirmBtn");
    RateDialoge_CancelBtn = widget<UIButton>(GameWindow_RateDialoge, "CancelBtn");
    RateDialoge_ConfirmBtnEffect = effectOf(RateDialoge_ConfirmBtn.get());
    RateDialoge_CancelBtnEffect = effectOf(RateDialoge_CancelBtn.get());
    RateDialoge_E = object(GameWindow_RateDialoge, "E");
    RateDialoge_C = object(GameWindow_RateDialoge, "C");
    // HideRateDialoge lowers rateOpen_ before the card slides out, so a second press on either
    // button during the slide is refused and the reward cannot be granted twice from one card.
    const InGameWindowPattern::Press whileOpen{.accept = [this] { return rateOpen_; }};
    windows_.bind(RateDialoge_ConfirmBtn.get(), RateDialoge_ConfirmBtnEffect.get(), [this] {
        GameDate::internalShowApp();
        InGameWindowPattern::GrantRateReward();
        HideRateDialoge();
    }, whileOpen);
    windows_.bind(RateDialoge_CancelBtn.get(), RateDialoge_CancelBtnEffect.get(), [this] { HideRateDialoge(); }, whileOpen);
}

// Expects Bind to have run. Each title exists as a pair of objects, and exactly one of a pair is
// switched on.
void UIRollerModeManager::ChooseLanguage() {
    const bool english = GameDate::showEnglishVersion;
    show(GameOver_Title_E, english);
    show(GameOver_Title_C, !english);
    show(GameOver_TicketsTitle_E, english);
    show(GameOver_TicketsTitle_C, !english);
    show(GameOver_RecordTitle_E, english);
    show(GameOver_RecordTitle_C, !english);
    show(RateDialoge_E, english);
    show(RateDialoge_C, !english);
}

GameRollerModeManager* UIRollerModeManager::Rules() const { return GameRollerModeManager::instance; }

// dialogOpen_ drops as soon as closing begins, while the window stays active for the half second
// of the slide. Testing both keeps the pause button refused until the card is really gone.
bool UIRollerModeManager::dialogShowing() const {
    // Open, or still sliding away.
    return dialogOpen_ || (GameWindow_Dialoge && GameWindow_Dialoge->activeSelf());
}

// Without rules there is no ball to fall, so the answer is false and the screen's buttons still
// work.
bool UIRollerModeManager::fallBegun() const {
    const GameRollerModeManager* rules = Rules();
    return rules && rules->FallBegun();
}

Camera* UIRollerModeManager::GetUICam() { return _uiCam.get(); }

void UIRollerModeManager::Fade(float step) const {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(step);
}

// ---- a new game ----

void UIRollerModeManager::Reset() {
    // A new game can start from any stage of the last one, so the windows, timers, slides and
    // flags of the fall are put back here one after another, whatever state they were in.
    show(GameWindow_GameOver, false);
    if (GameRollerModeManager* rules = Rules()) rules->_isPause = false;
    HideScoreGetLevel();
    show(InGame_HintInUseMask, false);
    InGame_RefreshHintCount();
    // The shown count is set equal to the real one, so CountTickets sees no difference and a new
    // game does not open with a counting animation. The score below is treated the same way.
    preToTalTicketsCount = static_cast<float>(GameDate::totalTickets);
    if (UILabel* l = InGame_TicketInfo.get()) l->setText(std::to_string(GameDate::totalTickets));
    flagCalculateStepOnce = flagTicketCountToUp = flagTicketCountToDown = false;
    const int score = Rules() ? Rules()->GetScore() : 0;
    _scoreCachePre = static_cast<float>(score);
    _scoreTarget = score;
    if (UILabel* l = InGame_ScoreInfo.get()) l->setText(std::to_string(score));
    _isStartChangeScore = false;
    show(InGame_ComboPart, false);
    GameDate::internalHideAdmob();
    show(GameWindow_AdUnit, false);
    _whetherBuyRemoveAds = false;
    // A game always runs at full speed, whatever the screen before left behind.
    Time::setTimeScale(1.0f);
    // Nothing of the last game's fall is pending any more.
    pending_.reset();
    // The pending question was dropped above and its timer goes with it, so a wait begun for the
    // last fall cannot answer for the next. The handle is emptied to show that none is running.
    if (cacheWait_) StopCoroutine(cacheWait_);
    cacheWait_ = {};
    // The closing slides of the dialog and the rate card end in callbacks that can lead on to the
    // game over, so neither may run on into the new game.
    dialogSlide_.kill();
    rateSlide_.kill();
    show(GameWindow_Dialoge, false);
    show(GameWindow_Consume, false);
    show(GameWindow_RateDialoge, false);
    show(GameWindow_Black, false);
    CancelFreeVideo();
    // These flags must drop together. A leftover dialogOpen_ would make RequestDialog return at
    // once, and a leftover gameOverShown_ would stop the next fall from reaching its game-over
    // card.
    dialogOpen_ = decided_ = freeVideoStarted_ = gameOverShown_ = rateOpen_ = false;
    isShowGameOver = false;
}

// ---- each frame ----

void UIRollerModeManager::Update() {
    // Keys and pads move the focus over a window's buttons while one shows, and lay bridges when none does.
    bool window = false;
    // activeInHierarchy is asked, not activeSelf, so a window below a hidden parent does not count
    // as showing.
    for (const Ref<GameObject>* w : {&GameWindow_Pause, &GameWindow_GameOver, &GameWindow_Dialoge, &GameWindow_Consume,
                                     &GameWindow_RateDialoge}) {
        window = window || (w->get() && w->get()->activeInHierarchy());
    }
    vt::UI::system().focus().enabled = window;
    // 1.
    fogStartUVValue += Time::deltaTime();
    if (UITexture* fog = InGame_FogMove.get()) fog->setUVRect(Rect{fogStartUVValue * kFogDrift, 0.0f, 1.0f, 1.0f});
    // 2.
    if (_isStartChangeScore) {
        // Adds a fixed step each frame and corrects any overshoot one frame later. From 10 to 30
        // with a step of 2 it takes ten frames to reach 30, and the eleventh sets the exact target
        // and stops. A target below the shown value is taken at once, without counting down.
        if (_scoreCachePre < static_cast<float>(_scoreTarget)) {
            _scoreCachePre += _scoreAddStep;
        } else {
            _scoreCachePre = static_cast<float>(_scoreTarget);
            _isStartChangeScore = false;
        }
        // The cast drops the fraction, so only whole points appear while the count runs.
        if (UILabel* l = InGame_ScoreInfo.get()) l->setText(std::to_string(static_cast<int>(_scoreCachePre)));
    }
    // 3.
    CountTickets();
    // 4.
    windows_.UpdateLoadingBar();
    HandleBackKey();
}

void UIRollerModeManager::HandleBackKey() {
    // Ignored once a scene load is under way, so the key cannot press a button of the screen being
    // left.
    if (!Input::backPressed() || windows_.sceneToload) return;
    // The way back of the window on top, as a tap on it would take it; during play the key pauses.
    auto open = [](const Ref<GameObject>& w) { return w && w->activeInHierarchy(); };
    // The order goes from the topmost window down. The ticket shop is tested before the dialog
    // because it opens over it while dialogOpen_ stays true; the other way round, the key would
    // give up the revive instead of closing the shop.
    if (rateOpen_) {
        InGameWindowPattern::PressBack({RateDialoge_CancelBtn.get()});
    } else if (open(GameWindow_Consume)) {
        InGameWindowPattern::PressBack({ShopGold_CloseBtn.get()});
    } else if (dialogOpen_) {
        InGameWindowPattern::PressBack({Dialoge_BackBtn.get()});
    } else if (open(GameWindow_Tutorial)) {
        InGameWindowPattern::PressBack({Tutorial_BackBtn.get()});
    } else if (open(GameWindow_Pause)) {
        InGameWindowPattern::PressBack({Pause_ResumeBtn.get()});
    } else if (open(GameWindow_GameOver)) {
        InGameWindowPattern::PressBack({GameOver_ExitBtn.get()});
    } else {
        InGameWindowPattern::PressBack({InGame_PauseBtn.get()});
    }
}

void UIRollerModeManager::CountTickets() {
    const auto total = static_cast<float>(GameDate::totalTickets);
    // Comparing floats for equality works here because arrival assigns the exact total below.
    // Until then the shown value differs and the count goes on.
    if (total == preToTalTicketsCount) return;
    if (!flagCalculateStepOnce) {
        // The size of the change, either way, sets the pace: 50 frames for a large one.
        const float difference = std::abs(total - preToTalTicketsCount);
        // A change from 100 to 200 gives a step of 2, about 50 frames. A change of 5 uses the
        // fixed 0.2 and takes about 25. At the border, a change of 10 also needs about 50, so the
        // fixed step never makes a count much longer than that.
        ticketCountChangeStep = difference > 10.0f ? difference / 50.0f : 0.2f;
        flagTicketCountToUp = total > preToTalTicketsCount;
        flagTicketCountToDown = !flagTicketCountToUp;
        flagCalculateStepOnce = true;
    }
    preToTalTicketsCount += flagTicketCountToUp ? ticketCountChangeStep : -ticketCountChangeStep;
    // Direction and step stay as they were at the start of the count, even if the total moves
    // again meanwhile. Should the total cross to the other side of the shown value, this test is
    // true at once and the count jumps to it.
    const bool arrived = flagTicketCountToUp ? preToTalTicketsCount >= total : preToTalTicketsCount <= total;
    if (arrived) {
        preToTalTicketsCount = total;
        flagCalculateStepOnce = flagTicketCountToUp = flagTicketCountToDown = false;
    }
    if (UILabel* l = InGame_TicketInfo.get()) l->setText(std::to_string(static_cast<int>(preToTalTicketsCount)));
}

// ---- score, combo, pop-up ----

void UIRollerModeManager::UpdateScoreGet() {
    GameRollerModeManager* rules = Rules();
    if (!rules) return;
    _scoreTarget = rules->GetScore();
    // The step is measured from the value now on screen, not from the previous target, so points
    // won while a count is still running carry on smoothly from there.
    _scoreAddStep = (static_cast<float>(_scoreTarget) - _scoreCachePre) / static_cast<float>(kScoreCountFrames);
    _isStartChangeScore = true;
    punch(InGame_ScoreInfo.get());
    // The best is kept up to date during play.
    if (_scoreTarget > GameDate::bestScoreRollerMode) GameDate::saveBestScoreRollerMode(_scoreTarget);
}

void UIRollerModeManager::ShowComboInfo(int comboCount, int percentHundredths) {
    // A combo starts to show at two in a row; a count of 0 or 1 takes the badge away.
    if (comboCount < 2) {
        show(InGame_ComboPart, false);
        return;
    }
    if (UILabel* l = InGame_ComboCount.get()) l->setText(std::to_string(comboCount));
    // The number is already in hundredths and is printed as it is, so 108 reads "X 108%".
    if (UILabel* l = InGame_ScorePercent.get()) l->setText("X " + std::to_string(percentHundredths) + "%");
    show(InGame_ComboPart, true);
    punch(InGame_ComboCount.get());
    // Switched off and on again because the effect may still be active from the last combo, and
    // switching on something already on would not restart it.
    show(InGame_ComboEffect, false);
    show(InGame_ComboEffect, true);
}

void UIRollerModeManager::ShowScoreGetLevel(ScoreGetLevelInfo info, Vec3 position) {
    // Both tables follow the order of ScoreGetLevelInfo, whose value is used as the index without
    // a range check. A new grade needs an entry in each table.
    const char* names[3] = {"RollerMode_Good_", "RollerMode_Great_", "RollerMode_Excellent_"};
    const char* backs[3] = {"RollerMode_Good_Bg", "RollerMode_Great_Bg", "RollerMode_Excellent_Bg"};
    const auto i = static_cast<std::size_t>(info);
    if (UISprite* popup = InGame_ScoreGetLevelInfo.get()) {
        popup->setSpriteName(std::string(names[i]) + (GameDate::showEnglishVersion ? "E" : "C"));
        popup->sizeToPicture();
        popup->gameObject().setActive(true);
        if (auto* anim = popup->gameObject().getComponent<Animation>()) anim->play("Show");
    }
    if (UISprite* bg = InGame_ScoreGetLevelInfoBg.get()) {
        bg->setSpriteName(backs[i]);
        bg->sizeToPicture();
    }
    if (GameObject* burst = InGame_ScoreGetEffect.get()) {
        // Moved before it is switched on, so the burst starts at the new place and not where the
        // last one was.
        burst->transform().setPosition(position);
        burst->setActive(false);
        burst->setActive(true);
    }
    // The timer of an earlier pop-up is stopped first; otherwise it would run out during this one
    // and hide it too soon.
    if (popupWait_) StopCoroutine(popupWait_);
    popupWait_ = StartCoroutine(HidePopupLater());
}

// Takes the reference by value because the coroutine outlives the call that started it. Real time
// is used so the time scale does not matter, and a window closed before the wait ends is not
// reported.
Coroutine UIRollerModeManager::ReportWhenOpen(Ref<GameObject> window, float seconds) {
    // Listed once it has finished opening (its fade or its slide), as the player first sees it whole.
    co_await WaitForSecondsRealtime{seconds};
    if (GameObject* w = window.get(); w && w->activeInHierarchy()) InGameWindowPattern::ReportWindow(w->name());
}

Coroutine UIRollerModeManager::HidePopupLater() {
    co_await WaitForSeconds{kPopupSeconds};
    // Emptied before the coroutine ends, so the next pop-up does not try to stop one that has
    // already finished.
    popupWait_ = {};
    HideScoreGetLevel();
}

void UIRollerModeManager::HideScoreGetLevel() {
    if (UISprite* popup = InGame_ScoreGetLevelInfo.get()) popup->gameObject().setActive(false);
}

// ---- the first-play tutorial ----

void UIRollerModeManager::ShowFirstGameTutorialStep1() {
    if (UISprite* info = InGame_TutorialPart_Info.get()) {
        info->setSpriteName("RollerMode_Tutorial_Press_E");
        info->sizeToPicture();
    }
    // Back to full size, since ShowFirstGameDecreaseCircle may have shrunk the circle during an
    // earlier press.
    if (GameObject* circle = InGame_TutorialPart_CircleOut.get()) circle->transform().setLocalScale(Vec3{1.0f});
    show(InGame_TutorialPart, true);
    if (GameObject* finger = InGame_TutorialPart_Finger.get()) {
        if (auto* anim = finger->getComponent<Animation>()) anim->play("Tap");
    }
}

void UIRollerModeManager::ShowFirstGameTutorialStep2() {
    if (UISprite* info = InGame_TutorialPart_Info.get()) {
        info->setSpriteName("RollerMode_Tutorial_HoldOn_E");
        info->sizeToPicture();
    }
    if (GameObject* finger = InGame_TutorialPart_Finger.get()) {
        if (auto* anim = finger->getComponent<Animation>()) anim->stop();
    }
}

void UIRollerModeManager::ShowFirstGameDecreaseCircle() {
    GameObject* circle = InGame_TutorialPart_CircleOut.get();
    if (!circle) return;
    // Each call takes the same amount off all three axes, so the pace depends on how often the
    // rules call it. Testing x is enough because step 1 sets a uniform scale, and the clamp keeps
    // the circle from turning negative, which would mirror it and make it grow again.
    Vec3 s = circle->transform().localScale() - Vec3{kCircleShrink};
    if (s.x <= 0.0f) s = Vec3{0.0f};
    circle->transform().setLocalScale(s);
}

void UIRollerModeManager::ShowFirstGameTutorialStep3() {
    if (UISprite* info = InGame_TutorialPart_Info.get()) {
        info->setSpriteName("RollerMode_Tutorial_Release_E");
        info->sizeToPicture();
    }
}

void UIRollerModeManager::HideFirstGameTutorial() {
    show(InGame_TutorialPart, false);
    // With the stored flag cleared, Awake leaves the tutorial part hidden from the next scene on.
    GameDate::saveFirstStartGameVantrel(false);
}

// ---- hints ----

void UIRollerModeManager::InGame_RefreshHintCount() {
    if (UILabel* l = InGame_HintCount.get()) l->setText("X " + std::to_string(GameDate::hintCount));
}

void UIRollerModeManager::InGame_HintClose() { show(InGame_HintInUseMask, false); }

void UIRollerModeManager::InGame_HintBtnClick() {
    GameRollerModeManager* rules = Rules();
    // Nothing while a fall waits for its answer, a dialog is open or the game is over.
    if (!rules || dialogOpen_ || pending_ || gameOverShown_ || rules->FallBegun() || rules->_isPause) return;
    // The press effect, and the action at once.
    windows_.Click(InGame_HintBtnEffect.get(), [this] {
        GameRollerModeManager* r = Rules();
        if (!r) return;
        // A press only arms or disarms the hint: two presses in a row leave everything as it was,
        // and no hint is taken off the count here. With none left, the press leads to the offer to
        // buy one.
        if (GameDate::hintCount != 0) {
            r->_isUseHint = !r->_isUseHint;
            show(InGame_HintInUseMask, r->_isUseHint);
            return;
        }
        if (r->FallBegun()) return;  // the fall's dialog comes instead
        RequestDialog(DialogeTypeRollerMode::BuyDaoJu);
    }, {.when = InGameWindowPattern::When::Now});
}

// ---- pause and help ----

Coroutine UIRollerModeManager::PauseBtnCor() {
    // Players who still have adverts get one before the pause window with a chance of 0.7;
    // otherwise the pause opens without a wait.
    if (!GameDate::whetherRemoveAds && MyMathTools::isProbalilityTrue(0.7f)) {
        co_await windows_.ShowAdWarning(0);
        // Waits the difference between the two constants, because the notice awaited above is
        // meant to have used up its own share of the total already.
        co_await WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // The game may have ended, or its ball begun to fall, while the advert showed.
    if (dialogOpen_ || pending_ || gameOverShown_ || fallBegun()) co_return;
    Fade(SceneFadeIn::kNormalStep);
    ShowPause();
}

// Opens the pause window when the application is sent to the background. Coming back does nothing,
// so the player resumes with the button.
void UIRollerModeManager::OnApplicationPause(bool paused) {
    GameRollerModeManager* rules = Rules();
    // A fall under way is not among these conditions: if the window opens while the ball rolls
    // off, ShowReAliveDialoge closes it again.
    if (!paused || !rules || rules->_isPause || dialogOpen_ || pending_ || gameOverShown_) return;
    if (GameWindow_Tutorial && GameWindow_Tutorial->activeInHierarchy()) return;
    Fade(SceneFadeIn::kNormalStep);
    ShowPause();
}

// Everything switched here has its counterpart in HidePause: the rules' pause flag, the music and
// the advert slot. A new step in one belongs in the other.
void UIRollerModeManager::ShowPause() {
    if (GameRollerModeManager* rules = Rules()) rules->_isPause = true;
    if (AudioController::instance) AudioController::instance->musicMuteTrue();
    ShowAdSlot();
    // Keeps the change handlers quiet while the stored values are put in the sliders, so opening
    // the window saves nothing.
    slidersSilent_ = true;
    if (UISlider* s = Pause_SoundSlider.get()) s->setValue(GameDate::soundValue);
    if (UISlider* s = Pause_MusicSlider.get()) s->setValue(GameDate::musicValue);
    slidersSilent_ = false;
    // A player on keys or a pad is shown them.
    show(Ref<GameObject>(object(GameWindow_Pause, "KeysHelp")), Input::lastDevice() != InputDevice::Pointer);
    show(GameWindow_Pause, true);
    StartCoroutine(ReportWhenOpen(GameWindow_Pause));
}

void UIRollerModeManager::HidePause() {
    Fade(SceneFadeIn::kNormalStep);
    if (GameRollerModeManager* rules = Rules()) rules->_isPause = false;
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    HideAdSlot();
    show(GameWindow_Pause, false);
}

// Asks for the banner advert on all devices, unlike ShowAdSlot, so HideHelp takes back the banner
// and not the native advert.
void UIRollerModeManager::ShowHelp() {
    Fade(SceneFadeIn::kNormalStep);
    if (!GameDate::whetherRemoveAds) {
        show(GameWindow_AdUnit, true);
        GameDate::internalShowAdmob();
    }
    show(GameWindow_Tutorial, true);
    // The second matches the length of the slide, so the window is reported once its card has
    // arrived.
    StartCoroutine(ReportWhenOpen(GameWindow_Tutorial, 1.0f));
    if (GameObject* c = Tutorial_Container.get()) {
        // A closing slide may still be running from a moment ago, and its completion hides the
        // window, so it has to go before the card is brought in again.
        helpSlide_.kill();
        Vec3 p = c->transform().localPosition();
        // Only x is moved; y and z stay as the scene placed them.
        c->transform().setLocalPosition(Vec3{kOffscreen, p.y, p.z});
        helpSlide_ = Tweens::localMoveX(c->transform(), 0.0f, 1.0f).setEase(Ease::OutBounce);
    }
}

void UIRollerModeManager::HideHelp() {
    Fade(SceneFadeIn::kNormalStep);
    show(GameWindow_AdUnit, false);
    GameDate::internalHideAdmob();
    GameObject* c = Tutorial_Container.get();
    // With no container there is nothing to slide and no completion to wait for, so the window
    // closes at once.
    if (!c) {
        show(GameWindow_Tutorial, false);
        return;
    }
    helpSlide_.kill();
    helpSlide_ = Tweens::localMoveX(c->transform(), kOffscreen, 0.5f).onComplete([this] { show(GameWindow_Tutorial, false); });
}

// Shows the banner on small phones and the native advert elsewhere. HideAdSlot makes the same
// choice, so the two must be kept alike or an advert would stay on screen.
void UIRollerModeManager::ShowAdSlot() {
    if (GameDate::whetherRemoveAds) {
        show(GameWindow_AdUnit, false);
        return;
    }
    show(GameWindow_AdUnit, true);
    if (GameDate::smallPhone) {
        GameDate::internalShowAdmob();
    } else {
        GameDate::internalShowAdmobNative();
    }
}

void UIRollerModeManager::HideAdSlot() {
    if (GameDate::whetherRemoveAds) return;
    show(GameWindow_AdUnit, false);
    if (GameDate::smallPhone) {
        GameDate::internalHideAdmob();
    } else {
        GameDate::internalHideAdmobNative();
    }
}

// Hides the native advert alone and leaves the slot's own window as it is. On small phones it does
// nothing, because ShowAdSlot uses the banner there.
void UIRollerModeManager::HideNativeAdvertForButton() const {
    if (!GameDate::whetherRemoveAds && !GameDate::smallPhone) GameDate::internalHideAdmobNative();
}

// ---- the dialog ----

void UIRollerModeManager::ShowReAliveDialoge() {
    // The game waits for the player's answer; a buy-hint offer still waiting gives way.
    if (GameRollerModeManager* rules = Rules()) rules->_isPause = true;
    // The revive wins over whatever else was on screen: a pause window or a buy-hint offer opened
    // while the ball rolled off closes at once, so the fall always gets its dialog.
    if (GameObject* pause = GameWindow_Pause.get(); pause && pause->activeSelf()) {
        // Closed by hand and not through HidePause, which would clear the pause flag just set
        // above and let the game run on behind the dialog. The music is unmuted here for the same
        // reason.
        show(GameWindow_Pause, false);
        if (AudioController::instance) AudioController::instance->musicMuteFalse();
    }
    if (GameObject* help = GameWindow_Tutorial.get(); help && help->activeSelf()) {
        helpSlide_.kill();
        show(GameWindow_Tutorial, false);
        show(GameWindow_AdUnit, false);
        GameDate::internalHideAdmob();
    }
    // A hint offer that is already open is dropped without its closing slide. One that is only
    // pending needs nothing here, because RequestDialog overwrites pending_.
    if (dialogOpen_ && dialogeType == DialogeTypeRollerMode::BuyDaoJu) {
        CancelFreeVideo();
        dialogSlide_.kill();
        show(GameWindow_Consume, false);
        show(GameWindow_Dialoge, false);
        // Must be lowered before the request below: RequestDialog returns at once while a dialog
        // counts as open, and the fall would be left without its dialog.
        dialogOpen_ = false;
        decided_ = false;
    }
    RequestDialog(DialogeTypeRollerMode::ReAlive);
}

// Opens nothing itself. It notes the wanted dialog in pending_, asks whether a video is ready and
// starts a time limit; the answer or the limit, whichever comes first, opens the dialog through
// OpenDialogFromCache.
void UIRollerModeManager::RequestDialog(DialogeTypeRollerMode type) {
    // A hint offer never takes the place of a revive that is pending or open.
    if (type == DialogeTypeRollerMode::BuyDaoJu && (dialogOpen_ || pending_)) return;
    if (dialogOpen_) return;
    dialogeType = type;
    // Set before the host is asked, because CacheVedioAdsReady ignores an answer when nothing is
    // pending, and the answer might come during the call itself.
    pending_ = type;
    GameDate::internalCheckWhetherAdsCacheReady();
    if (cacheWait_) StopCoroutine(cacheWait_);
    cacheWait_ = StartCoroutine(WaitForCacheAnswer());
}

// Measured in real time, so a changed time scale cannot stretch the limit.
Coroutine UIRollerModeManager::WaitForCacheAnswer() {
    // A host that never answers must not leave the player stuck: the last known state decides.
    co_await WaitForSecondsRealtime{kCacheAnswerSeconds};
    // Emptied before the dialog is opened: OpenDialogFromCache stops whatever this handle names,
    // and that would be the very coroutine it is being called from.
    cacheWait_ = {};
    if (pending_) {
        Log::warning("UIRollerModeManager: no answer about the video cache; the dialog opens from what was known");
        OpenDialogFromCache();
    }
}

void UIRollerModeManager::CacheVedioAdsReady() {
    // A late or second answer, or one this screen did not ask for, opens nothing.
    if (!pending_) return;
    OpenDialogFromCache();
}

// Both the answer and the time limit end here. The first to arrive clears pending_, so the other
// finds nothing to open.
void UIRollerModeManager::OpenDialogFromCache() {
    if (!pending_) return;
    dialogeType = *pending_;
    pending_.reset();
    if (cacheWait_) StopCoroutine(cacheWait_);
    cacheWait_ = {};
    GameObject* free = Dialoge_FreeBtn ? &Dialoge_FreeBtn->gameObject() : nullptr;
    GameObject* cost = Dialoge_CostBtn ? &Dialoge_CostBtn->gameObject() : nullptr;
    if (free) free->setActive(false);
    if (cost) cost->setActive(false);
    // With a video ready the two choices stand side by side at kFreeAt and kCostAt. Without one
    // the free choice stays hidden and the ticket button moves to kCostAloneAt.
    if (GameDate::whetherAdsCacheReady) {
        if (free) {
            free->transform().setLocalPosition(Vec3{kFreeAt, 0.0f});
            free->setActive(true);
        }
        if (cost) cost->transform().setLocalPosition(Vec3{kCostAt, 0.0f});
    } else if (cost) {
        cost->transform().setLocalPosition(Vec3{kCostAloneAt, 0.0f});
    }
    // The ticket button is shown in both cases, so the player can always pay, whatever the video
    // cache holds.
    if (cost) cost->setActive(true);
    ShowDialoge();
}

void UIRollerModeManager::ShowDialoge() {
    isShowGameOver = false;
    decided_ = false;
    freeVideoStarted_ = false;
    dialogOpen_ = true;
    // Every opening gets its own number. It travels with the video request, and an answer bearing
    // another number is refused in Dialoge_FreeBtnClickCallBack, so a late video from an earlier
    // fall cannot revive this one.
    fallId_ = AdvertRequests::newRound();
    if (dialogeType == DialogeTypeRollerMode::ReAlive) {
        if (GameRollerModeManager* rules = Rules()) rules->_isPause = true;
    }
    ShowAdSlot();
    show(Dialoge_ContinueGameTitle, dialogeType == DialogeTypeRollerMode::ReAlive);
    show(Dialoge_BuyHintTitle, dialogeType == DialogeTypeRollerMode::BuyDaoJu);
    if (GameObject* c = Dialoge_Container.get()) {
        const Vec3 p = c->transform().localPosition();
        // Moved off screen before the window is switched on, so the card does not flash at its old
        // place before the slide starts.
        c->transform().setLocalPosition(Vec3{kOffscreen, p.y, p.z});
        dialogSlide_.kill();
        dialogSlide_ = Tweens::localMoveX(c->transform(), 0.0f, 1.0f).setEase(Ease::OutBounce);
    }
    show(GameWindow_Dialoge, true);
    StartCoroutine(ReportWhenOpen(GameWindow_Dialoge, 1.0f));
}

void UIRollerModeManager::Dialoge_FreeBtnClick() {
    // One video at a time: refused while the one asked for has not been answered.
    if (!dialogOpen_ || decided_ || freeVideoWarning_ || HostRequests::isOpen(HostRequests::Kind::Video)) return;
    windows_.Click(nullptr, [this] {
        // Tested again because the action runs through the click helper and the dialog may have
        // been settled before it gets its turn.
        if (!dialogOpen_ || decided_) return;
        freeVideoStarted_ = true;
        freeVideoWarning_ = StartCoroutine(FreeVideoCor());
    }, {.when = InGameWindowPattern::When::Now});
}

Coroutine UIRollerModeManager::FreeVideoCor() {
    // A continue is worth something only for this fall; a hint is stored whenever its answer comes.
    const AdvertRequest request{
        .kind = dialogeType == DialogeTypeRollerMode::ReAlive ? AdvertKind::Revive : AdvertKind::Hint, .round = fallId_};
    // The request is captured by value and sent from within the notice, so stopping this coroutine
    // in time also prevents the video from being asked for.
    co_await windows_.ShowAdWarning(1, [request] { AdvertRequests::ask(request); });
    freeVideoWarning_ = {};
}

void UIRollerModeManager::CancelFreeVideo() {
    // A decision made while the advert notice still shows: the video is never asked for.
    if (freeVideoWarning_) {
        StopCoroutine(freeVideoWarning_);
        // The stopped coroutine can no longer take its notice down, so it is hidden here.
        windows_.HideAdNotice();
    }
    freeVideoWarning_ = {};
}

// The answer to a video. Beyond the matching number it needs the dialog to be open and undecided,
// so a video that ends after the player has paid or gone back changes nothing in the game.
void UIRollerModeManager::Dialoge_FreeBtnClickCallBack(long long fall) {
    // Only a video this screen's Free button started for this fall, and only while it is undecided
    // (a hint the video paid is stored already).
    if (fall == 0 || fall != fallId_ || !freeVideoStarted_ || !dialogOpen_ || decided_) return;
    decided_ = true;
    freeVideoStarted_ = false;
    freeVideoWarning_ = {};
    // Copied first because HideDialoge starts the closing of the dialog this value describes,
    // while the branch below still needs it.
    const DialogeTypeRollerMode type = dialogeType;
    HideDialoge();
    if (type == DialogeTypeRollerMode::ReAlive) {
        if (GameRollerModeManager* rules = Rules()) rules->ReAlive();
    } else {
        // The hint itself has been stored elsewhere by now; adding one here would count it twice.
        InGame_RefreshHintCount();
    }
}

void UIRollerModeManager::Dialoge_CostBtnClick() {
    if (!dialogOpen_ || decided_) return;
    windows_.Click(nullptr, [this] { PayCost(); }, {.when = InGameWindowPattern::When::Now});
}

// Pays for the dialog's offer with tickets. The steps run in the order check, save, decide, so a
// payment that cannot be made or stored leaves the dialog open and undecided.
void UIRollerModeManager::PayCost() {
    if (!dialogOpen_ || decided_) return;
    // Too few tickets opens the shop over the dialog without deciding anything, so the player can
    // buy a pack, close the shop and press again.
    if (GameDate::totalTickets < kCostTickets) {
        HideNativeAdvertForButton();
        ShowTicketShop();
        return;
    }
    ProfileChange change;
    change.tickets = -kCostTickets;
    const DialogeTypeRollerMode type = dialogeType;
    if (type == DialogeTypeRollerMode::ReAlive) {
        change.reason = "bridge revive";
    } else {
        change.reason = "bridge hint";
        // The price and the hint go into one change, so they are stored together and the player
        // cannot lose tickets without getting the hint.
        change.hints = 1;
    }
    if (!GameDate::saveChange(change)) return;
    decided_ = true;
    // A video notice may still be running from the free button. It ends here, or the player would
    // be sent to a video after having paid.
    CancelFreeVideo();
    // The count goes straight to the new total.
    preToTalTicketsCount = static_cast<float>(GameDate::totalTickets);
    flagCalculateStepOnce = flagTicketCountToUp = flagTicketCountToDown = false;
    if (UILabel* l = InGame_TicketInfo.get()) l->setText(std::to_string(GameDate::totalTickets));
    // The revive runs before the dialog slides away. AfterDialogeHidden asks HasFallen once the
    // slide is over and lifts the pause only if the ball is back.
    if (type == DialogeTypeRollerMode::ReAlive) {
        if (GameRollerModeManager* rules = Rules()) rules->ReAlive();
    } else {
        InGame_RefreshHintCount();
    }
    HideDialoge();
}

void UIRollerModeManager::Dialoge_BackBtnClick() {
    if (!dialogOpen_ || decided_) return;
    const DialogeTypeRollerMode type = dialogeType;
    // Click tells whether the press was taken. If it was refused, the dialog stays undecided and
    // its buttons keep working.
    if (!windows_.Click(Dialoge_BackBtnEffect.get(), [this, type] {
            Fade(SceneFadeIn::kNormalStep);
            // Giving up a revive ends the game; turning down a hint just closes the offer. The
            // flag is read when the card has slid out.
            if (type == DialogeTypeRollerMode::ReAlive) isShowGameOver = true;
            HideDialoge();
        })) {
        return;
    }
    // Set as soon as the press is taken, not inside the action, so neither the ticket button nor a
    // finished video can change the answer while the press effect plays.
    decided_ = true;
    CancelFreeVideo();
}

void UIRollerModeManager::HideDialoge() {
    // Lowered at the start of the slide, so further presses on the card are refused while it is
    // still visible.
    dialogOpen_ = false;
    show(GameWindow_Consume, false);
    GameObject* c = Dialoge_Container.get();
    dialogSlide_.kill();
    if (!c) {
        AfterDialogeHidden();
        return;
    }
    dialogSlide_ = Tweens::localMoveX(c->transform(), kOffscreen, 0.5f).onComplete([this] { AfterDialogeHidden(); });
}

void UIRollerModeManager::AfterDialogeHidden() {
    show(GameWindow_Dialoge, false);
    // Comes true after a revive was given up. Other closings fall through to the end of the
    // method, where the game resumes.
    if (isShowGameOver) {
        // The game-over branch runs once per fall.
        isShowGameOver = false;
        // Later parts of this path pay out tickets, so a second pass in the same game would pay
        // twice. Reset lowers the flag again.
        if (gameOverShown_) return;
        gameOverShown_ = true;
        // Added with saturation, so the stored count stays at its maximum instead of wrapping
        // round to a negative number.
        const int count = GameDate::saveadsCountRoller(MyMathTools::SaturatingAdd(GameDate::adsCountRoller, 1));
        // Each fifth counted game over shows the rate card until the app has been rated: a count
        // going from 4 to 5 shows it, one going from 5 to 6 goes to ShowAds.
        if (count % 5 == 0 && !GameDate::WhetherHasRateApp) {
            HideAdSlot();
            // Needed besides HideAdSlot, which returns early when adverts have been removed and
            // then leaves the window untouched.
            show(GameWindow_AdUnit, false);
            ShowRateDialoge();
        } else {
            StartCoroutine(ShowAds());
        }
        return;
    }
    HideAdSlot();
    // The game goes on, unless the player paused it while the card slid away.
    const bool pauseShown = GameWindow_Pause && GameWindow_Pause->activeSelf();
    // A ball that still lies fallen keeps the game paused, since the screen has yet to answer it.
    if (GameRollerModeManager* rules = Rules(); rules && !rules->HasFallen() && !pauseShown) rules->_isPause = false;
}

Coroutine UIRollerModeManager::ShowAds() {
    const int n = GameDate::adsCountRoller;
    const int boxes = Rules() ? Rules()->_stepHasPassed : 0;
    bool advert = false;
    if (!GameDate::whetherRemoveAds) {
        // After eight or more boxes, each third count shows an advert for certain; otherwise the
        // chance is 0.4. Nine boxes at count 6 always bring one, nine boxes at count 7 may, and so
        // may three boxes at count 6.
        advert = boxes >= 8 && n % 3 == 0 ? true : MyMathTools::isProbalilityTrue(0.4f);
    }
    if (advert) {
        co_await windows_.ShowAdWarning(0);
        co_await WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // Played after the advert, so the sound comes together with the card it belongs to.
    play(AudioName::RollerLose);
    ShowGameOver();
}

void UIRollerModeManager::ShowRateDialoge() {
    // Opens the card to its buttons and to the back key; both look at this flag and not at the
    // window.
    rateOpen_ = true;
    show(GameWindow_Black, true);
    if (GameObject* c = RateDialoge_Container.get()) {
        const Vec3 p = c->transform().localPosition();
        // This card drops in vertically, so here y is changed while x and z are kept.
        c->transform().setLocalPosition(Vec3{p.x, kOffscreen, p.z});
        rateSlide_.kill();
        rateSlide_ = Tweens::localMoveY(c->transform(), 0.0f, 1.0f).setEase(Ease::OutBounce);
    }
    show(GameWindow_RateDialoge, true);
    StartCoroutine(ReportWhenOpen(GameWindow_RateDialoge, 1.0f));
}

void UIRollerModeManager::HideRateDialoge() {
    // Makes closing a one-time event. The game over follows from here, and a second call would
    // bring it up, and pay its reward, again.
    if (!rateOpen_) return;
    rateOpen_ = false;
    // Captures nothing local besides this, because it usually runs half a second later, when the
    // slide completes.
    auto done = [this] {
        show(GameWindow_RateDialoge, false);
        show(GameWindow_Black, false);
        play(AudioName::gameover);
        ShowGameOver();
    };
    GameObject* c = RateDialoge_Container.get();
    rateSlide_.kill();
    if (!c) {
        done();
        return;
    }
    rateSlide_ = Tweens::localMoveY(c->transform(), kOffscreen, 0.5f).onComplete(done);
}

// Pays the round and shows its result. The reward is saved on each call, so the callers must reach
// it once per game; gameOverShown_ and rateOpen_ see to that.
void UIRollerModeManager::ShowGameOver() {
    GameRollerModeManager* rules = Rules();
    // 1.
    if (rules) rules->_isPause = true;
    // 2. The reward, in whole tickets; the small allowance keeps 105 from reading 104.99.
    const int score = rules ? rules->GetScore() : 0;
    const int last = rules ? rules->GetStepHasStep() : 0;
    // Score 230 with a last step of 3 gives 4.6 + 1.5 = 6.1, so 6 whole tickets. A ball buff of
    // 0.25 then makes 7.5, rounded down to 7. Rounding twice means the buff applies to whole
    // tickets only.
    const double raw = std::floor(static_cast<double>(score) / 50.0 + static_cast<double>(last) * 0.5 + 1e-4);
    // Stays 0 when the table or the row for the chosen ball is missing, and the reward is then
    // paid without a bonus.
    float buff = 0.0f;
    if (PrototypeManagerCenter::instance && PrototypeManagerCenter::instance->_pLanguageInfoManager) {
        if (const auto* row = PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(GameDate::ballTexture)) {
            buff = row->GetBallBuff();
        }
    }
    const int reward = static_cast<int>(std::floor(raw * (1.0 + static_cast<double>(buff)) + 1e-4));
    lastReward_ = reward;
    // 3.
    if (reward > 0) GameDate::saveToTalTicketsFor(MyMathTools::SaturatingAdd(GameDate::totalTickets, reward), "bridge round");
    // 4.
    if (UILabel* l = GameOver_TicketsGet.get()) l->setText(std::to_string(reward));
    if (UILabel* l = GameOver_Record.get()) l->setText(std::to_string(GameDate::bestScoreRollerMode));
    if (UISprite* stars = GameOver_Stars.get()) {
        static constexpr const char* kStars[] = {"RollerMode_NoStar", "RollerMode_Good_C", "RollerMode_Great_C",
                                                 "RollerMode_Excellent_C"};
        // GameOverStars returns 0 to 3, and the table has one picture for each value.
        stars->setSpriteName(kStars[GameOverStars(score, GameDate::bestScoreRollerMode)]);
    }
    // 5.
    if (UIButton* b = GameOver_RemoveAdsBtn.get()) {
        // With no store (a plain desktop) the removal cannot be bought and its price never comes.
        b->gameObject().setActive(!GameDate::whetherRemoveAds && GameDate::hasStore());
        if (UILabel* price = GameOver_RemoveAdsPrice.get()) price->setText(priceOr(GameDate::removeAdsPrice));
    }
    // Runs after the remove-adverts button has been switched on or off, because the card is
    // measured from the buttons that are active.
    FitGameOverCard();
    // 6.
    show(GameWindow_GameOver, true);
    StartCoroutine(ReportWhenOpen(GameWindow_GameOver));
    if (rules) rules->ReportRound(reward);
}

// Prices are read anew at each opening, since they may arrive after the scene was built. An empty
// one shows the loading text.
void UIRollerModeManager::ShowTicketShop() {
    for (int i = 0; i < 5; ++i) {
        const std::string* prices[5] = {&GameDate::tickets0, &GameDate::tickets1, &GameDate::tickets2, &GameDate::tickets3,
                                        &GameDate::tickets4};
        if (UILabel* l = ShopGold_price[i].get()) l->setText(priceOr(*prices[i]));
    }
    Fade(SceneFadeIn::kFastStep);
    show(GameWindow_Consume, true);
    StartCoroutine(ReportWhenOpen(GameWindow_Consume));
}

// The card was fitted with this button on it, so it is measured again once the button has gone.
void UIRollerModeManager::RemoveAdsBtnClickCallBack() {
    if (UIButton* b = GameOver_RemoveAdsBtn.get()) b->gameObject().setActive(false);
    FitGameOverCard();
}

// With a best of 100, a score of 100 earns 3, 50 earns 2, 49 earns 1 and 0 earns none.
// UpdateScoreGet raises the best during play, so a record round arrives here with score equal to
// best. Zero is tested first, or a first game without points would count as a record.
int UIRollerModeManager::GameOverStars(int score, int best) {
    if (score <= 0) return 0;
    if (score >= best) return 3;
    return score * 2 >= best ? 2 : 1;
}

// Fits the frame to its buttons by moving the bottom edge and keeping the top one. With the frame
// centred at 0 and 400 high, the top is 200; a lowest button edge at -170 puts the bottom at -196,
// so the height becomes 396 and the centre 2.
void UIRollerModeManager::FitGameOverCard() {
    UISprite* frame = GameOver_Frame.get();
    if (!frame) return;
    constexpr float kMargin = 26.0f;  // below the lowest button
    float lowest = 0.0f;
    bool any = false;
    for (UIButton* b : {GameOver_RemoveAdsBtn.get(), GameOver_ExitBtn.get(), GameOver_ShopBtn.get()}) {
        // activeSelf is the right question here: ShowGameOver calls this before it shows the
        // window, so activeInHierarchy would be false for every button.
        if (!b || !b->gameObject().activeSelf()) continue;
        const auto* face = b->gameObject().getComponent<UISprite>();
        // Half the sprite's height is taken off the button's centre to get its lower edge. A
        // button without a sprite counts as a point.
        const float bottom = b->transform().localPosition().y - (face ? face->size().y * 0.5f : 0.0f);
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    // With no button to measure, the frame keeps the size it has.
    if (!any) return;
    Transform& t = frame->transform();
    const float top = t.localPosition().y + frame->size().y * 0.5f;
    const float height = top - (lowest - kMargin);
    frame->setSize(Vec2{frame->size().x, height});
    // Uses the top worked out before setSize. Reading it again afterwards would mix the old
    // position with the new height and let the top edge drift on every call.
    t.setLocalPosition(Vec3{t.localPosition().x, top - height * 0.5f, t.localPosition().z});
}

// ---- leaving ----

void UIRollerModeManager::Retry() {
    // The native advert is hidden before the fade starts, so it does not stay over the next
    // picture.
    HideNativeAdvertForButton();
    Fade(SceneFadeIn::kNormalStep);
    if (GameRollerModeManager* rules = Rules()) rules->Reset();
}

void UIRollerModeManager::Exit(bool toShop) {
    HideNativeAdvertForButton();
    Fade(SceneFadeIn::kNormalStep);
    // Leaving from the pause window skips HidePause, so the music it muted is switched on again
    // here.
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    if (toShop) {
        // Chosen before the load starts, because the value has to be in place by the time the next
        // scene looks at it.
        hallStartWindow = GameDate::ShopPart != 0 ? GameWindowState::ShopBuyScene : GameWindowState::ShopBuyBall;
    } else {
        hallStartWindow = GameWindowState::Hall;
    }
    windows_.ShowLoading(std::string(SceneNames::Hall));
}
