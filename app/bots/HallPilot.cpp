/*
 * Works out one stroke per call from the hall's present state, keeping only the level and the time
 * of the last press between calls. next() runs its checks from the outside in: a hall must exist,
 * no load may be running, the last press must have had its time, and a window in the way is closed
 * before the goal's own button is tried. For a crazy goal the open chooser hands over to
 * chooseLevel(), which taps the level or scrolls toward it. Strokes are only described here, so
 * the caller has to play each one before asking again.
 */
#include "app/bots/HallPilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/MainSceneUIController.h"

using vt::GameObject;
using vt::Vec2;

namespace {

// A press is given this long to open its window or start its load before the bot tries again.
constexpr double kRetrySeconds = 2.5;

// Searches depth first, testing each child before its descendants, so the first match in hierarchy
// order wins. The window's own name is not tested, and hidden objects are found too. A null window
// gives null, which lets lookups be chained.
GameObject* button(GameObject* window, std::string_view name) {
    if (!window) return nullptr;
    for (std::size_t i = 0; i < window->childCount(); ++i) {
        GameObject* c = window->child(i);
        if (c->name() == name) return c;
        if (GameObject* deeper = button(c, name)) return deeper;
    }
    return nullptr;
}

bool pressable(const GameObject* o) { return o && o->activeInHierarchy() && vt::UI::isPressable(*o); }

}  // namespace

HallGesture HallPilot::tapOn(const GameObject& object) {
    const Vec2 at = vt::UI::screenPointOf(object);
    return HallGesture{at, at, 2};
}

GameObject* HallPilot::window(std::string_view name) {
    GameObject* hall = GameObject::find("Hall");
    return hall ? GameUtility::FindDeepChild(hall, name) : nullptr;
}

GameObject* HallPilot::find(std::string_view windowName, std::string_view child) {
    GameObject* w = window(windowName);
    return w ? GameUtility::FindDeepChild(w, child) : nullptr;
}

bool HallPilot::shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// A hall without a mask object counts as settled, but no hall at all does not. The retry time is
// left to next().
bool HallPilot::settled() {
    const MainSceneUIController* hall = MainSceneUIController::instance;
    if (!hall) return false;
    if (hall->sceneToload) return false;
    if (hall->GameWindow_Mask && hall->GameWindow_Mask->activeSelf()) return false;
    return true;
}

bool HallPilot::loading() const {
    const MainSceneUIController* hall = MainSceneUIController::instance;
    return hall && hall->sceneToload;
}

bool HallPilot::next(HallGesture& out) {
    MainSceneUIController* hall = MainSceneUIController::instance;
    if (!hall) {
        status_ = "waiting for the hall";
        return false;
    }
    if (hall->sceneToload) {
        status_ = "the hall is loading the mode";
        return false;
    }
    // lastPress_ starts at -100, so the first press is not held back by the retry time.
    if (!settled() || vt::Time::unscaledTime() - lastPress_ < kRetrySeconds) {
        status_ = "waiting for the hall to answer a press";
        return false;
    }
    // A window in the way goes first, through its own Back button.
    const GameWindowState showing = MainSceneUIController::currentScene;
    // The chooser stays open only for a crazy goal; for the others it is one more window to close.
    const bool chooserWanted = goal_ == Goal::Crazy && showing == GameWindowState::LevelChoose;
    GameObject* back = nullptr;
    if (showing == GameWindowState::Set) back = button(hall->GameWindow_Set, "BackBtn");
    if (showing == GameWindowState::RateDialoge) back = button(hall->GameWindow_RateDialoge, "CancelBtn");
    if (showing == GameWindowState::LevelChoose && !chooserWanted) back = button(hall->GameWindow_LevelChoose, "BackBtn");
    if (back) {
        if (!pressable(back)) {
            status_ = "waiting for a window's Back button";
            return false;
        }
        out = tapOn(*back);
        lastPress_ = vt::Time::unscaledTime();
        status_ = "closing a window";
        return true;
    }
    if (chooserWanted) return chooseLevel(out);
    // Indexed by Goal, so the order must match the enum: Bridge is 2 and picks "BridgeModeBtn".
    const char* names[] = {"ClassicBtn", "CrazyBtn", "BridgeModeBtn", "HelixModeBtn", "SpeedballBtn"};
    GameObject* mode = button(hall->GameWindow_Hall, names[static_cast<int>(goal_)]);
    if (!pressable(mode)) {
        status_ = std::string("waiting for ") + names[static_cast<int>(goal_)] + " to take presses";
        return false;
    }
    out = tapOn(*mode);
    lastPress_ = vt::Time::unscaledTime();
    status_ = std::string("pressed ") + names[static_cast<int>(goal_)];
    return true;
}

bool HallPilot::chooseLevel(HallGesture& out) {
    MainSceneUIController* hall = MainSceneUIController::instance;
    // Resolved once and kept, and before the range check, which would reject -1.
    if (level_ == kCurrentLevel) level_ = GameDate::crazyModeLevel;
    // The range tests come first because they guard the index into the lock table.
    if (level_ < 0 || level_ >= GameDate::crazyModeLevelCount || GameDate::crazyModeLevelLock[static_cast<std::size_t>(level_)]) {
        status_ = "crazy level " + std::to_string(level_) + " is still locked in the chooser";
        return false;
    }
    GameObject* list = button(hall->GameWindow_LevelChoose, "LevelChoose");
    GameObject* item = button(list, "Lvl_" + std::to_string(level_));
    GameObject* tile = item ? button(item, "LevelBtn") : nullptr;
    const auto* scroll = list ? list->getComponent<vt::UIScrollView>() : nullptr;
    const auto* panel = list ? list->getComponent<vt::UIPanel>() : nullptr;
    if (!tile || !scroll || !panel) {
        status_ = "the level chooser has no level " + std::to_string(level_);
        return false;
    }
    // The tile's place is read now but touched in later frames, so a list still moving or fading
    // would make the stroke miss.
    if (scroll->isDragging() || std::abs(scroll->velocity().y) > 20.0f || panel->alpha() < 0.99f) {
        status_ = "waiting for the level chooser to settle";
        return false;
    }
    if (pressable(tile)) {
        out = tapOn(*tile);
        lastPress_ = vt::Time::unscaledTime();
        status_ = "pressed level " + std::to_string(level_ + 1);
        return true;
    }
    // Scroll toward the level: a drag of a third of the window, the way the list must move.
    const Vec2 at = vt::UI::screenPointOf(*tile);
    const GameObject* frame = button(hall->GameWindow_LevelChoose, "GridFrame");
    const Vec2 centre = vt::UI::screenPointOf(frame ? *frame : *list);
    const float reach = std::abs(at.y - centre.y);
    const float perUnit = panel->root() ? panel->root()->pixelsPerUnit() : 1.0f;
    // Never longer than the distance left, so a near level is not overshot. At one pixel per unit,
    // 400 pixels away gives a stroke of 260, and 100 away gives 100.
    const float stroke = std::min(reach, 260.0f * perUnit);
    const float dir = at.y < centre.y ? 1.0f : -1.0f;  // a level below comes up as the finger rises
    // Centred on the frame: with the centre at y 600 and the tile at 200, the finger rises from
    // 470 to 730. lastPress_ is left alone, so the next scroll waits only for the list to settle.
    out = HallGesture{centre - Vec2{0.0f, dir * stroke * 0.5f}, centre + Vec2{0.0f, dir * stroke * 0.5f}, 24};
    status_ = "scrolling to level " + std::to_string(level_ + 1);
    return true;
}
