/*
 * Plays a fixed tour as a list of named steps, each a closure that is polled until it returns
 * true. The constructor queues them all, and beforeFrame first feeds the finger, then polls the
 * current step once, only while the hall scene is active. Steps that touch something work in two
 * phases split by acted_: make the stroke, then on later frames wait for the game's own state to
 * show the result. acted_ is shared by all steps and cleared between them, so one step makes at
 * most one stroke. No step gives up by itself; a stuck one just stops moving lastProgress_.
 */
#include "app/bots/HallTourBot.h"

#include <cmath>

#include "app/bots/HallPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"

using vt::GameObject;
using vt::Vec2;

namespace {

constexpr double kLinger = 1.2;  // seconds in each window, long enough for its fade and a screenshot

MainSceneUIController* hall() { return MainSceneUIController::instance; }

GameObject* windowNamed(const char* name) {
    MainSceneUIController* h = hall();
    return h ? GameUtility::FindDeepChild(&h->gameObject(), name) : nullptr;
}

GameObject* inWindow(const char* window, const char* name) {
    GameObject* w = windowNamed(window);
    return w ? GameUtility::FindDeepChild(w, name) : nullptr;
}

bool shown(const char* window) {
    const GameObject* w = windowNamed(window);
    return w && w->activeInHierarchy();
}

}  // namespace

// The closures hold this, so a copied or moved bot would still run its steps on the original
// object. Steps run strictly in the order they are added here.
HallTourBot::HallTourBot() {
    add("waiting for the hall", [this] { return mainShown() && HallPilot::settled(); });
    linger(kLinger);

    // Settings.
    open("opening the settings", "GameWindow_Hall", "SetBtn", "GameWindow_Set");
    linger(0.6);
    add("moving the sound slider", [this] {
        GameObject* bar = inWindow("GameWindow_Set", "SoundScorllBar");
        auto* slider = bar ? bar->getComponent<vt::UISlider>() : nullptr;
        if (!slider || !vt::UI::isPressable(*bar)) return false;
        if (!acted_) {
            // Drag the thumb to four fifths of the bar.
            const vt::Rect r = slider->barRect();
            // Goes from the bar's local space through the world into the space of its UIRoot,
            // which alone can map a point to screen pixels.
            auto screenAt = [bar](float x, float y) {
                const vt::Vec3 world = bar->transform().transformPoint(vt::Vec3{x, y, 0.0f});
                const auto* root = bar->getComponentInParent<vt::UIRoot>();
                const vt::Vec3 ui = root->transform().inverseTransformPoint(world);
                return root->uiToScreen(Vec2{ui.x, ui.y});
            };
            const float y = r.y + r.height * 0.5f;
            // The stroke starts on the thumb at its present value. With a bar from x = -100, 200
            // wide, and a value of 0.5, it runs from x = 0 to x = 60.
            finger_.stroke(HallGesture{screenAt(r.x + r.width * slider->value(), y), screenAt(r.x + r.width * 0.8f, y), 20},
                           frame_);
            acted_ = true;
            return false;
        }
        // Success is read from the stored setting, not the slider; anything strictly between 0.75
        // and 0.85 will do.
        return !finger_.busy() && std::abs(GameDate::soundValue - 0.8f) < 0.05f;
    });
    add("flipping tilt steering", [this] {
        if (!acted_) {
            // Read again on each try until the tap is made, so the comparison below starts from
            // the value just before the press. The tour leaves the setting flipped.
            gravityBefore_ = GameDate::isGravityOn;
            acted_ = tap(inWindow("GameWindow_Set", "GravityBtn"));
            return false;
        }
        return !finger_.busy() && GameDate::isGravityOn != gravityBefore_;
    });
    add("opening the privacy policy", [this] {
        if (!acted_) {
            acted_ = tap(inWindow("GameWindow_Set", "ViewPrivacyBtn"));
            return false;
        }
        // Ends once the stroke has played out; whether a page opened is not checked.
        return !finger_.busy();
    });
    add("opening the maker's website", [this] {
        if (!acted_) {
            acted_ = tap(inWindow("GameWindow_Set", "ViewUsBtn"));
            return false;
        }
        return !finger_.busy();
    });
    linger(0.5);
    back("leaving the settings", "GameWindow_Set", "BackBtn", "GameWindow_Set");
    linger(kLinger);

    // The level chooser.
    open("opening the level chooser", "GameWindow_Hall", "CrazyBtn", "GameWindow_LevelChoose");
    // The window can be active while its list is still fading in, so this waits on the panel's
    // alpha.
    add("waiting for the levels to show", [] {
        GameObject* list = inWindow("GameWindow_LevelChoose", "LevelChoose");
        const auto* panel = list ? list->getComponent<vt::UIPanel>() : nullptr;
        return panel && panel->alpha() > 0.99f;
    });
    add("taking the first level's gift", [this] {
        GameObject* box = inWindow("GameWindow_LevelChoose", "Reward_1");
        if (!box) return true;
        if (!acted_) {
            // The flag means two things: set before the tap, there is nothing to take and the step
            // is skipped; set after it, the gift has arrived.
            if (GameDate::whetherGetLotteryReward[0] || !vt::UI::isPressable(*box)) return true;  // taken before
            acted_ = tap(box);
            return false;
        }
        return !finger_.busy() && GameDate::whetherGetLotteryReward[0];
    });
    linger(1.0);
    for (const float direction : {1.0f, -1.0f}) {
        // direction is captured by value because the closure runs long after this loop has ended.
        add(direction > 0 ? "scrolling down the levels" : "scrolling back up", [this, direction] {
            GameObject* frame = inWindow("GameWindow_LevelChoose", "GridFrame");
            GameObject* list = inWindow("GameWindow_LevelChoose", "LevelChoose");
            const auto* scroll = list ? list->getComponent<vt::UIScrollView>() : nullptr;
            if (!frame || !scroll) return true;
            if (!acted_) {
                const Vec2 c = vt::UI::screenPointOf(*frame);
                const float h = static_cast<float>(vt::Engine::current().screenHeight());
                // The stroke spans two fifths of the screen height around the frame's middle. On a
                // screen 1000 high with the middle at y = 500, it goes from 300 to 700 for
                // direction 1, and from 700 to 300 for -1.
                finger_.stroke(HallGesture{c - Vec2{0.0f, direction * h * 0.2f}, c + Vec2{0.0f, direction * h * 0.2f}, 20},
                               frame_);
                acted_ = true;
                return false;
            }
            // Waits for the list to coast nearly to rest, so the next stroke doesn't meet it still
            // moving.
            return !finger_.busy() && !scroll->isDragging() && std::abs(scroll->velocity().y) < 5.0f;
        });
        linger(0.4);
    }
    back("leaving the level chooser", "GameWindow_LevelChoose", "BackBtn", "GameWindow_LevelChoose");
    linger(kLinger);

    // The rate dialog: rated, which pays its reward once.
    open("opening the rate dialog", "GameWindow_Hall", "RateBtn", "GameWindow_RateDialoge");
    linger(kLinger);
    back("rating the game", "GameWindow_RateDialoge", "ConfirmBtn", "GameWindow_RateDialoge");
    linger(kLinger);

    // The free gift, when it is ready.
    add("taking the free gift if it is ready", [this] {
        GameObject* gift = inWindow("GameWindow_Hall", "GiftBtn");
        if (!acted_) {
            // A gift that isn't ready, or can't be pressed, ends the step at once rather than
            // holding up the tour.
            if (!GameDate::canGetFreeTickets || !gift || !vt::UI::isPressable(*gift)) return true;
            acted_ = tap(gift);
            return false;
        }
        return !finger_.busy() && !GameDate::canGetFreeTickets;
    });
    add("watching the ticket counter", [] {
        const MainSceneUIController* h = hall();
        // The shown count is cut to a whole number: at 119.9 it gives 119, so with a total of 120
        // the step keeps waiting.
        return h && !h->flagTicketCountToUp && !h->flagTicketCountToDown &&
               static_cast<int>(h->preToTalTicketsCount) == GameDate::totalTickets;
    });
    linger(0.5);
}

