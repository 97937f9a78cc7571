#include "game/scenes/LaneScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/InGameWindowKit.h"
#include "game/scenes/LaneScreenArt.h"
#include "game/lane/GameSceneUIController.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using vt::Vec3;
using Kit = InGameWindowKit;

// Belongs to the whole root, unlike the panel and widget depths below, which order things within
// this screen.
constexpr float kScreenCameraDepth = 25.0f;

namespace {

// `at` is relative to the parent, so moving a window or a card carries its contents along. The
// parent must exist first, which is why the helpers build from the outside in.
GameObject* node(GameObject* parent, const std::string& name, Vec2 at = Vec2{0.0f}) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    return o;
}

// Forwards to the kit unchanged and gives the helpers here a short name. `depth` orders the
// picture among its neighbours: a larger one is drawn on top, as with an icon at depth + 2 over
// its button.
vt::UISprite* picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size, Color colour,
                      int depth) {
    return Kit::picture(parent, name, sprite, at, size, colour, depth);
}

// The dimmed lane behind a window. It takes every press that misses the window's buttons, so the bar
// beneath (pause, help, the gift) and the lane cannot be reached through an open window.
void shade(GameObject* window, float alpha) {
    vt::UISprite* s = picture(window, "Shade", "UI_White", Vec2{0.0f}, Vec2{480.0f, 800.0f}, Color::rgba(0.05f, 0.0f, 0.08f, alpha), 0);
    s->gameObject().addComponent<vt::UIPanel>()->setDepth(Kit::kWindowDepth - 2);
    s->gameObject().addComponent<vt::UIBoxCollider>()->fullScreen = true;
    vt::UIScreenFit::fillScreen(&s->gameObject());
}

// A label whose text starts at `at` and runs right.
vt::UILabel* leftLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 at,
                       Color colour, int depth = 30) {
    vt::UILabel* l = Kit::label(parent, name, text, size, at, colour, depth);
    // A pivot of 0 across puts the text's left edge at `at`, and 0.5 keeps it centred in height.
    // Captions of different lengths therefore line up in one column.
    l->setPivot(Vec2{0.0f, 0.5f});
    return l;
}

// An English caption and its Chinese twin at the same place (the screen shows one).
void captionPair(GameObject* parent, const std::string& base, const char* e, const char* c, const char* english,
                 const char* chinese, int size, Vec2 at, Color colour, bool left = true) {
    // The suffixes are parameters because the windows differ: the round-end figures use "_E" and
    // "_C", the pause window "_e" and "_c". Both labels are left active here, so the choice of
    // language has to be made afterwards.
    if (left) {
        leftLabel(parent, base + e, english, size, at, colour);
        leftLabel(parent, base + c, chinese, size, at, colour);
    } else {
        Kit::label(parent, base + e, english, size, at, colour);
        Kit::label(parent, base + c, chinese, size, at, colour);
    }
}

// A button with an icon instead of a caption.
vt::UIButton* iconButton(GameObject* parent, const std::string& name, const char* icon, Vec2 at, Vec2 size, Color colour,
                         int depth = 20) {
    // The caption stays empty and the icon becomes a child, so it moves with the button. At 0.62
    // of the size, a 64 wide button gets an icon about 40 wide.
    vt::UIButton* b = Kit::button(parent, name, "", at, size, colour, depth);
    picture(&b->gameObject(), "Icon", icon, Vec2{0.0f, 2.0f}, Vec2{size.x * 0.62f, size.y * 0.62f}, Color::white(), depth + 2);
    return b;
}

