/*
 * Drives the hall's menus by turning a plan into a queue of named steps when the bot is built,
 * then polling the front step each frame. A step looks at the windows and at GameDate, presses or
 * drags through finger_ while its goal is unmet, and answers true once it is met. Steps share
 * target_, before_ and since_ as scratch memory, so a step that uses target_ must put it back to
 * -1 or hand it on knowingly to the next. A step whose goal stays unmet holds up the queue, and
 * lastProgress_ tells when something last moved on.
 */
#include "app/bots/EconomyBot.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <memory>

#include "app/bots/HallPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/NativeHost.h"
#include "engine/host/SimulatedHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/HallShopController.h"
#include "game/hall/MainSceneUIController.h"
#include "game/hall/ShopBallItem.h"
#include "game/hall/ShopSceneItem.h"

using vt::GameObject;

namespace {

constexpr double kPressGap = 0.6;
// Kept above kPressGap, so a step that waits for settled() finds the gap that pressNow() asks for
// already over.
constexpr double kSettle = 1.0;
// Appended as a digit to "BuyBtn0", so 5 gives "BuyBtn05" and the value must stay a single digit.
// The ball and upgrade steps spell that button's name out themselves and have to be changed along
// with it.
constexpr int kBiggestPack = 5;

double now() { return vt::Time::unscaledTimeAsDouble(); }

bool windowShown(std::string_view name) { return HallPilot::shown(HallPilot::window(name)); }

// Only the simulated host can tell whether an advert is running. With another host the cast gives
// null and the answer is false, so settled() then rests on its other conditions.
bool advertUnderWay() {
    const auto* sim = dynamic_cast<const vt::SimulatedHost*>(&vt::NativeHost::current());
    return sim && sim->advertSecondsLeft().has_value();
}

// The view of the ball list now showing `ball`, if any.
ShopBallItem* ballView(int ball) {
    HallShopController* shop = HallShopController::instance;
    if (!shop) return nullptr;
    // Matches on ItemIndex and not on the place in the list, and skips inactive views. The steps
    // look the view up again on each frame instead of keeping the pointer, and take null to mean
    // that the ball is not on show.
    for (ShopBallItem* view : shop->Shop_BallItems) {
        if (view && view->ItemIndex == ball && view->gameObject().activeInHierarchy()) return view;
    }
    return nullptr;
}

}  // namespace

void EconomyBot::registerAll() {
    for (const auto& [name, plan] : {std::pair{"shop", Plan::Shop}, std::pair{"shop-tour", Plan::Tour}}) {
        // The lambda outlives the loop, so it takes its own copies of the name and the plan. The
        // name becomes a std::string because the refusal text is put together from it later.
        vt::BotRegistry::add(name, [name = std::string(name), plan = plan](std::string_view argument) -> std::unique_ptr<vt::Bot> {
            if (!argument.empty()) return vt::BotRegistry::refuse("--autoplay " + name + " takes no argument");
            return std::make_unique<EconomyBot>(plan, 0);
        });
    }
    vt::BotRegistry::add("lottery", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        int spins = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), spins);
        // The whole argument must be one number. "12x" parses as 12 but stops before the end, an
        // empty argument or a number too big for an int gives an error, and "-3" parses but falls
        // below 1.
        if (error != std::errc{} || end != argument.data() + argument.size() || spins < 1 || spins > 100000) {
            return vt::BotRegistry::refuse("--autoplay lottery:K needs a number of spins from 1 to 100000, not \"" +
                                           vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<EconomyBot>(Plan::Lottery, spins);
    });
}

// Queues the whole plan at once; nothing is pressed until beforeFrame() runs. Many steps capture
// this, so the bot must stay at one address for as long as it lives.
EconomyBot::EconomyBot(Plan plan, int spins) : plan_(plan), spins_(spins) {
    switch (plan_) {
        case Plan::Shop: planShop(); break;
        case Plan::Lottery: planLottery(); break;
        case Plan::Tour: planTour(); break;
    }
}