void HallTourBot::add(std::string what, std::function<bool()> done) { steps_.push_back({std::move(what), std::move(done)}); }

void HallTourBot::open(const std::string& what, const char* window, const char* button, const char* opened) {
    // The names are kept as bare pointers until the step runs, so callers must pass strings that
    // outlive the bot, such as literals.
    add(what, [this, window, button, opened] {
        if (!acted_) {
            if (!HallPilot::settled()) return false;
            acted_ = tap(inWindow(window, button));
            return false;
        }
        // Settling is checked again after the window shows, so the next step's press isn't made
        // while it is still opening.
        return !finger_.busy() && shown(opened) && HallPilot::settled();
    });
}

void HallTourBot::back(const std::string& what, const char* window, const char* button, const char* closed) {
    add(what, [this, window, button, closed] {
        if (!acted_) {
            if (!HallPilot::settled()) return false;
            acted_ = tap(inWindow(window, button));
            return false;
        }
        // The window being gone is not enough: the main window must be up too, since the next open
        // step looks for its button there.
        return !finger_.busy() && !shown(closed) && mainShown() && HallPilot::settled();
    });
}

void HallTourBot::linger(double seconds) {
    // Unscaled time keeps this running even if the game's time scale is zero.
    add("looking around", [this, seconds] { return vt::Time::unscaledTime() - stepStarted_ >= seconds; });
}

// Returns false with no stroke made when the object is missing, not pressable, or the finger is
// busy. Callers store the result in acted_, so a refused tap is tried again next frame.
bool HallTourBot::tap(GameObject* object) {
    if (!object || finger_.busy() || !vt::UI::isPressable(*object)) return false;
    finger_.stroke(HallPilot::tapOn(*object), frame_);
    return true;
}

bool HallTourBot::mainShown() const {
    return hall() && MainSceneUIController::currentScene == GameWindowState::Hall && shown("GameWindow_Hall");
}

std::string HallTourBot::status() const {
    return next_ < steps_.size() ? steps_[next_].what : std::string("tour done");
}

void HallTourBot::beforeFrame() {
    ++frame_;
    // The clocks start at the first frame, so time between construction and then doesn't count.
    if (frame_ == 1) {
        lastProgress_ = vt::Time::unscaledTime();
        stepStarted_ = lastProgress_;
    }
    // Fed before the scene check, so a stroke under way can still finish after the hall is left or
    // the last step is done.
    finger_.feed(frame_);
    if (next_ >= steps_.size()) return;
    if (vt::Engine::current().activeSceneName() != SceneNames::Hall) return;
    if (steps_[next_].done()) {
        ++next_;
        // Without this reset the next step would skip its own press and wait for a result that
        // never comes.
        acted_ = false;
        lastProgress_ = stepStarted_ = vt::Time::unscaledTime();
    }
}