// The figures of a round-end window: four caption pairs on the left, four numbers on the right.
void figures(GameObject* panel) {
    GameObject* card = node(panel, "Figures", Vec2{0.0f, -10.0f});
    // The counting total changes every frame: only the figures are built again.
    Kit::ownPanel(card, 1);
    picture(card, "Back", "UI_RoundedRect", Vec2{0.0f}, Vec2{360.0f, 196.0f}, Color::rgba(0.0f, 0.0f, 0.0f, 0.3f), 2);
    struct Row {
        const char* base;
        const char* english;
        const char* chinese;
        const char* value;
        Color colour;
    };
    const Row rows[] = {
        {"ScoreTitle", "Score", "得分", "Score", Color::white()},
        {"HighScoreTitle", "Best", "最高分", "HighScore", Kit::kGold},
        {"TicketsTitle", "Tickets won", "获得门票", "Tickets", Color::rgba(0.55f, 1.0f, 0.6f)},
        {"TotalTicketsTitle", "Total tickets", "门票总数", "ToTalTickets", Color::white()},
    };
    // The rows stand at y 66, 22, -22 and -66, evenly about the card's centre. The ticket icon
    // below is placed at -66 by hand to match the last row, so a change of the start or the step
    // must be carried over to it.
    float y = 66.0f;
    for (const Row& r : rows) {
        captionPair(card, r.base, "_E", "_C", r.english, r.chinese, 24, Vec2{-160.0f, y}, Kit::kCaption);
        vt::UILabel* value = Kit::label(card, r.value, "0", 30, Vec2{160.0f, y}, r.colour);
        // The right edge is pinned at x 160, so a number grows to the left as it gains digits and
        // stays inside the card, whose edge is at 180.
        value->setPivot(Vec2{1.0f, 0.5f});
        y -= 44.0f;
    }
    picture(card, "TicketIcon", "Icon_Ticket", Vec2{38.0f, -66.0f}, Vec2{36.0f, 22.0f}, Color::white(), 31);
    // The record mark, tilted beside the best score.
    for (const char* name : {"NewRecord_E", "NewRecord_C"}) {
        GameObject* mark = node(card, name, Vec2{104.0f, 104.0f});
        // The badge's scale changes all the time while it pulses; with its own panel it is kept
        // apart from the figures' panel.
        Kit::ownPanel(mark, 2);
        mark->transform().setLocalRotation(vt::math::euler(0.0f, 0.0f, 12.0f));
        picture(mark, "Badge", "Button_Face", Vec2{0.0f}, Vec2{132.0f, 40.0f}, Color::rgba(0.95f, 0.25f, 0.3f), 33);
        // Index 10 is the letter after "NewRecord_", so the test holds only while both names keep
        // that prefix length.
        const bool english = name[10] == 'E';
        Kit::label(mark, "Text", english ? "NEW RECORD!" : "新纪录！", 20, Vec2{0.0f, 1.0f}, Color::white(), 35);
        auto* pulse = mark->addComponent<vt::Animation>();
        vt::AnimationClip clip("Pulse", vt::AnimationWrap::PingPong);
        // Ping-pong plays the keys forwards and then backwards, so two keys give a full swell from
        // 1 to 1.12 and back in 0.9 seconds.
        clip.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.45f, Vec3{1.12f});
        pulse->addClip(std::move(clip));
        pulse->playOnEnable = "Pulse";
        // Runs on unscaled time, so the pulse goes on even when the game's time is slowed or
        // stopped.
        pulse->unscaledTime = true;
        // Both marks start hidden. Activating one is enough to start its pulse, through
        // playOnEnable.
        mark->setActive(false);
    }
}