// Describes the current step and, while the shop exists, where each ball view stands. After the
// ball's number, "b" means its Buy can be pressed and "x" that it is active but cannot be; the
// brackets hold the button's screen point and the name of the object found there. A name other
// than the button's own shows what lies over it when a step is stuck.
std::string EconomyBot::status() const {
    std::string out = doing_;
    if (const HallShopController* shop = HallShopController::instance) {
        out += " (ball views:";
        for (const ShopBallItem* view : shop->Shop_BallItems) {
            if (!view) continue;
            out += " " + std::to_string(view->ItemIndex);
            const vt::UIButton* buy = view->BuyBtn;
            if (buy && buy->gameObject().activeInHierarchy()) {
                out += vt::UI::isPressable(buy->gameObject()) ? "b" : "x";
                const vt::Vec2 at = vt::UI::screenPointOf(buy->gameObject());
                const GameObject* under = vt::UI::objectUnder(at);
                out += "[" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + " " +
                       (under ? under->name() : std::string("-")) + "]";
            }
        }
        out += "; tickets " + std::to_string(GameDate::totalTickets) + ")";
        if (GameObject* list = HallPilot::find("GameWindow_Shop", "Ball")) {
            if (auto* scroll = GameUtility::FindDeepChild<vt::UIScrollView>(list, "ScrollView")) {
                out += " scroll v=" + std::to_string(scroll->velocity().y) + (scroll->isDragging() ? " dragging" : "") +
                       (finger_.busy() ? " busy" : "");
            }
        }
    }
    return out;
}

void EconomyBot::add(std::string what, std::function<bool()> run) { steps_.push_back({std::move(what), std::move(run)}); }

void EconomyBot::progress() { lastProgress_ = now(); }

void EconomyBot::beforeFrame() {
    // Fed before the finished_ test, so the finger goes on getting its frames after the last step
    // has answered true.
    finger_.feed(++frame_);
    if (finished_) return;
    // Zero marks the first frame. The progress clock starts here and not at construction, so time
    // spent before the bot ran does not count as being stuck.
    if (lastProgress_ == 0.0) progress();
    // Steps whose goals already hold pass one after another within a single frame. The first one
    // that answers false ends the frame and is asked again on the next; a step that has answered
    // true is not run again.
    while (next_ < steps_.size()) {
        doing_ = steps_[next_].what;
        if (!steps_[next_].run()) return;
        ++next_;
        progress();
        vt::Log::infof("Autoplay: done: %s", doing_.c_str());
    }
    finished_ = true;
}

// Returns true when the finger accepts the press, which says nothing yet about what the button
// did. The callers judge that on later frames from the windows or the profile. lastPress_ moves
// only on an accepted press, so a refused one may be tried again on the very next frame.
bool EconomyBot::pressNow(std::string_view window, std::string_view button) {
    if (finger_.busy() || now() - lastPress_ < kPressGap) return false;
    if (!finger_.press(HallPilot::find(window, button), frame_)) return false;
    lastPress_ = now();
    return true;
}

// Stricter than the gap in pressNow(): it is for steps where a second press before the first has
// been answered could buy twice or hit the wrong window. Without a hall controller it is false, so
// such steps wait.
bool EconomyBot::settled() const {
    const MainSceneUIController* hall = MainSceneUIController::instance;
    return !finger_.busy() && now() - lastPress_ >= kSettle && !advertUnderWay() && hall && !hall->adWarningShowing();
}

// ---------------------------------------------------------------------------------------------------
// steps

void EconomyBot::addWaitForHall() {
    add("waiting for the hall", [this] {
        if (vt::Engine::current().activeSceneName() != "Scene_Hall" || !MainSceneUIController::instance ||
            !HallShopController::instance) {
            // Pushed forward on each frame that lacks the scene or one of the controllers, so the
            // 1.5 seconds count from the last such frame and not from the start of the run.
            since_ = now();
            return false;
        }
        // Its start-up (prices, the restore pass) has a moment to run.
        return now() - since_ > 1.5;
    });
}

