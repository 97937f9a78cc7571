/*
 * Checks what the game does with each kind of reply from the Android host: advert results, cache
 * state, leaderboard scores, screen size and plain messages. An advert test makes a request, keeps
 * its id, and then sends replies carrying that id in various orders, looking at the balances, the
 * request's state and the calls the fakes received. The rule behind most advert cases is that a
 * reward belongs to the request named in the reply, whatever has closed, left or been asked for
 * since. Tables of cases run within one profile, so a loop either measures differences or sets its
 * starting values anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

using HostAnswer = EconomyFixture;

// ---------------------------------------------------------------- adverts

// The id of a request, as the host names it.
std::string idOf(long long id) { return std::to_string(id); }

// A null call name means that this listener must hear nothing. The three amounts are changes in
// the balance, not totals.
struct AdvertCase {
    const char* name;
    AdvertRequest request;
    const char* hallCall;    // what the hall is told, if anything
    const char* screenCall;  // what the mode screen is told
    int tickets;             // what the answer pays
    int lottery;
    int hints;
};

TEST_F(HostAnswer, AWatchedVideoPaysWhatItsRequestAskedForOnce) {
    NativeCallbackTargets::registerHall(&hall);
    NativeCallbackTargets::registerModeScreen(&screen);
    // The reply says 20 for each row, yet only the free tickets row takes its amount from it:
    // doubling pays the 30 kept in its request, the lottery pays 2, a hint 1, and the rest leave
    // these balances alone.
    const AdvertCase cases[] = {
        {"free tickets", {.kind = AdvertKind::Tickets}, nullptr, nullptr, 20, 0, 0},
        {"skin", {.kind = AdvertKind::BallSkin, .item = 3}, "BuyDialoge_WatchAds", nullptr, 0, 0, 0},
        {"scene", {.kind = AdvertKind::SceneSkin, .item = 2}, "BuyDialoge_WatchAds", nullptr, 0, 0, 0},
        {"package", {.kind = AdvertKind::Package, .item = 1}, "BallPackage_WatchAds", nullptr, 0, 0, 0},
        {"lottery", {.kind = AdvertKind::Lottery}, "BuyLottery_WatchAds", nullptr, 0, 2, 0},
        {"double", {.kind = AdvertKind::Double, .round = 4, .tickets = 30}, nullptr, "Double", 30, 0, 0},
        {"hint", {.kind = AdvertKind::Hint, .round = 4}, nullptr, "Double", 0, 0, 1},
        {"revive", {.kind = AdvertKind::Revive, .round = 4}, nullptr, "Double", 0, 0, 0},
    };
    for (const AdvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        hall.calls.clear();
        screen.calls.clear();
        // Earlier rows have already paid into the same profile, so each row is measured against
        // the balances it starts with.
        const int tickets = GameDate::totalTickets, lottery = GameDate::totalLottery, hints = GameDate::hintCount;
        const long long id = AdvertRequests::ask(c.request);
        ASSERT_GT(id, 0);
        // No frame is stepped before this check: asking calls the host at once and passes it the
        // new id.
        EXPECT_EQ(host->calls().back(), HostCall::android("internalShowVedioAds", idOf(id)));
        // The reply is the amount, a plus sign and the id, so request 7 would be answered with
        // "20+7".
        answer("receiveVedioAdsSuccess", "20+" + idOf(id));
        answer("receiveVedioAdsSuccess", "20+" + idOf(id));  // delivered twice: pays once
        EXPECT_EQ(hall.calls, c.hallCall ? std::vector<std::string>{c.hallCall} : std::vector<std::string>{});
        EXPECT_EQ(screen.calls, c.screenCall ? std::vector<std::string>{c.screenCall} : std::vector<std::string>{});
        EXPECT_EQ(GameDate::totalTickets - tickets, c.tickets);
        EXPECT_EQ(GameDate::totalLottery - lottery, c.lottery);
        EXPECT_EQ(GameDate::hintCount - hints, c.hints);
        // A paid request can still be found by its id, which is also what lets the ledger check
        // below look it up.
        EXPECT_EQ(AdvertRequests::find(id)->state, AdvertRequest::State::Paid);
    }
    // Every paid entry of the ledger names its request and what it asked for.
    for (const auto& e : report("ledger")) {
        ASSERT_TRUE(e.contains("advert")) << e.dump();
        EXPECT_EQ(e.at("for"), AdvertRequests::describe(*AdvertRequests::find(e.at("advert").get<long long>())));
    }
}

TEST_F(HostAnswer, TheFreeTicketsAdvertPaysOnlyASaneAmount) {
    struct AmountCase {
        const char* text;
        int paid;
    };
    // Only a plain whole number pays, with blanks around it allowed: " 35 " pays 35. Signs,
    // exponents, decimals and words pay 0, as do numbers too large for an int or for the sum.
    const AmountCase cases[] = {{"20", 20}, {" 35 ", 35}, {"0", 0},  {"-20", 0},         {"abc", 0},
                                {"", 0},    {"1e3", 0},   {"2.5", 0}, {"99999999999", 0}, {"2147483647", 0}};
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Brings the total back to exactly 1000: after the first row left 1020, the change is -20.
        // A start above zero also lets a wrongly accepted "-20" show up as 980.
        ASSERT_TRUE(GameDate::saveChange(ProfileChange{"reset", "", 1000 - GameDate::totalTickets}));
        const long long id = AdvertRequests::ask({.kind = AdvertKind::Tickets});
        // For the empty text this sends "+" and the id, so the request is still named while its
        // amount is missing.
        answer("receiveVedioAdsSuccess", std::string(c.text) + "+" + idOf(id));
        EXPECT_EQ(GameDate::totalTickets, 1000 + c.paid) << "2147483647 would overflow the total";
    }
}

TEST_F(HostAnswer, ACloseBeforeTheSuccessKeepsTheRewardAndAnInterstitialEndsNoRequest) {
    NativeCallbackTargets::registerHall(&hall);
    const long long tickets = AdvertRequests::ask({.kind = AdvertKind::Tickets});
    // Both interstitial answers arrive while the ticket request is waiting; had either ended or
    // paid it, the total of exactly 20 below would not come out.
    answer("receiveAdsSuccess");  // an interstitial's answer
    answer("receiveAdsFailed");   // an interstitial's failure names no request
    answer("didVedioAdsClosed", idOf(tickets));  // the close overtook the success
    // Closed is neither failed nor paid: the button is free again, while the reward can still
    // arrive.
    EXPECT_FALSE(AdvertRequests::isOpen(AdvertKind::Tickets)) << "its button may be pressed again";
    answer("receiveVedioAdsSuccess", "20+" + idOf(tickets));
    EXPECT_EQ(GameDate::totalTickets, 20);
    // An answer naming no request goes to the oldest one still waiting.
    AdvertRequests::ask({.kind = AdvertKind::Lottery});
    // The ticket request is already paid, which leaves the lottery as the oldest one waiting. It
    // pays its own 2 entries and ignores the 20.
    answer("receiveVedioAdsSuccess", "20");
    EXPECT_EQ(GameDate::totalLottery, 2);
    EXPECT_EQ(hall.calls, std::vector<std::string>{"BuyLottery_WatchAds"});
    // With none waiting, such an answer pays nothing.
    answer("receiveVedioAdsSuccess", "20");
    // An id that matches no waiting request pays nothing either.
    answer("receiveVedioAdsSuccess", "20+77");
    EXPECT_EQ(GameDate::totalTickets, 20);
    EXPECT_EQ(GameDate::totalLottery, 2);
}

TEST_F(HostAnswer, AFailedVideoIsReportedWhenAskedAndEndsOnlyItsOwnRequest) {
    const long long first = AdvertRequests::ask({.kind = AdvertKind::Lottery});
    // The first request leaves showFailure at its default, which shows the message; this one turns
    // it off.
    const long long second = AdvertRequests::ask({.kind = AdvertKind::Tickets, .showFailure = false});
    answer("receiveAdsFailed", idOf(first));
    EXPECT_EQ(host->callsNamed("internalShowDialoge"),
              std::vector<HostCall>{HostCall::android("internalShowDialoge", "Ads Load Failed! Try again later!")});
    EXPECT_EQ(AdvertRequests::find(first)->state, AdvertRequest::State::Failed);
    // The first failure carried the first id, so the second request must still be waiting.
    EXPECT_TRUE(AdvertRequests::isOpen(AdvertKind::Tickets));
    answer("receiveAdsFailed", idOf(second));
    // The host's record is not cleared in between, so a count still at 1 means that the second
    // failure added no message.
    EXPECT_EQ(host->callsNamed("internalShowDialoge").size(), 1u) << "that screen asked for no message";
    EXPECT_FALSE(AdvertRequests::anyOpen());
}

TEST_F(HostAnswer, ARequestKeepsItsRewardWhenItsScreenHasLeft) {
    NativeCallbackTargets::registerModeScreen(&screen);
    // The order matters: the request is made while one screen is registered and answered after
    // another has taken its place.
    const long long doubling = AdvertRequests::ask({.kind = AdvertKind::Double, .round = 5, .tickets = 30});
    NativeCallbackTargets::unregisterModeScreen(&screen);
    FakeModeScreen next;
    NativeCallbackTargets::registerModeScreen(&next);
    answer("receiveVedioAdsSuccess", "20+" + idOf(doubling));
    // The 30 comes from the request itself, so the payment needs nothing from the screen that
    // asked.
    EXPECT_EQ(GameDate::totalTickets, 30) << "the round's doubling is paid wherever the player is now";
    // The new screen is told round 5 and can see from the number that the doubling belongs to
    // another round.
    EXPECT_EQ(next.rounds, std::vector<long long>{5}) << "told the round, which is not its own";
    // This screen is a local that TearDown does not know of, so it has to be withdrawn before it
    // goes out of scope.
    NativeCallbackTargets::unregisterModeScreen(&next);

    NativeCallbackTargets::registerHall(&hall);
    const long long skin = AdvertRequests::ask({.kind = AdvertKind::BallSkin, .item = 3});
    NativeCallbackTargets::unregisterHall(&hall);
    answer("receiveVedioAdsSuccess", "20+" + idOf(skin));
    // With no hall registered, the watched video is still counted for skin 3, from 0 to 1 on a
    // clean profile.
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(3), 1);
    EXPECT_TRUE(hall.calls.empty());
}

// Answers that come late, after the video closed and after another request was made, each pay their
// own request: none cancels another, none pays as the kind asked for later.
TEST_F(HostAnswer, LateAnswersPayTheirOwnRequestsNeverTheLatest) {
    NativeCallbackTargets::registerHall(&hall);
    struct LateCase {
        const char* name;
        AdvertRequest first, second;
        int tickets, lottery, ball1, ball2;
    };
    // The totals tell the right payment from the likely wrong one: in the second row, paying the
    // first answer as the latest kind would give 40 tickets and no lottery entries instead of 20
    // and 2.
    const LateCase cases[] = {
        {"two lottery videos pay 4", {.kind = AdvertKind::Lottery}, {.kind = AdvertKind::Lottery}, 0, 4, 0, 0},
        {"a late lottery video is no 20 tickets", {.kind = AdvertKind::Lottery}, {.kind = AdvertKind::Tickets}, 20, 2, 0, 0},
        {"a late skin video counts for its own skin", {.kind = AdvertKind::BallSkin, .item = 1},
         {.kind = AdvertKind::BallSkin, .item = 2}, 0, 0, 1, 1},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Memory, stored values and requests are all cleared before init, which reads the stored
        // values; run earlier, it would bring back what the previous row saved.
        GameDate::resetToDefaults();
        Prefs::DeleteAll();
        AdvertRequests::reset();
        GameDate::init();
        hall.watched.clear();
        const long long first = AdvertRequests::ask(c.first);
        // The first video closes unpaid, so the second request is made while the first reward is
        // still outstanding.
        answer("didVedioAdsClosed", idOf(first));
        const long long second = AdvertRequests::ask(c.second);
        answer("receiveVedioAdsSuccess", "20+" + idOf(first));  // the first one's reward, late
        answer("didVedioAdsClosed", idOf(second));
        answer("receiveVedioAdsSuccess", "20+" + idOf(second));
        EXPECT_EQ(GameDate::totalTickets, c.tickets);
        EXPECT_EQ(GameDate::totalLottery, c.lottery);
        EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(1), c.ball1);
        EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(2), c.ball2);
        if (c.first.kind == AdvertKind::BallSkin) {
            // Each skin is reported under its own number, in the order in which the rewards came.
            EXPECT_EQ(hall.watched, (std::vector<FakeHall::Watched>{{"ball", 1, false}, {"ball", 2, false}}));
        }
    }
}

// A request the host never answers stops blocking its buttons; a reward that comes within the
// grace after its close still pays.
TEST_F(HostAnswer, ARequestNeverAnsweredTimesOut) {
    const long long id = AdvertRequests::ask({.kind = AdvertKind::Lottery});
    EXPECT_TRUE(AdvertRequests::isOpen(AdvertKind::Lottery));
    // One second past the limit, with no reply of any kind sent.
    driver.stepSeconds(AdvertRequests::kAnswerSeconds + 1.0);
    EXPECT_FALSE(AdvertRequests::isOpen(AdvertKind::Lottery));
    EXPECT_EQ(AdvertRequests::find(id)->state, AdvertRequest::State::TimedOut);
    const long long late = AdvertRequests::ask({.kind = AdvertKind::Lottery});
    answer("didVedioAdsClosed", idOf(late));
    // One second inside the grace that follows a close, so the reward still counts.
    driver.stepSeconds(AdvertRequests::kLateAnswerSeconds - 1.0);
    answer("receiveVedioAdsSuccess", "20+" + idOf(late));
    // Exactly 2: the late request was paid, and the one that timed out added nothing.
    EXPECT_EQ(GameDate::totalLottery, 2);
}

TEST_F(HostAnswer, TheCacheStateIsOnlyZeroOrOneAndTheModeScreenHearsEveryAnswer) {
    NativeCallbackTargets::registerModeScreen(&screen);
    // The order of the rows matters. Only "1" and "0" set the state; the results fit any other
    // text leaving it as it was, so "x" stays true after "1", while "" and "1 " stay false after
    // "0".
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"x", true}, {"0", false}, {"", false}, {"1 ", false}};
    for (const auto& [text, ready] : cases) {
        answer("didAdsCacheReadyState", text);
        EXPECT_EQ(GameDate::whetherAdsCacheReady, ready) << text;
    }
    // One call for each of the five answers, including those that changed nothing.
    EXPECT_EQ(screen.calls.size(), 5u);
}

// ---------------------------------------------------------------- leaderboards

TEST_F(HostAnswer, LeaderboardScoresMergeWithTheLocalBestBothWays) {
    struct BoardCase {
        const char* callback;
        int board;
        // Points at the static best of the mode in question, so one loop can set and check all
        // three boards.
        int* best;
        int local;
        const char* server;
        int bestAfter;
        int uploaded;  // -1: nothing uploaded
    };
    // Commas are dropped, so "1,234" reads as 1234 and lifts a local 500 without an upload. A
    // local best that equals or beats the server's is sent, and an empty or negative score counts
    // as beaten by any local best above 0. Text such as "12x", or a number too large, changes
    // nothing and sends nothing.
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
        // Leaves only this row's uploads in the record.
        host->clear();
        answer(c.callback, c.server);
        EXPECT_EQ(*c.best, c.bestAfter);
        const auto uploads = host->callsNamed("internalUpdateLeaderBoard");
        if (c.uploaded < 0) {
            EXPECT_TRUE(uploads.empty());
        } else {
            // The upload carries the board and then the score, for example {0, 1234}.
            const int sent[] = {c.board, c.uploaded};
            EXPECT_EQ(uploads, std::vector<HostCall>{HostCall::android("internalUpdateLeaderBoard", sent)});
        }
    }
    // The last rows put 10 into memory and this line puts 0, so a 1234 after init can only have
    // come from storage.
    GameDate::bestScore = 0;
    GameDate::init();
    EXPECT_EQ(GameDate::bestScore, 1234) << "a better server score is stored";
}

// ---------------------------------------------------------------- device

TEST_F(HostAnswer, APhoneOfAtMost57InchesIsSmall) {
    // The limit itself counts as small: 5.7 does and 5.71 does not. Text that is no number,
    // including one with a decimal comma, means not small.
    const std::pair<const char*, bool> cases[] = {{"5.7", true},  {"5.71", false}, {"4", true},  {"6.1", false},
                                                  {"five", false}, {"", false},     {"5,5", false}};
    for (const auto& [text, small] : cases) {
        // Starts from the opposite of the expected value, so an answer that was ignored would fail
        // the check.
        GameDate::smallPhone = !small;
        answer("currentDeviceSize", text);
        EXPECT_EQ(GameDate::smallPhone, small) << text;
    }
}

TEST_F(HostAnswer, TheLeaderboardResultIsShownAsItCame) {
    // The host's text goes back out to its dialogue word for word.
    answer("disPoPLeaderBoardResult", "Signed in");
    EXPECT_EQ(host->callsNamed("internalShowDialoge"), std::vector<HostCall>{HostCall::android("internalShowDialoge", "Signed in")});
}

}  // namespace
}  // namespace vt::testing