// A round-end window ("GameWindow_GameOver" or "GameWindow_PassLevel") with its panel `panelName`.
void roundEndWindow(GameObject* ui, const char* windowName, const char* panelName, bool passLevel) {
    GameObject* window = node(ui, windowName);
    shade(window, 0.55f);
    Kit::tapCatcher(window->findChild("Shade"));
    GameObject* panel = Kit::window(window, panelName, Vec2{0.0f});
    panel->transform().setLocalPosition(Vec3{0.0f, 10.0f, 0.0f});
    // The card reaches a little below the Exit, Shop and Retry (or Next) row, so the row stands on it
    // rather than across its bottom edge.
    Kit::frame(panel, "Frame", Vec2{420.0f, 616.0f}, Vec2{0.0f, -8.0f}, 0);
    const char* titleE = passLevel ? "Level Passed!" : "Game Over";
    const char* titleC = passLevel ? "过关！" : "游戏结束";
    Kit::ribbon(panel, "Title_E", titleE, Vec2{0.0f, 290.0f}, 330.0f, 20);
    Kit::ribbon(panel, "Title_C", titleC, Vec2{0.0f, 290.0f}, 330.0f, 20);
    if (!passLevel) {
        vt::UISprite* mascot = picture(panel, "VazoreBall", "VazoreBall", Vec2{0.0f, 170.0f}, Vec2{150.0f, 150.0f}, Color::white(), 10);
        Kit::ownPanel(&mascot->gameObject(), 2);
        auto* bob = mascot->gameObject().addComponent<vt::Animation>();
        vt::AnimationClip clip("Bob", vt::AnimationWrap::PingPong);
        clip.interpolation = vt::Interpolation::Smooth;
        clip.positionKey(0.0f, Vec3{0.0f, 170.0f, 0.0f}).positionKey(0.8f, Vec3{0.0f, 180.0f, 0.0f});
        bob->addClip(std::move(clip));
        bob->playOnEnable = "Bob";
    } else {
        // Three stars for a passed level.
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * 92.0f;
            const float size = i == 1 ? 104.0f : 80.0f;
            picture(panel, "Star" + std::to_string(i), "Star", Vec2{x, i == 1 ? 180.0f : 160.0f}, Vec2{size, size},
                    Color::rgba(0.5f, 0.3f, 0.05f, 0.6f), 9);
            picture(panel, "StarFill" + std::to_string(i), "Star", Vec2{x, i == 1 ? 182.0f : 162.0f},
                    Vec2{size - 10.0f, size - 10.0f}, Kit::kGold, 10);
        }
    }
    figures(panel);
    Kit::celebration(panel, Vec2{0.0f, 250.0f}, true);

    vt::UIButton* doubleBtn = Kit::button(panel, "DoubleBtn", "", Vec2{0.0f, -150.0f}, Vec2{300.0f, 62.0f}, Kit::kGreen);
    picture(&doubleBtn->gameObject(), "Video", "Icon_Video", Vec2{-100.0f, 2.0f}, Vec2{40.0f, 40.0f}, Color::white(), 23);
    Kit::label(&doubleBtn->gameObject(), "Caption", "Double tickets", 26, Vec2{20.0f, 3.0f}, Color::white(), 23);
    vt::UIButton* removeAds = Kit::button(panel, "RemoveAdsBtn", "", Vec2{0.0f, -212.0f}, Vec2{236.0f, 44.0f}, Kit::kPurple);
    Kit::label(&removeAds->gameObject(), "Caption", "REMOVE ADS", 20, Vec2{-34.0f, 2.0f}, Color::white(), 23);
    Kit::label(&removeAds->gameObject(), "Price", "Loading", 20, Vec2{72.0f, 2.0f}, Kit::kGold, 23);

    const float y = -272.0f;
    Kit::button(panel, "ExitBtn", "Exit", Vec2{-128.0f, y}, Vec2{116.0f, 60.0f}, Kit::kRed);
    Kit::button(panel, "ShopBtn", "Shop", Vec2{0.0f, y}, Vec2{116.0f, 60.0f}, Kit::kBlue);
    if (passLevel) {
        Kit::button(panel, "NextLevelBtn", "Next", Vec2{128.0f, y}, Vec2{116.0f, 60.0f}, Kit::kGreen)->focusFirst = true;
    } else {
        Kit::button(panel, "RetryBtn", "Retry", Vec2{128.0f, y}, Vec2{116.0f, 60.0f}, Kit::kOrange)->focusFirst = true;
    }
    window->setActive(false);
}