void EconomyBot::addHallFadedIn() {
    // The plan ends once the window it closed last has given way to the hall, as the player sees it, so
    // a run's last picture is of the hall and not of its fade.
    add("waiting for the hall to fade in", [] { return !SceneFadeIn::instance || SceneFadeIn::instance->alpha <= 0.0f; });
}

void EconomyBot::addWait(float seconds) {
    add("waiting", [this, seconds] {
        // The start time can only be taken when the step first runs, since the steps are queued
        // long before. -2 in target_ marks that it has been taken; without the mark since_ would
        // be reset on each frame and the wait would not end. This overwrites target_, so no wait
        // may stand between two steps that pass a value through it.
        if (target_ != -2) {
            target_ = -2;
            since_ = now();
        }
        if (now() - since_ < seconds) return false;
        target_ = -1;
        return true;
    });
}

void EconomyBot::addScreenshot(std::string label) {
    add("a screenshot", [label] {
        vt::Renderer::instance().screenshotToDir(label);
        return true;
    });
}

// The goal is tested before the press, so a step whose goal already holds touches nothing.
// Otherwise the press is repeated, at least kPressGap apart, until done() is true, which covers a
// press that came too early to be accepted.
void EconomyBot::addPress(std::string window, std::string button, std::function<bool()> done) {
    add("pressing " + window + "/" + button, [this, window, button, done] {
        if (done()) return true;
        pressNow(window, button);
        return false;
    });
}

void EconomyBot::addBuyTicketPack() {
    add("opening the ticket shop", [this] {
        if (windowShown("GameWindow_Consume")) return true;
        // The same button name exists in both windows, and the one in the window on show is
        // pressed. This lets the step start from the hall or from the open shop.
        if (windowShown("GameWindow_Shop")) {
            pressNow("GameWindow_Shop", "PlusBtn");
        } else {
            pressNow("GameWindow_Hall", "PlusBtn");
        }
        return false;
    });
    add("buying the biggest ticket pack", [this] {
        // The pack is pressed once only: -3 in target_ records that the order is out, and from
        // then on the step just waits for totalTickets to rise above before_. With 200 tickets at
        // the press, 200 still waits and 201 or more ends the step.
        if (target_ != -3) {
            if (!settled() || !pressNow("GameWindow_Consume", "BuyBtn0" + std::to_string(kBiggestPack))) return false;
            target_ = -3;
            before_ = GameDate::totalTickets;
            return false;
        }
        if (GameDate::totalTickets <= before_) return false;
        target_ = -1;
        return true;
    });
    addPress("GameWindow_Consume", "BackBtn", [] { return !windowShown("GameWindow_Consume"); });
}

void EconomyBot::addOpenShop() {
    addPress("GameWindow_Hall", "ShopBtn", [] { return windowShown("GameWindow_Shop"); });
}

void EconomyBot::addTab(const char* button, int part) {
    add(std::string("choosing the tab ") + button, [this, button, part] {
        if (GameDate::ShopPart == part && windowShown("GameWindow_Shop") && settled()) {
            // The part number is both the value GameDate::ShopPart must reach and the index into
            // this table, so it has to stay within 0 to 2 and the names in this order. The tab
            // counts as chosen only when its content is really on show, not just when the number
            // has changed.
            static constexpr const char* kContent[] = {"Ball", "Scene", "Basic"};
            return HallPilot::shown(HallPilot::find("GameWindow_Shop", kContent[part]));
        }
        pressNow("GameWindow_Shop", button);
        return false;
    });
}

