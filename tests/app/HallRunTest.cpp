// The hall's bots, run the way a player or a script runs the game: a fresh data folder, the
// simulated phone, no window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

// What one autoplay run leaves behind: the result of the game process, its parsed report, and the
// stored profile as text, one tab-separated line of key, kind and value per entry.
struct PlanRun {
    ProcessResult process;
    nlohmann::json report;
    std::string prefs;
};

// Plays `plan` in a new folder and then starts the executable a second time on the same data
// folder to print the profile, so the tests see what reached the disk and not what the game held
// in memory. Each entry of `prefs` is a key=value pair put in the profile before play. The tests
// assert the exit code before they index the report, which is not a usable object if the run wrote
// none.
PlanRun runPlan(const std::string& name, const std::string& plan, const std::vector<std::string>& prefs = {}) {
    const auto dir = freshDir(name);
    const std::string data = (dir / "data").string();
    PlanRun r;
    std::vector<std::string> args{"--headless", "--host", "sim", "--data-dir", data, "--autoplay", plan, "--seconds", "600",
                                  "--report", (dir / "r.json").string()};
    for (const std::string& p : prefs) {
        args.push_back("--set-pref");
        args.push_back(p);
    }
    r.process = runVantrel(args, dir);
    r.report = readJson(dir / "r.json");
    // Both processes capture their output in the same files under `dir`, so this call overwrites
    // the first one's; `r.process` already holds that text in memory. The dump has to come second,
    // after the game has exited.
    r.prefs = runVantrel({"--data-dir", data, "--dump-prefs"}, dir).out;
    return r;
}

// The added newline makes the value match to its end: a line ending in 1 is not found in a profile
// that holds 10.
bool stored(const std::string& prefs, const std::string& line) { return prefs.find(line + "\n") != std::string::npos; }

// Turns a JSON list into a plain vector, so that a failed comparison prints both lists in order.
// An element that is not a string throws and fails the test.
std::vector<std::string> strings(const nlohmann::json& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.push_back(v.get<std::string>());
    return out;
}

TEST(HallRun, TheTourOpensEveryHallWindowAndComesBackThroughEachBackButton) {
    const PlanRun r = runPlan("hall-tour", "tour");
    ASSERT_EQ(r.process.exitCode, 0) << r.process.err;
    EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();
    EXPECT_EQ(strings(r.report["scenes"]), (std::vector<std::string>{"Scene_Boot", "Scene_Hall"}));
    // The hall's own windows, then the shop's tabs and dialogs, the ticket shop and the wheel; the
    // main window again each time the hall comes back to it.
    EXPECT_EQ(strings(r.report["windows"]),
              (std::vector<std::string>{"GameWindow_Hall", "GameWindow_Set", "GameWindow_Hall", "GameWindow_LevelChoose",
                                        "GameWindow_Hall", "GameWindow_RateDialoge", "GameWindow_Hall", "GameWindow_Shop",
                                        "Ball", "GameWindow_BallPreView", "Scene", "SceneBig", "Basic", "Ball",
                                        "GameWindow_BuyDialoge", "GameWindow_Consume", "GameWindow_BallPackage",
                                        "GameWindow_Hall", "GameWindow_Lottery", "RewardPanel", "GameWindow_BuyLottery",
                                        "GameWindow_Hall"}));
    EXPECT_EQ(strings(r.report["pages_opened"]),
              (std::vector<std::string>{"https://vantrel.example/privacy", "https://vantrel.example/"}));
    // A control used in each window, written through: the sound slider and tilt steering, the first
    // level's gift (one lottery ticket in the shipped table), the rating's 2000 tickets; the wheel's
    // spin then spent the gift's lottery ticket on a prize.
    EXPECT_TRUE(stored(r.prefs, "Vantrel_gravity\tint\t1")) << r.prefs;
    // Looked up without the closing newline, unlike the integers, so a float printed with more
    // digits, such as 0.80000001, still matches.
    EXPECT_NE(r.prefs.find("Vantrel_soundValue\tfloat\t0.8"), std::string::npos) << r.prefs;
    EXPECT_TRUE(stored(r.prefs, "Vantrel_whetherGetLotteryReward0\tint\t1")) << r.prefs;
    EXPECT_TRUE(stored(r.prefs, "Vantrel_rateAppAddGold\tint\t1")) << r.prefs;
    // The prize is not fixed here, so the expected totals are worked out from the ledger: the
    // entries written by the wheel are summed per currency and added to what the tour is known to
    // collect. `spins` counts ledger entries, which is why it is only required to be at least one.
    long long spinTickets = 0, spinLottery = 0;
    int spins = 0;
    for (const auto& e : r.report["ledger"]) {
        if (!e["reason"].get<std::string>().starts_with("lottery sector")) continue;
        ++spins;
        if (e["key"] == "Vantrel_totalTickets") spinTickets += e["delta"].get<long long>();
        if (e["key"] == "Vantrel_totalLottery") spinLottery += e["delta"].get<long long>();
    }
    EXPECT_GE(spins, 1);
    // 2000 comes from the rating and the rest from the wheel: a prize of 500 tickets would make
    // the stored total 2500. Tickets gained or spent anywhere else on the tour would break this
    // equality.
    EXPECT_TRUE(stored(r.prefs, "Vantrel_totalTickets\tint\t" + std::to_string(2000 + spinTickets))) << r.prefs;
    EXPECT_TRUE(stored(r.prefs, "Vantrel_totalLottery\tint\t" + std::to_string(1 + spinLottery))) << r.prefs;
}