// One setting row of the pause window: a caption (in both languages when given) on the left.
void settingCaption(GameObject* window, const char* base, const char* english, const char* chinese, float y) {
    // Without a Chinese text there is a single label named just `base`; with one there are two,
    // named with "_e" and "_c". Adding a translation to a row therefore also changes its object
    // names.
    if (chinese) {
        captionPair(window, base, "_e", "_c", english, chinese, 24, Vec2{-180.0f, y}, Color::white());
    } else {
        leftLabel(window, base, english, 24, Vec2{-180.0f, y}, Color::white());
    }
}

void pauseWindow(GameObject* ui) {
    GameObject* outer = node(ui, "GameWindow_Pause");
    shade(outer, 0.6f);
    GameObject* w = Kit::window(outer, "Pause", Vec2{440.0f, 680.0f});
    Kit::ribbon(w, "Title", "Paused", Vec2{0.0f, 326.0f}, 280.0f, 20);

    float y = 250.0f;
    settingCaption(w, "Sound", "Sound", nullptr, y);
    Kit::slider(w, "SoundScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 56.0f;
    settingCaption(w, "Music", "Music", nullptr, y);
    Kit::slider(w, "MusicScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 56.0f;
    settingCaption(w, "Sensitivity", "Sensitivity", "灵敏度", y);
    Kit::slider(w, "ForceScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 62.0f;
    settingCaption(w, "Gravity", "Tilt steering", nullptr, y);
    Kit::toggleButton(w, "GravityBtn", Vec2{130.0f, y});
    y -= 58.0f;
    leftLabel(w, "vibrate", "Vibration", 24, Vec2{-180.0f, y}, Color::white());
    Kit::toggleButton(w, "VibrateBtn", Vec2{130.0f, y});
    y -= 58.0f;
    settingCaption(w, "Trail", "Ball trail", "拖尾", y);
    Kit::markSwitch(w, "TrailBtn", "TrailOn", Vec2{130.0f, y});

    // The launch scheme: two choices; the chosen one shows its mark where its button stands.
    y -= 66.0f;
    captionPair(w, "PlayerMode", "_e", "_c", "Launch", "操作模式", 24, Vec2{-180.0f, y}, Color::white());
    y -= 52.0f;
    const Vec2 novice{-80.0f, y}, expert{100.0f, y};
    Kit::button(w, "NoviceModeBtn", "", novice, Vec2{160.0f, 50.0f}, Color::rgba(0.35f, 0.3f, 0.45f));
    Kit::button(w, "ExpertModeBtn", "", expert, Vec2{160.0f, 50.0f}, Color::rgba(0.35f, 0.3f, 0.45f));
    for (const auto& [name, at] : {std::pair{"NoviceModeOn", novice}, std::pair{"ExpertModeOn", expert}}) {
        GameObject* on = node(w, name, at);
        auto* face = on->addComponent<vt::UISprite>("Button_Face");
        face->setSize(Vec2{160.0f, 50.0f});
        face->setColor(Kit::kOrange);
        face->setDepth(20);
        picture(on, "Check", "Icon_Check", Vec2{-60.0f, 0.0f}, Vec2{28.0f, 28.0f}, Color::white(), 24);
    }
    captionPair(w, "Novice", "_e", "_c", "Swipe", "新手", 24, novice, Color::white(), false);
    captionPair(w, "Expert", "_e", "_c", "Drag", "专家", 24, expert, Color::white(), false);

    // The keys and the pad, shown to a player who uses them.
    Kit::keysHelp(w, Vec2{0.0f, -206.0f}, "A, D or stick: aim    hold Space, A or RT: roll");

    const float by = -262.0f;
    Kit::button(w, "ExitBtn", "Exit", Vec2{-140.0f, by}, Vec2{120.0f, 62.0f}, Kit::kRed);
    Kit::button(w, "ShopBtn", "Shop", Vec2{0.0f, by}, Vec2{120.0f, 62.0f}, Kit::kBlue);
    Kit::button(w, "ResumeBtn", "Resume", Vec2{140.0f, by}, Vec2{120.0f, 62.0f}, Kit::kGreen)->focusFirst = true;
    outer->setActive(false);
}

void inGameBar(GameObject* ui) {
    GameObject* bar = node(ui, "GameWindow_InGame");
    bar->addComponent<vt::UIPanel>()->setDepth(Kit::kBarDepth);
    vt::UIScreenFit::pinToTop(bar);
    iconButton(bar, "HelpBtn", "Icon_Help", Vec2{196.0f, 352.0f}, Vec2{64.0f, 64.0f}, Kit::kPurple);

    Kit::giftButton(bar, Vec2{196.0f, 270.0f});

    // The Speedball round's clock, between pause and help (shown in that round only).
    GameObject* clock = node(bar, "SpeedballClock", Vec2{0.0f, 352.0f});
    picture(clock, "Back", "UI_RoundedRect", Vec2{0.0f}, Vec2{128.0f, 52.0f}, Color::rgba(0, 0, 0, 0.45f), 3);
    picture(clock, "Icon", "Icon_Clock", Vec2{-38.0f, 0.0f}, Vec2{30.0f, 30.0f}, Kit::kGold, 5);
    Kit::label(clock, "Time", "1:00", 30, Vec2{14.0f, 0.0f}, Color::white(), 5);
    clock->setActive(false);

    // The power meter of keys and pads, at the right side, shown while a launch is charged.
    GameObject* meter = node(bar, "PowerMeter", Vec2{196.0f, -215.0f});
    picture(meter, "Back", "UI_RoundedRect", Vec2{0.0f}, Vec2{36.0f, 220.0f}, Color::rgba(0, 0, 0, 0.5f), 3);
    vt::UISprite* fill = picture(meter, "Fill", "UI_RoundedRect", Vec2{0.0f}, Vec2{24.0f, 206.0f}, Kit::kOrange, 4);
    fill->setFill(vt::UIFill::Vertical);
    fill->setFillAmount(0.0f);
    Kit::label(meter, "Caption", "POWER", 14, Vec2{0.0f, -126.0f}, Kit::kGold, 5);
    meter->setActive(false);

    // The crazy level's task panel, below the pause button.
    GameObject* tasks = node(bar, "CrazyModeContainer", Vec2{-160.0f, 238.0f});
    picture(tasks, "Back", "Window_Frame", Vec2{0.0f, -40.0f}, Vec2{156.0f, 166.0f}, Color::rgba(1, 1, 1, 0.92f), 1);
    leftLabel(tasks, "E", "Task:", 22, Vec2{-64.0f, 24.0f}, Kit::kGold, 5);
    leftLabel(tasks, "C", "", 22, Vec2{-64.0f, 24.0f}, Kit::kGold, 5);
    // The level being played, at the header's right, across from the caption.
    Kit::label(tasks, "Level", "LEVEL 1", 16, Vec2{67.0f, 24.0f}, Color::white(), 5)->setPivot(Vec2{1.0f, 0.5f});
    const char* rows[] = {"Task01", "Task02", "Task03"};
    for (int i = 0; i < 3; ++i) {
        const std::string row = rows[i];
        GameObject* part = node(tasks, row + "Part", Vec2{0.0f, -10.0f - 38.0f * static_cast<float>(i)});
        // A row holds its longest figures ("1180 / 1180" beside "Score:") with room between them.
        picture(part, "Back", "UI_RoundedRect", Vec2{0.0f}, Vec2{142.0f, 34.0f}, Color::rgba(0, 0, 0, 0.35f), 3);
        leftLabel(part, row + "_info_E", "", 16, Vec2{-67.0f, 0.0f}, Color::white(), 5);
        leftLabel(part, row + "_info_C", "", 16, Vec2{-67.0f, 0.0f}, Color::white(), 5);
        Kit::label(part, row + "_num", "0 / 0", 15, Vec2{67.0f, 0.0f}, Color::white(), 5)->setPivot(Vec2{1.0f, 0.5f});
        auto* done = part->addComponent<vt::Animation>();
        vt::AnimationClip pop("TaskDone");
        pop.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.12f, Vec3{1.18f}).scaleKey(0.3f, Vec3{0.96f}).scaleKey(0.42f, Vec3{1.0f});
        done->addClip(std::move(pop));
    }
    tasks->setActive(false);
    // On a wider window than the reference the bar's parts keep to its sides.
    vt::UIScreenFit::pinToSide(bar->findChild("HelpBtn"), true);
    vt::UIScreenFit::pinToSide(tasks, false);
}

// The hint has no shade behind it, unlike the pause and round-end windows. The kit's window gets a
// size of zero, and the visible frame is added separately, 380 by 150. The text is centred at x 24
// to leave room for the hand on the left.
void tutorialWindow(GameObject* ui) {
    GameObject* t = Kit::window(ui, "GameWindow_Tutorial", Vec2{0.0f}, Kit::kWindowDepth);
    t->transform().setLocalPosition(Vec3{0.0f, -20.0f, 0.0f});
    Kit::frame(t, "Frame", Vec2{380.0f, 150.0f}, Vec2{0.0f}, 0);
    Kit::label(t, "Line1", "Swipe up to roll the ball!", 28, Vec2{24.0f, 28.0f}, Color::white(), 3);
    Kit::label(t, "Line2", "Faster rolls farther; the angle aims.", 19, Vec2{24.0f, -10.0f}, Kit::kCaption, 3);
    Kit::label(t, "Line3", "Flashing holes pay extra!", 21, Vec2{24.0f, -42.0f}, Kit::kGold, 3);
    GameObject* hand = node(t, "Hand", Vec2{-150.0f, 0.0f});
    Kit::ownPanel(hand, 1);
    picture(hand, "Picture", "Icon_Hand", Vec2{0.0f}, Vec2{56.0f, 56.0f}, Color::white(), 4);
    auto* swipe = hand->addComponent<vt::Animation>();
    vt::AnimationClip clip("Swipe", vt::AnimationWrap::Loop);
    // The hand rises from -30 to 30 in 0.6 seconds, rests there until 1.0 and then jumps back as
    // the loop restarts. The equal last two keys make the rest. The keys are full local positions,
    // so -150 must match the hand's own x.
    clip.positionKey(0.0f, Vec3{-150.0f, -30.0f, 0.0f}).positionKey(0.6f, Vec3{-150.0f, 30.0f, 0.0f}).positionKey(1.0f, Vec3{-150.0f, 30.0f, 0.0f});
    swipe->addClip(std::move(clip));
    swipe->playOnEnable = "Swipe";
    t->setActive(false);
}

}  // namespace

GameObject* LaneScreenBuilder::build() {
    InGameWindowKit::registerSprites();
    LaneScreenArt::registerSprites();
    vt::UIRoot* root = vt::UIRoot::create("LaneScreen");
    // The whole window is the screen's: on a taller or wider one than the reference the bars keep to
    // its edges and the shades cover it.
    root->letterbox = false;
    // Over the lane's pop-ups (their root draws at 20), so no pop-up shows through a window.
    root->setCameraDepth(kScreenCameraDepth);
    GameObject* ui = &root->gameObject();
    Kit::bannerSlot(ui);
    inGameBar(ui);
    GameObject* pause = &iconButton(ui, "PauseBtn", "Icon_Pause", Vec2{-196.0f, 352.0f}, Vec2{64.0f, 64.0f}, Kit::kPurple)->gameObject();
    pause->addComponent<vt::UIPanel>()->setDepth(Kit::kBarDepth);
    vt::UIScreenFit::pinToTop(pause);
    vt::UIScreenFit::pinToSide(pause, false);
    tutorialWindow(ui);
    pauseWindow(ui);
    roundEndWindow(ui, "GameWindow_GameOver", "GameOver", false);
    roundEndWindow(ui, "GameWindow_PassLevel", "PassLevel", true);
    Kit::rateDialog(ui);
    InGameWindowKit::adNotice(ui);
    InGameWindowKit::loadingWindow(ui);
    InGameWindowKit::mask(ui);
    InGameWindowKit::focusRing(ui);
    ui->addComponent<GameSceneUIController>();
    return ui;
}