void EconomyBot::addBuyBall() {
    add("buying a ball skin with tickets", [this] {
        if (target_ < 0) {
            // The first locked ball on show, else one owned but not equipped to equip.
            for (int ball = 1; ball <= 4 && target_ < 0; ++ball) {
                // Picks the lowest numbered of balls 1 to 4 that is locked and has a view. With 1
                // and 2 owned and 3 locked the target is 3; with all four owned and 2 equipped,
                // the second search gives 1 and only the equipping is left to do.
                if (GameDate::ballLock[static_cast<std::size_t>(ball)] && ballView(ball)) target_ = ball;
            }
            if (target_ < 0) {
                for (int ball = 1; ball <= 4 && target_ < 0; ++ball) {
                    if (GameDate::ballTexture != ball && ballView(ball)) target_ = ball;
                }
            }
            if (target_ < 0) return true;  // every ball on show is owned and equipped
        }
        if (!GameDate::ballLock[static_cast<std::size_t>(target_)]) {
            // The lock opening is not the end: the dialog must be gone too, or it would lie over
            // the Equip button that the next step presses. target_ is kept on purpose, since that
            // step reads the ball from it.
            return !windowShown("GameWindow_BuyDialoge");
        }
        if (GameDate::totalTickets < GameDate::ballSkinPrice[static_cast<std::size_t>(target_)]) {
            if (windowShown("GameWindow_Consume")) pressNow("GameWindow_Consume", "BuyBtn05");
            return false;
        }
        // Buying takes two presses. The ball's own Buy opens the dialog, and BuyNormalBtn in the
        // dialog pays; which of them is due is read from the dialog being shown, so a press that
        // did not take is simply made again.
        if (windowShown("GameWindow_BuyDialoge")) {
            pressNow("GameWindow_BuyDialoge", "BuyNormalBtn");
        } else if (ShopBallItem* view = ballView(target_); view && !finger_.busy() && now() - lastPress_ >= kPressGap) {
            if (finger_.press(view->BuyBtn ? &view->BuyBtn->gameObject() : nullptr, frame_)) lastPress_ = now();
        }
        return false;
    });
    add("equipping the ball skin", [this] {
        // A negative target means the step before found nothing to buy or equip. Otherwise the
        // step ends when the profile names this ball as the one in use, and clears target_ for the
        // steps that follow.
        if (target_ < 0 || GameDate::ballTexture == target_) {
            target_ = -1;
            return true;
        }
        if (ShopBallItem* view = ballView(target_); view && !finger_.busy() && now() - lastPress_ >= kPressGap) {
            if (finger_.press(view->EquipBtn ? &view->EquipBtn->gameObject() : nullptr, frame_)) lastPress_ = now();
        }
        return false;
    });
}

void EconomyBot::addSceneByVideos() {
    add("unlocking a scene skin by videos", [this] {
        HallShopController* shop = HallShopController::instance;
        if (!shop) return false;
        if (target_ < 0) {
            for (int scene = 1; scene <= 5 && target_ < 0; ++scene) {
                if (GameDate::sceneLock[static_cast<std::size_t>(scene)]) target_ = scene;
            }
            if (target_ < 0) return true;
        }
        if (!GameDate::sceneLock[static_cast<std::size_t>(target_)]) {
            if (windowShown("GameWindow_BuyDialoge")) return false;  // it closes by itself
            // The skin is handed on in scene_ because target_ has to be free again for the next
            // step. If no skin was locked, scene_ stays at -1 and the equipping step passes at
            // once.
            scene_ = target_;
            target_ = -1;
            return true;
        }
        if (!windowShown("GameWindow_BuyDialoge")) {
            ShopSceneItem* item = shop->Shop_SceneItems[static_cast<std::size_t>(target_)];
            if (!item || !item->BuyBtn) return false;
            if (vt::UI::isPressable(item->BuyBtn->gameObject())) {
                // Returns without a drag even when the press has to wait, so a button that can
                // already be reached is not scrolled away.
                if (settled() && finger_.press(&item->BuyBtn->gameObject(), frame_)) lastPress_ = now();
                return false;
            }
            // The skin lies outside the list's view (the later ones, once the first are bought): the
            // finger drags the list until its Buy shows, from the middle of the list's frame.
            GameObject* list = HallPilot::find("GameWindow_Shop", "Scene");
            GameObject* view = list ? GameUtility::FindDeepChild(list, "ScrollView") : nullptr;
            auto* scroll = view ? view->getComponent<vt::UIScrollView>() : nullptr;
            const GameObject* frame = HallPilot::find("GameWindow_Shop", "ListFrame");
            // A new drag starts only when the last one is over and the list has nearly come to
            // rest. While it still glides, the button's position would be out of date by the time
            // the finger moved.
            if (scroll && frame && !finger_.busy() && !scroll->isDragging() && std::abs(scroll->velocity().y) < 5.0f) {
                const vt::Vec2 middle = vt::UI::screenPointOf(*frame);
                // Screen y grows upward. A Buy at y 300 with the frame's middle at 900 lies below,
                // so the finger moves up by 160 and brings it closer; one above the middle is
                // pulled down by the same amount.
                const float dy = vt::UI::screenPointOf(item->BuyBtn->gameObject()).y < middle.y ? 160.0f : -160.0f;
                finger_.drag(middle, vt::Vec2{0.0f, dy}, 12, frame_);
            }
            return false;
        }
        // One video at a time; the next once the last one's answer has had time to come.
        const int watched = GameDate::readWatchAdsCountHasDoneCurrentScene(target_);
        // A skin may need several videos, and the step ends only after the last. Each change in
        // the count is reported as progress, so a long run of videos does not look like a stuck
        // bot.
        if (watched != before_) {
            before_ = watched;
            progress();
        }
        if (settled() && now() - lastPress_ > 2.0) pressNow("GameWindow_BuyDialoge", "WatchAdsBtn");
        return false;
    });
}

