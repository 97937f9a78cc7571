#pragma once
// Every rewarded video the game asks the host for, each with its own id and what it was asked for,
// so that the host's answer pays exactly that, once, whatever window is open when it arrives:
//
//   // the lottery's Watch button, after its advert warning:
//   AdvertRequests::ask({.kind = AdvertKind::Lottery});
//   // a skin's Watch button asks for that skin; a late answer still counts for it:
//   AdvertRequests::ask({.kind = AdvertKind::BallSkin, .item = 3});
//   // a round end's Double asks for that round's reward, paid even if the player has moved on:
//   AdvertRequests::ask({.kind = AdvertKind::Double, .round = roundId_, .tickets = won});
//   // a button that must not ask twice waits while one of its kind is open:
//   button.setInteractable(!AdvertRequests::isOpen(AdvertKind::Lottery));
//
// The rules it keeps:
// - The id goes to the host with the request, and the host's answers ("receiveVedioAdsSuccess" with
//   "tickets+id", "didVedioAdsClosed" and "receiveAdsFailed" with "id") name it. An answer that names
//   no request (a host that does not echo ids) belongs to the oldest request still waiting.
// - A success pays its own request (AdvertRewards) in one profile transaction that also marks the
//   request paid; a second answer for it, a success for a request that failed or timed out, or one
//   naming no known request pays nothing (logged).
// - A request never cancels another: two videos watched pay twice, each for its own kind.
// - A request is open from `ask` until its success, its failure, or its time running out; a video
//   closed without its success stays payable for kLateAnswerSeconds (hosts may send the reward
//   after the close), and a request never answered at all times out after kAnswerSeconds.
// - Ids are counted in the profile, so no request of a later run shares an id with one of an
//   earlier run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AdvertKind {
    Tickets,    // the ticket shop's free tickets: the host's amount
    BallSkin,   // one advert toward ball skin `item` (0-25)
    SceneSkin,  // one advert toward scene skin `item` (0-7)
    Package,    // one advert toward ball package `item` (0-1)
    Lottery,    // lottery tickets
    Double,     // a lane or helix round's `tickets` once more, for round `round`
    Hint,       // the bridge's free hint
    Revive,     // the bridge's free continue, for round `round` (nothing stored: only that fall)
};

struct AdvertRequest {
    enum class State { Waiting, Closed, Paid, Failed, TimedOut };

    long long id = 0;
    AdvertKind kind = AdvertKind::Tickets;
    int item = -1;
    long long round = 0;
    int tickets = 0;
    // "Ads Load Failed! Try again later!" on a failure.
    bool showFailure = true;
    State state = State::Waiting;
    // Its reward came after its video had closed (or after it timed out), by so many real seconds.
    bool late = false;
    double lateSeconds = 0.0;
    double askedAt = 0.0;   // real seconds of the run
    double closedAt = 0.0;
};

class AdvertRequests {
public:
    AdvertRequests() = delete;

    static constexpr double kAnswerSeconds = 90.0;
    static constexpr double kLateAnswerSeconds = 10.0;

    // Numbers the request, keeps it, and asks the host for the video. Answers the id (0 when the id
    // could not be stored: nothing is asked then).
    static long long ask(AdvertRequest request);

    // ---- what screens ask ----
    // A request of `kind` is waiting for its video's outcome (and has not timed out).
    static bool isOpen(AdvertKind kind);
    static bool anyOpen();
    // The request `id`, or nothing when none of this run has it.
    static const AdvertRequest* find(long long id);
    // Every request of this run, oldest first.
    static const std::vector<AdvertRequest>& all();

    // ---- the host's answers (AndroidManager) ----
    static void rewarded(std::string_view payload);
    static void closed(std::string_view payload);
    static void failed(std::string_view payload);

    // A number for a round that has ended, which a Double or Revive request names as its `round`.
    static long long newRound();

    // Names for the ledger and the run report ("lottery", "ball skin 3", "double round 12").
    static std::string describe(const AdvertRequest& request);

    // Forgets every request (tests; a new profile in one process).
    static void reset();
};
