/*
 * Plays the Android host's answers into AndroidManager and checks what each one does to the
 * profile in GameDate, to the hall and mode screen, and to the calls that go back to the host. An
 * answer carries only a name and a text, so the game's own pending flags decide which reward a
 * finished video pays; the advert tests set those flags first. Each answer takes effect at the
 * next frame, which the fixture's answer() steps. The flags and best scores are static and outlive
 * a single case, so the loops set them afresh on every pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

using HostAnswer = EconomyFixture;

// ---------------------------------------------------------------- adverts

struct AdvertCase {
    const char* name;
    // Points at the static flag itself, so that the loop can raise a different one for each row.
    bool* flag;
    // Null means that this target must stay silent, which is checked as strictly as a call.
    const char* hallCall;    // what the hall is asked, if anything
    const char* screenCall;  // what the mode screen is asked
};

TEST_F(HostAnswer, AWatchedVideoPaysTheScreenThatAskedOnce) {
    // Both targets listen in every case, so a reward sent to the wrong one shows up as an
    // unexpected call.
    NativeCallbackTargets::registerHall(&hall);
    NativeCallbackTargets::registerModeScreen(&screen);
    const AdvertCase cases[] = {
        {"skin", &GameDate::whetherAddFreeUnlockCount, "BuyDialoge_WatchAds", nullptr},
        {"package", &GameDate::whetherAddFreeUnlockCountForBallPackage, "BallPackage_WatchAds", nullptr},
        {"lottery", &GameDate::whetherAddLottery, "BuyLottery_WatchAds", nullptr},
        {"double", &GameDate::whetherDoubleReward, nullptr, "Double"},
    };
    for (const AdvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        hall.calls.clear();
        screen.calls.clear();
        // Leaves exactly one advert pending; a flag left over from another case would be paid by
        // the same answer.
        GameDate::clearPendingAdvertFlags();
        *c.flag = true;
        answer("receiveVedioAdsSuccess", "20");
        answer("receiveVedioAdsSuccess", "20");  // delivered twice: pays once
        EXPECT_EQ(hall.calls, c.hallCall ? std::vector<std::string>{c.hallCall} : std::vector<std::string>{});
        EXPECT_EQ(screen.calls, c.screenCall ? std::vector<std::string>{c.screenCall} : std::vector<std::string>{});
        EXPECT_EQ(GameDate::totalTickets, 0) << "only the free-tickets advert pays its amount";
    }
}

TEST_F(HostAnswer, TheFreeTicketsAdvertPaysOnlyASaneAmount) {
    struct AmountCase {
        const char* text;
        int paid;
    };
    // Spaces around a number are accepted, but a sign, an exponent, a fraction or a number too
    // large for an int pays nothing. The last row does fit an int, yet 1000 + 2147483647 does not,
    // so the amount is refused whole instead of being cut down.
    const AmountCase cases[] = {{"20", 20}, {" 35 ", 35}, {"0", 0},  {"-20", 0},         {"abc", 0},
                                {"", 0},    {"1e3", 0},   {"2.5", 0}, {"99999999999", 0}, {"2147483647", 0}};
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Changes are saved as differences, so this brings the total back to 1000 whatever the
        // last case paid: after the 20 it is a change of -20.
        ASSERT_TRUE(GameDate::saveChange(ProfileChange{"reset", "", 1000 - GameDate::totalTickets}));
        GameDate::clearPendingAdvertFlags();
        GameDate::whetherAddAdsReward = true;
        answer("receiveVedioAdsSuccess", c.text);
        EXPECT_EQ(GameDate::totalTickets, 1000 + c.paid) << "2147483647 would overflow the total";
        // The pending flag is used up even when the amount is refused, so a bad answer cannot be
        // followed by a good one for the same video.
        EXPECT_FALSE(GameDate::whetherAddAdsReward);
    }
}

TEST_F(HostAnswer, ACloseBeforeTheSuccessKeepsTheRewardAndAnInterstitialKeepsTheFlags) {
    NativeCallbackTargets::registerHall(&hall);
    GameDate::clearPendingAdvertFlags();
    GameDate::whetherAddAdsReward = true;
    // Two rewards are pending at once, and the one success below must pay both: 20 tickets and one
    // call to the hall.
    GameDate::whetherAddLottery = true;
    answer("receiveAdsSuccess");  // an interstitial's answer
    answer("didVedioAdsClosed");  // the close overtook the success
    answer("receiveVedioAdsSuccess", "20");
    EXPECT_EQ(GameDate::totalTickets, 20);
    EXPECT_EQ(hall.calls, std::vector<std::string>{"BuyLottery_WatchAds"});
    // Both flags are spent by now, so the same close and success again must leave the total at 20.
    answer("didVedioAdsClosed");
    answer("receiveVedioAdsSuccess", "20");
    EXPECT_EQ(GameDate::totalTickets, 20);
}

TEST_F(HostAnswer, AFailedAdvertIsReportedWhenAskedAndClearsEveryFlag) {
    GameDate::whetherShowDialogeIfLoadFailed = true;
    GameDate::whetherAddFreeUnlockCount = true;
    answer("receiveAdsFailed");
    EXPECT_EQ(host->callsNamed("internalShowDialoge"),
              std::vector<HostCall>{HostCall::android("internalShowDialoge", "Ads Load Failed! Try again later!")});
    EXPECT_FALSE(GameDate::whetherAddFreeUnlockCount);
    // The first failure also used up the wish for a dialog, so a second failure stays quiet and
    // the count remains 1.
    answer("receiveAdsFailed");
    EXPECT_EQ(host->callsNamed("internalShowDialoge").size(), 1u);
}

TEST_F(HostAnswer, AScreenThatLeftTakesItsPendingAdvertWithIt) {
    NativeCallbackTargets::registerModeScreen(&screen);
    GameDate::whetherDoubleReward = true;
    // Leaving clears the pending flag. If it stayed up, the screen registered next would receive
    // the doubled reward for a video it never asked for.
    NativeCallbackTargets::unregisterModeScreen(&screen);
    FakeModeScreen next;
    NativeCallbackTargets::registerModeScreen(&next);
    answer("receiveVedioAdsSuccess", "20");
    EXPECT_TRUE(next.calls.empty()) << "the next round's screen never asked";
    // The fixture unregisters only its own screen and hall, so this local one has to be taken out
    // before it goes out of scope.
    NativeCallbackTargets::unregisterModeScreen(&next);

    NativeCallbackTargets::registerHall(&hall);
    GameDate::whetherAddFreeUnlockCount = true;
    NativeCallbackTargets::unregisterHall(&hall);
    EXPECT_FALSE(GameDate::whetherAddFreeUnlockCount);
}

TEST_F(HostAnswer, TheCacheStateIsOnlyZeroOrOneAndTheModeScreenHearsEveryAnswer) {
    NativeCallbackTargets::registerModeScreen(&screen);
    // The text is matched without trimming: "1" with a space after it is not ready, unlike the
    // ticket amounts, where spaces are ignored.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"x", true}, {"0", false}, {"", false}, {"1 ", false}};
    for (const auto& [text, ready] : cases) {
        answer("didAdsCacheReadyState", text);
        EXPECT_EQ(GameDate::whetherAdsCacheReady, ready) << text;
    }
    // Five answers give five calls, so the screen is told about "not ready" as well.
    EXPECT_EQ(screen.calls.size(), 5u);
}

// ---------------------------------------------------------------- leaderboards

TEST_F(HostAnswer, LeaderboardScoresMergeWithTheLocalBestBothWays) {
    struct BoardCase {
        const char* callback;
        int board;
        int* best;
        int local;
        const char* server;
        int bestAfter;
        int uploaded;  // -1: nothing uploaded
    };
    // The higher score wins. A server score of 1,234 replaces a local 500 and nothing is sent;
    // against an equal 1234 or a lower 12 the local score is uploaded. Empty or negative text
    // counts as no server score, so a local 70 is sent, but a local 0 is not worth sending. Text
    // that is no number, or one too large, changes and sends nothing.
    const BoardCase cases[] = {
        {"didPopLeaderBoardClassicSuccess", 0, &GameDate::bestScore, 500, "1,234", 1234, -1},
        {"didPopLeaderBoardClassicSuccess", 0, &GameDate::bestScore, 1234, "1,234", 1234, 1234},
        {"didPopLeaderBoardChallengeSuccess", 1, &GameDate::bestScoreChallenge, 900, "12", 900, 900},
        {"didPopLeaderBoardBridgeSuccess", 2, &GameDate::bestScoreRollerMode, 70, "", 70, 70},
        {"didPopLeaderBoardBridgeSuccess", 2, &GameDate::bestScoreRollerMode, 70, "-5", 70, 70},
        {"didPopLeaderBoardBridgeSuccess", 2, &GameDate::bestScoreRollerMode, 0, "", 0, -1},
        {"didPopLeaderBoardClassicSuccess", 0, &GameDate::bestScore, 10, "12x", 10, -1},
        {"didPopLeaderBoardClassicSuccess", 0, &GameDate::bestScore, 10, "99,999,999,999", 10, -1},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(std::string(c.callback) + " " + c.server);
        *c.best = c.local;
        // Forgets the calls of earlier rows, so an upload found below belongs to this one.
        host->clear();
        answer(c.callback, c.server);
        EXPECT_EQ(*c.best, c.bestAfter);
        const auto uploads = host->callsNamed("internalUpdateLeaderBoard");
        if (c.uploaded < 0) {
            EXPECT_TRUE(uploads.empty());
        } else {
            const int sent[] = {c.board, c.uploaded};
            EXPECT_EQ(uploads, std::vector<HostCall>{HostCall::android("internalUpdateLeaderBoard", sent)});
        }
    }
    // Wipes the score in memory and loads the profile again. The last rows put 10 only into
    // memory, so 1234 can come back only from storage.
    GameDate::bestScore = 0;
    GameDate::init();
    EXPECT_EQ(GameDate::bestScore, 1234) << "a better server score is stored";
}

// ---------------------------------------------------------------- device

TEST_F(HostAnswer, APhoneOfAtMost57InchesIsSmall) {
    // The limit itself is included: 5.7 is small and 5.71 is not. Text that is not a number, a
    // decimal comma included, counts as not small.
    const std::pair<const char*, bool> cases[] = {{"5.7", true},  {"5.71", false}, {"4", true},  {"6.1", false},
                                                  {"five", false}, {"", false},     {"5,5", false}};
    for (const auto& [text, small] : cases) {
        // Starts from the opposite value, so an answer that fails to write the flag cannot pass by
        // luck.
        GameDate::smallPhone = !small;
        answer("currentDeviceSize", text);
        EXPECT_EQ(GameDate::smallPhone, small) << text;
    }
}

TEST_F(HostAnswer, TheLeaderboardResultIsShownAsItCame) {
    answer("disPoPLeaderBoardResult", "Signed in");
    EXPECT_EQ(host->callsNamed("internalShowDialoge"), std::vector<HostCall>{HostCall::android("internalShowDialoge", "Signed in")});
}

}  // namespace
}  // namespace vt::testing