void EconomyBot::addEquipScene() {
    add("equipping the scene skin", [this] {
        if (scene_ < 0 || GameDate::sceneTexture == scene_) return true;
        HallShopController* shop = HallShopController::instance;
        ShopSceneItem* item = shop ? shop->Shop_SceneItems[static_cast<std::size_t>(scene_)] : nullptr;
        if (item && item->EquipBtn && settled() && finger_.press(&item->EquipBtn->gameObject(), frame_)) lastPress_ = now();
        return false;
    });
}

void EconomyBot::addUpgrade() {
    add("upgrading the ball count", [this] {
        // Remembers the level at the start so that exactly one upgrade is waited for. From level 2
        // the step ends at level 3; at the highest level it ends at once, which also keeps the
        // price index target_ + 1 within maxBallCountLevel.
        if (target_ < 0) {
            if (GameDate::BallCountLevel >= GameDate::maxBallCountLevel) return true;
            target_ = GameDate::BallCountLevel;
        }
        if (GameDate::BallCountLevel > target_) {
            target_ = -1;
            return true;
        }
        if (windowShown("GameWindow_Consume")) {
            // Too few tickets: the shop sent us to the ticket shop.
            if (settled() && GameDate::totalTickets < GameDate::BallCountLevelUpgradeNeed[static_cast<std::size_t>(target_ + 1)]) {
                // since_ is stamped when the pack is pressed, and the Back press below waits more
                // than 2 seconds from then. Leaving the ticket shop brings the step back to
                // UpgradeBtn, which it presses again with the new tickets.
                if (pressNow("GameWindow_Consume", "BuyBtn05")) since_ = now();
            } else if (now() - since_ > 2.0) {
                pressNow("GameWindow_Consume", "BackBtn");
            }
            return false;
        }
        if (settled()) pressNow("GameWindow_Shop", "UpgradeBtn");
        return false;
    });
}