// The same tour, with the gift made ready through the profile beforehand. Taking it must show
// twice: the flag is back at 0 on disk, and the ledger has an entry of 100 tickets.
TEST(HallRun, TheTourTakesTheFreeGiftWhenItIsReady) {
    const PlanRun r = runPlan("hall-tour-gift", "tour", {"Vantrel_canGetFreeTickets=1"});
    ASSERT_EQ(r.process.exitCode, 0) << r.process.err;
    EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();
    EXPECT_TRUE(stored(r.prefs, "Vantrel_canGetFreeTickets\tint\t0")) << r.prefs;
    bool gift = false;
    for (const auto& entry : r.report["ledger"]) {
        // The defaults let an entry that lacks one of the fields count as no match instead of
        // throwing.
        if (entry.value("delta", 0) == 100 && entry.value("key", std::string()) == "Vantrel_totalTickets") gift = true;
    }
    EXPECT_TRUE(gift) << r.report["ledger"].dump();
}

TEST(HallRun, HallClassicPlaysARoundFromTheHallAndComesBackToIt) {
    const PlanRun r = runPlan("hall-classic", "hall:classic");
    ASSERT_EQ(r.process.exitCode, 0) << r.process.err;
    EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();
    EXPECT_EQ(strings(r.report["scenes"]),
              (std::vector<std::string>{"Scene_Boot", "Scene_Hall", "Scene_Game", "Scene_Hall"}));
    // Stops here unless there is exactly one round, since the next line reads the first element.
    ASSERT_EQ(r.report["rounds"].size(), 1u);
    EXPECT_EQ(r.report["rounds"][0]["mode"], "classic");
    // The bot is done once the hall's counter shows the stored total, which the round raised.
    const auto& windows = r.report["windows"];
    EXPECT_EQ(windows.front(), "GameWindow_Hall");
    EXPECT_EQ(windows.back(), "GameWindow_Hall");
    // The tab before the 0 and the newline after it make this match a total of exactly 0, not 10
    // or 100.
    EXPECT_EQ(r.prefs.find("Vantrel_totalTickets\tint\t0\n"), std::string::npos) << r.prefs;
}

