#pragma once
// The hall economy's autoplay bots. They start in the hall and press its buttons where they are
// drawn, as a player would, and judge from what the windows show and what the profile holds.
//   shop         buys a ticket pack from the store, a ball skin with tickets and equips it, unlocks a
//                scene skin by videos and equips it, upgrades the ball count, buys a ball package from the store,
//                and returns to the hall (each step skipped once there is nothing left to get)
//   lottery:K    spins the wheel K times; out of lottery tickets, it watches the window's video for
//                three refills in four (waiting a while for its tickets) and buys from the store on the fourth
//   shop-tour    opens each shop tab, a ball preview, a scene shown large, the buy dialog, the
//                ticket shop and the wheel, with a screenshot mid-spin and of the prize
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bots/BotFinger.h"
#include "engine/platform/Bot.h"

class EconomyBot final : public vt::Bot {
public:
    enum class Plan { Shop, Lottery, Tour };

    EconomyBot(Plan plan, int spins);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

    static void registerAll();

private:
    // A step is done when it answers true; it may press buttons while it is not.
    struct Step {
        std::string what;
        std::function<bool()> run;
    };

    void planShop();
    void planLottery();
    void planTour();
    void add(std::string what, std::function<bool()> run);

    // Steps made of steps.
    void addWaitForHall();
    void addPress(std::string window, std::string button, std::function<bool()> done);
    void addBuyTicketPack();
    void addOpenShop();
    void addTab(const char* button, int part);
    void addBuyBall();
    void addSceneByVideos();
    void addEquipScene();
    void addUpgrade();
    void addBallPackage();
    void addLeaveShop();
    void addSpin(bool screenshot);
    void addWait(float seconds);
    void addHallFadedIn();
    void addScreenshot(std::string label);

    bool pressNow(std::string_view window, std::string_view button);
    // A second since the last press, and no advert, notice or host answer under way.
    bool settled() const;
    void progress();

    Plan plan_;
    int spins_ = 0;
    BotFinger finger_;
    std::uint64_t frame_ = 0;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool finished_ = false;
    double lastProgress_ = 0.0;
    double lastPress_ = -10.0;
    std::string doing_ = "starting";
    // What the steps remember between frames.
    int target_ = -1;
    int before_ = 0;
    int scene_ = -1;  // the scene skin the videos unlocked
    double since_ = 0.0;
    // Lottery refills so far; when the refill was last asked for (-1: not yet), and whether by video.
    int refills_ = 0;
    double askedAt_ = -1.0;
    bool askedVideo_ = false;
};