void EconomyBot::addBallPackage() {
    add("buying a ball package from the store", [this] {
        if (target_ < 0) {
            // Takes the first package not yet owned, 0 before 1. With both owned there is nothing
            // to buy and the step passes.
            if (!GameDate::ownsBallPackage(0)) {
                target_ = 0;
            } else if (!GameDate::ownsBallPackage(1)) {
                target_ = 1;
            } else {
                return true;
            }
        }
        if (GameDate::ownsBallPackage(target_)) {
            // Ownership can arrive while the package window is still open, so it is closed first;
            // left open it would cover the shop for the next step.
            if (windowShown("GameWindow_BallPackage")) {
                pressNow("GameWindow_BallPackage", "BackBtn");
                return false;
            }
            target_ = -1;
            return true;
        }
        if (windowShown("GameWindow_BallPackage")) {
            // Waits longer than settled() alone asks for, to give the store time to answer before
            // Buy is pressed a second time.
            if (settled() && now() - lastPress_ > 3.0) pressNow("GameWindow_BallPackage", "BuyBtn");
            return false;
        }
        // Scroll the list down to the package's first ball and press its Buy.
        const int first = GameDate::kFirstPackageBall + GameDate::kBallsPerPackage * target_;
        // Any ball of the package will do, since each one's Buy leads to the same package window.
        // The first whose button can be pressed ends the search, and the list is left still from
        // then on.
        for (int ball = first; ball < first + GameDate::kBallsPerPackage; ++ball) {
            ShopBallItem* view = ballView(ball);
            if (view && view->BuyBtn && vt::UI::isPressable(view->BuyBtn->gameObject())) {
                if (!finger_.busy() && now() - lastPress_ >= kPressGap && finger_.press(&view->BuyBtn->gameObject(), frame_)) {
                    lastPress_ = now();
                }
                return false;
            }
        }
        GameObject* list = HallPilot::find("GameWindow_Shop", "Ball");
        GameObject* view = list ? GameUtility::FindDeepChild(list, "ScrollView") : nullptr;
        auto* scroll = view ? view->getComponent<vt::UIScrollView>() : nullptr;
        if (scroll && !finger_.busy() && !scroll->isDragging() && std::abs(scroll->velocity().y) < 5.0f) {
            // Balls lie below: the thumb pushes the list up; past them it pulls it back.
            int lowest = 1000;
            for (ShopBallItem* v : HallShopController::instance->Shop_BallItems) {
                if (v) lowest = std::min(lowest, v->ItemIndex);
            }
            // lowest is the smallest ball number among the views. Were first 20, a lowest of 25
            // would still push the list up, while 26 means the package has gone by and the list is
            // pulled back down.
            const float dy = lowest > first + 5 ? -180.0f : 180.0f;
            // From the middle of the list's frame, which stays where it is while the list moves.
            if (const GameObject* frame = HallPilot::find("GameWindow_Shop", "ListFrame")) {
                finger_.drag(vt::UI::screenPointOf(*frame), vt::Vec2{0.0f, dy}, 12, frame_);
            }
        }
        return false;
    });
}

void EconomyBot::addLeaveShop() {
    addPress("GameWindow_Shop", "BackBtn", [this] {
        // The window being gone is not enough. The steps that follow need the hall itself, so its
        // state must have changed and the last press must have settled as well.
        return !windowShown("GameWindow_Shop") && MainSceneUIController::currentScene == GameWindowState::Hall && settled();
    });
}