TEST(HallRun, EachModeStartsFromItsOwnHallButton) {
    struct Case {
        const char* plan;
        const char* scene;
        const char* mode;
    };
    for (const Case c : {Case{"hall:crazy:0", "Scene_Game", "crazy"}, Case{"hall:speedball", "Scene_Game", "speedball"},
                         Case{"hall:bridge", "Scene_RollerMode", "bridge"}, Case{"hall:helix", "Scene_Helix", "helix"}}) {
        SCOPED_TRACE(c.plan);
        std::string name = std::string("hall-") + c.plan;
        for (char& ch : name) ch = ch == ':' ? '-' : ch;
        const PlanRun r = runPlan(name, c.plan);
        ASSERT_EQ(r.process.exitCode, 0) << r.process.err;
        EXPECT_TRUE(r.report["errors"].empty()) << r.report["errors"].dump();
        const auto scenes = strings(r.report["scenes"]);
        ASSERT_GE(scenes.size(), 3u);
        EXPECT_EQ(scenes[1], "Scene_Hall");
        EXPECT_EQ(scenes[2], c.scene);
        ASSERT_FALSE(r.report["rounds"].empty());
        EXPECT_EQ(r.report["rounds"][0]["mode"], c.mode);
        if (std::string_view(c.mode) == "speedball") {
            // A timed round is no classic one: more balls than nine, and a best of its own.
            EXPECT_GT(r.report["rounds"][0]["balls"].get<int>(), 9);
            EXPECT_NE(r.prefs.find("Vantrel_bestScoreSpeedball\tint\t" + std::to_string(r.report["rounds"][0]["score"].get<int>())),
                      std::string::npos) << r.prefs;
            EXPECT_EQ(r.prefs.find("Vantrel_bestScore\t"), std::string::npos) << "the classic best stays unset";
            EXPECT_EQ(scenes.back(), "Scene_Hall");
        }
    }
}

TEST(HallRun, AnUnknownHallPlanIsABadArgument) {
    // A number that is refused (0 is accepted in the test above), a letter where the number
    // belongs, and a mode that does not exist. A plan wrongly accepted could not pass by running
    // on: the time limit would kill it with code 137, not 2.
    for (const char* plan : {"hall:crazy:255", "hall:crazy:x", "hall:nowhere"}) {
        const auto dir = freshDir("hall-bad-plan");
        const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--autoplay", plan}, dir);
        EXPECT_EQ(r.exitCode, 2) << plan;
    }
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// Under a window system: the boot's first screenshot shows the title on the hall's backdrop, not a
// blank screen.
TEST(HallRun, TheBootScreenIsNotBlank) {
    const char* display = std::getenv("DISPLAY");
    // An unset variable and an empty one both mean that there is no display.
    if (!display || !*display) GTEST_SKIP() << "no window system; run under xvfb-run";
    const auto dir = freshDir("hall-boot-shot");
    const auto shots = dir / "shots";
    const auto r = runVantrel({"--host", "sim", "--data-dir", (dir / "data").string(), "--frames", "80", "--screenshot-dir",
                               shots.string()},
                              dir);
    // DISPLAY can be set while nothing answers there. Only that one failure skips the test; any
    // other exit code but 0 fails it below.
    if (r.exitCode == 1 && r.err.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto boot = shots / "0001_Scene_Boot.png";
    ASSERT_TRUE(std::filesystem::exists(boot)) << r.err;
    const auto picture = Texture::loadFile(boot);
    ASSERT_NE(picture, nullptr);
    // Many colours, and light ones among them (the gold title), over a backdrop that is not black.
    const auto& px = picture->pixels();
    // Three measures over the pixels, four bytes each with the last one ignored: the number of
    // distinct colours, the number of light pixels, and the total brightness.
    std::set<std::uint32_t> colours;
    int bright = 0;
    long long sum = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        // Packs red, green and blue into one number, so (255, 200, 0) becomes 0xFFC800 and the set
        // counts each colour once.
        colours.insert((static_cast<std::uint32_t>(px[i]) << 16) | (static_cast<std::uint32_t>(px[i + 1]) << 8) | px[i + 2]);
        // Blue is not tested, so gold counts as light just as white does.
        if (px[i] > 200 && px[i + 1] > 150) ++bright;
        sum += px[i] + px[i + 1] + px[i + 2];
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(bright, 500);
    // The average of red + green + blue per pixel, from 0 to 765. An even grey of 13 gives 39 and
    // fails; 14 gives 42 and passes.
    EXPECT_GT(sum / static_cast<long long>(px.size() / 4), 40);
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// Screenshots that cannot be written (their folder is a file, say) fail the run, with the reason.
TEST(HallRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no window system; run under xvfb-run";
    const auto dir = freshDir("hall-shot-unwritable");
    std::ofstream(dir / "a-file") << "not a folder";
    const auto r = runVantrel({"--host", "sim", "--data-dir", (dir / "data").string(), "--frames", "80", "--screenshot-dir",
                               (dir / "a-file" / "shots").string()},
                              dir);
    if (r.exitCode == 1 && r.err.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("screenshot(s) could not be written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot write the picture"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vt::testing