void EconomyBot::addSpin(bool screenshot) {
    // One spin runs through three states held in target_: -1 ready to press, -5 pressed, -4
    // turning. The last two are tested before anything about tickets, so a spin under way is
    // followed to its end whatever totalLottery then holds.
    add("spinning the wheel", [this, screenshot] {
        HallLotteryController* lottery = HallLotteryController::instance;
        if (!lottery) return false;
        if (target_ == -5) {
            // Pressed: the wheel starts once the press lands.
            if (lottery->spinning()) {
                target_ = -4;
                since_ = now();
            } else if (now() - lastPress_ > 2.0) {
                // The wheel did not start within 2 seconds of the press, so the step goes back to
                // ready and presses Play again.
                target_ = -1;
            }
            return false;
        }
        if (target_ == -4) {
            // Mid-way through the turn, for the tour's picture.
            if (screenshot && lottery->spinning() && now() - since_ > 2.4 && since_ > 0.0) {
                vt::Renderer::instance().screenshotToDir("Lottery_Spinning");
                // Zero marks the picture as taken. The test above needs since_ above zero, so one
                // spin gives a single picture.
                since_ = 0.0;
            }
            // Spun: done once the prize has shown and gone.
            if (lottery->spinning() || HallPilot::shown(lottery->Lottery_Reard)) return false;
            target_ = -1;
            return true;
        }
        if (windowShown("GameWindow_BuyLottery")) {
            if (GameDate::totalLottery > 0) {
                // Tickets have come, so the window is closed. It counts as a refill only if this
                // bot had asked for one, and clearing askedAt_ lets the next shortage ask without
                // waiting.
                if (pressNow("GameWindow_BuyLottery", "BackBtn") && askedAt_ >= 0.0) {
                    ++refills_;
                    askedAt_ = -1.0;
                }
            } else if (settled() && now() - lastPress_ > 3.0) {
                // Long enough for the notice, the video and a late reward, or the store's answer.
                constexpr double kWait = 12.0;
                if (askedAt_ < 0.0 || now() - askedAt_ > kWait) {
                    // A video whose reward never came is followed by the store.
                    const bool video = refills_ % 4 != 3 && !(askedAt_ >= 0.0 && askedVideo_);
                    if (pressNow("GameWindow_BuyLottery", video ? "WatchAdsBtn" : "BuyNormalBtn")) {
                        askedAt_ = now();
                        askedVideo_ = video;
                    }
                }
            }
            return false;
        }
        if (GameDate::totalLottery <= 0) {
            // Play opens the window of lottery tickets.
            if (settled()) pressNow("GameWindow_Lottery", "PlayBtn");
            return false;
        }
        if (!settled()) return false;
        const int before = GameDate::totalLottery;
        if (pressNow("GameWindow_Lottery", "PlayBtn")) {
            before_ = before;
            target_ = -5;
        }
        return false;
    });
}

// ---------------------------------------------------------------------------------------------------
// plans

void EconomyBot::planShop() {
    addWaitForHall();
    addBuyTicketPack();
    addOpenShop();
    addTab("BuyBallSkinModeBtn", 0);
    addBuyBall();
    addTab("BuySceneSkinModeBtn", 1);
    addSceneByVideos();
    addEquipScene();
    addTab("UpgradeLevelModeBtn", 2);
    addUpgrade();
    addTab("BuyBallSkinModeBtn", 0);
    addBallPackage();
    addLeaveShop();
    addHallFadedIn();
}

void EconomyBot::planLottery() {
    addWaitForHall();
    addPress("GameWindow_Hall", "LotteryBtn", [] { return windowShown("GameWindow_Lottery"); });
    // Each spin is a step of its own in the queue, while the refill count lives in the bot and so
    // runs on from spin to spin.
    for (int i = 0; i < spins_; ++i) addSpin(false);
    addPress("GameWindow_Lottery", "BackBtn", [] { return !windowShown("GameWindow_Lottery"); });
    addHallFadedIn();
}

void EconomyBot::planTour() {
    addWaitForHall();
    addOpenShop();
    addTab("BuyBallSkinModeBtn", 0);
    addWait(0.6f);
    addPress("GameWindow_Shop", "ToBigBtn", [] { return windowShown("GameWindow_BallPreView"); });
    addWait(0.8f);
    addScreenshot("Shop_BallPreView");
    addPress("GameWindow_BallPreView", "BackBtn", [] { return !windowShown("GameWindow_BallPreView"); });
    addTab("BuySceneSkinModeBtn", 1);
    addWait(0.6f);
    add("showing a scene skin large", [this] {
        if (HallPilot::shown(HallPilot::find("GameWindow_Shop", "SceneBig"))) return true;
        GameObject* scenes = HallPilot::find("GameWindow_Shop", "Scene");
        GameObject* item = scenes ? GameUtility::FindDeepChild(scenes, "2") : nullptr;
        GameObject* big = item ? GameUtility::FindDeepChild(item, "ToBigBtn") : nullptr;
        if (settled() && finger_.press(big, frame_)) lastPress_ = now();
        return false;
    });
    addWait(0.6f);
    addPress("GameWindow_Shop", "ToSmallBtn", [] { return !HallPilot::shown(HallPilot::find("GameWindow_Shop", "SceneBig")); });
    addTab("UpgradeLevelModeBtn", 2);
    addWait(0.6f);
    addTab("BuyBallSkinModeBtn", 0);
    add("opening the buy dialog", [this] {
        if (windowShown("GameWindow_BuyDialoge")) return true;
        if (ShopBallItem* view = ballView(1); view && view->BuyBtn && settled() && finger_.press(&view->BuyBtn->gameObject(), frame_)) {
            lastPress_ = now();
        }
        // If ball 1 is already owned, the dialog has nothing to offer and the step passes without
        // it. The step that closes the dialog then finds it hidden and passes as well.
        return !GameDate::ballLock[1] && !windowShown("GameWindow_BuyDialoge");
    });
    addWait(0.8f);
    addPress("GameWindow_BuyDialoge", "BackBtn", [] { return !windowShown("GameWindow_BuyDialoge"); });
    addPress("GameWindow_Shop", "PlusBtn", [] { return windowShown("GameWindow_Consume"); });
    addWait(1.0f);
    addPress("GameWindow_Consume", "BackBtn", [] { return !windowShown("GameWindow_Consume"); });
    add("opening a ball package", [this] {
        if (windowShown("GameWindow_BallPackage")) return true;
        // The package balls lie at the foot of the list.
        for (int ball = GameDate::kFirstPackageBall; ball < GameDate::ballSkinCount; ++ball) {
            ShopBallItem* view = ballView(ball);
            if (view && view->ToBigBtn && vt::UI::isPressable(view->ToBigBtn->gameObject())) {
                if (settled() && finger_.press(&view->ToBigBtn->gameObject(), frame_)) lastPress_ = now();
                // Answers false even if the press was not made yet, so the list is not dragged
                // further once a preview button can be reached.
                return false;
            }
        }
        GameObject* list = HallPilot::find("GameWindow_Shop", "Ball");
        GameObject* view = list ? GameUtility::FindDeepChild(list, "ScrollView") : nullptr;
        auto* scroll = view ? view->getComponent<vt::UIScrollView>() : nullptr;
        const GameObject* frame = HallPilot::find("GameWindow_Shop", "ListFrame");
        if (scroll && frame && !finger_.busy() && !scroll->isDragging() && std::abs(scroll->velocity().y) < 5.0f) {
            finger_.drag(vt::UI::screenPointOf(*frame), vt::Vec2{0.0f, 200.0f}, 10, frame_);
        }
        return false;
    });
    addWait(1.0f);
    addPress("GameWindow_BallPackage", "BackBtn", [] { return !windowShown("GameWindow_BallPackage"); });
    addLeaveShop();
    addPress("GameWindow_Hall", "LotteryBtn", [] { return windowShown("GameWindow_Lottery"); });
    addWait(0.6f);
    add("showing the odds", [this] {
        const GameObject* percent = HallPilot::find("GameWindow_Lottery", "Item0percent");
        if (HallPilot::shown(percent)) return true;
        if (settled()) pressNow("GameWindow_Lottery", "HelpBtn");
        return false;
    });
    addSpin(true);
    add("the prize", [] {
        const HallLotteryController* lottery = HallLotteryController::instance;
        return lottery && !lottery->spinning() && !HallPilot::shown(lottery->Lottery_Reard);
    });
    addPress("GameWindow_Lottery", "PlusBtn", [] { return windowShown("GameWindow_BuyLottery"); });
    addWait(0.8f);
    addPress("GameWindow_BuyLottery", "BackBtn", [] { return !windowShown("GameWindow_BuyLottery"); });
    addPress("GameWindow_Lottery", "BackBtn", [] { return !windowShown("GameWindow_Lottery"); });
    addHallFadedIn();
}
