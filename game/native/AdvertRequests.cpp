/*
 * Follows each rewarded-video request from the asking to its outcome and has its reward paid.
 * ask() numbers a request, stores it and hands the number to the platform call; answers come back
 * through rewarded(), closed() and failed() as text that may carry that number. target() matches
 * an answer to its request, AdvertRewards::pay settles a reward and tellScreens() updates the
 * windows concerned. They all share g_requests, and expire() runs before any matching, so an
 * overdue request is not picked for an answer without a number.
 */
#include "game/native/AdvertRequests.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRewards.h"
#include "game/native/HallCallbacks.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/native/NativeCallbackTargets.h"

using vt::Log;

namespace {

using State = AdvertRequest::State;

// In order of asking, so a scan from the front meets the oldest request first. Entries stay until
// reset(), whatever their state; a push_back may move them, so a pointer into the list must not be
// kept across ask().
std::vector<AdvertRequest> g_requests;
long long g_rounds = 0;
// Rewarded answers that arrived, by request (for the run report).
std::vector<long long> g_rewarded;

// Unscaled time, so slowing or stopping the game's time scale does not stretch the waits.
double now() { return vt::Time::unscaledTimeAsDouble(); }

const char* stateName(State s) {
    switch (s) {
        case State::Waiting: return "waiting";
        case State::Closed: return "closed";
        case State::Paid: return "paid";
        case State::Failed: return "failed";
        case State::TimedOut: return "timed out";
    }
    return "?";
}

// Requests whose answer is overdue stop waiting.
void expire() {
    const double t = now();
    for (AdvertRequest& r : g_requests) {
        // Closing starts a fresh wait: a waiting request is timed from when it was asked, a closed
        // one from when its video closed.
        const bool overdue = (r.state == State::Waiting && t - r.askedAt > AdvertRequests::kAnswerSeconds) ||
                             (r.state == State::Closed && t - r.closedAt > AdvertRequests::kLateAnswerSeconds);
        if (overdue) {
            Log::infof("Advert %lld (%s): no reward came; no longer awaited", r.id, AdvertRequests::describe(r).c_str());
            // This ends only the waiting. A reward that names the request by number is still paid
            // in rewarded(), and marked late.
            r.state = State::TimedOut;
        }
    }
}

// Rebuilds the whole "adverts" entry from the list. expire() does not call it, so a timeout shows
// up with the next report.
void report() {
    nlohmann::json list = nlohmann::json::array();
    for (const AdvertRequest& r : g_requests) {
        bool rewarded = false;
        for (const long long id : g_rewarded) rewarded = rewarded || id == r.id;
        list.push_back({{"request", r.id}, {"for", AdvertRequests::describe(r)}, {"state", stateName(r.state)},
                        {"rewarded", rewarded}, {"late", r.late}});
        // Rounded to hundredths: 3.14159 becomes 314 after scaling and rounding, then 3.14.
        if (r.late) list.back()["late_seconds"] = std::round(r.lateSeconds * 100.0) / 100.0;
    }
    vt::RunReport::set("adverts", std::move(list));
}

std::optional<long long> parseId(std::string_view text) {
    long long id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be one positive number: "12" gives 12, while "12x", "0", "-3", an empty
    // text or a number too large for the type give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

AdvertRequest* byId(long long id) {
    for (AdvertRequest& r : g_requests) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

// The request an answer belongs to: the one it names; an answer naming none, the oldest that may
// still be answered (`acceptClosed`: also one whose video closed without its reward yet).
AdvertRequest* target(std::string_view idText, bool acceptClosed, const char* what) {
    if (!idText.empty()) {
        const std::optional<long long> id = parseId(idText);
        AdvertRequest* r = id ? byId(*id) : nullptr;
        if (!r) Log::errorf("Advert: %s for \"%s\", which is no request of this run; ignored", what, Log::printable(idText, 40).c_str());
        // A number that matches nothing does not fall back to the oldest request, so a stray
        // answer cannot settle someone else's.
        return r;
    }
    for (AdvertRequest& r : g_requests) {
        if (r.state == State::Waiting || (acceptClosed && r.state == State::Closed)) return &r;
    }
    Log::errorf("Advert: %s with no request waiting for it; ignored", what);
    return nullptr;
}

// The windows that show what was paid catch up (each only when it shows that item or round).
void tellScreens(const AdvertRequest& r, AdvertRewards::Outcome outcome) {
    const bool unlocked = outcome == AdvertRewards::Outcome::Unlocked;
    HallCallbacks* hall = NativeCallbackTargets::hall();
    switch (r.kind) {
        case AdvertKind::BallSkin:
        case AdvertKind::SceneSkin:
            if (hall) hall->BuyDialoge_WatchAdsBtnClickCallBack(r.kind == AdvertKind::SceneSkin, r.item, unlocked);
            break;
        case AdvertKind::Package:
            if (hall) hall->BallPackage_WatchAdsBtnClickCallBack(r.item, unlocked);
            break;
        case AdvertKind::Lottery:
            if (hall) hall->BuyLottery_WatchAdsBtnClickCallBack();
            break;
        case AdvertKind::Double:
        case AdvertKind::Hint:
        case AdvertKind::Revive:
            if (ModeScreenCallbacks* screen = NativeCallbackTargets::modeScreen()) screen->DoubleBtnClickCallBack(r.round);
            break;
        case AdvertKind::Tickets: break;
    }
}

}  // namespace

long long AdvertRequests::ask(AdvertRequest request) {
    expire();
    const int last = GameDate::advertRequestCount;
    // The count is saved before the video is asked for, so a number is used up even if no answer
    // comes. The limit check keeps last + 1 from overflowing, and the 0 returned on failure is
    // never a valid number.
    if (last == std::numeric_limits<int>::max() || GameDate::saveAdvertRequestCount(last + 1) != last + 1) {
        Log::error("Advert: the request could not be numbered in the profile; no video asked for");
        return 0;
    }
    request.id = last + 1;
    request.state = State::Waiting;
    request.askedAt = now();
    request.closedAt = 0.0;
    // Stored before the platform call below, so an answer arriving during that call would already
    // find its request.
    g_requests.push_back(request);
    Log::infof("---------  Advert %lld asked for: %s  ------", request.id, describe(request).c_str());
    report();
    GameDate::internalShowVedioAds(std::to_string(request.id));
    return request.id;
}

bool AdvertRequests::isOpen(AdvertKind kind) {
    expire();
    for (const AdvertRequest& r : g_requests) {
        // A closed request still owed its reward does not count as open.
        if (r.kind == kind && r.state == State::Waiting) return true;
    }
    return false;
}

bool AdvertRequests::anyOpen() {
    expire();
    for (const AdvertRequest& r : g_requests) {
        if (r.state == State::Waiting) return true;
    }
    return false;
}

// The pointer is good only until the next ask() or reset(). Nothing is expired here, so an overdue
// request may still read as waiting.
const AdvertRequest* AdvertRequests::find(long long id) { return byId(id); }

const std::vector<AdvertRequest>& AdvertRequests::all() { return g_requests; }

void AdvertRequests::rewarded(std::string_view payload) {
    expire();
    const std::size_t plus = payload.find('+');
    const std::string_view amount = payload.substr(0, plus);
    // "50+12" splits into amount "50" and request "12". With no plus sign the whole payload is the
    // amount, and the oldest waiting or closed request takes it.
    const std::string_view idText = plus == std::string_view::npos ? std::string_view() : payload.substr(plus + 1);
    AdvertRequest* r = target(idText, true, "a video's reward");
    if (!r) return;
    g_rewarded.push_back(r->id);
    // Only the first late answer sets the delay; a repeat leaves it as it was.
    if ((r->state == State::Closed || r->state == State::TimedOut) && !r->late) {
        r->late = true;
        r->lateSeconds = now() - r->closedAt;
    }
    if (r->state == State::Paid) {
        Log::infof("Advert %lld (%s): paid already; the repeated reward pays nothing", r->id, describe(*r).c_str());
        report();
        return;
    }
    // A doubling pays once per round, whichever request asked for it.
    if (r->kind == AdvertKind::Double) {
        for (const AdvertRequest& other : g_requests) {
            if (&other != r && other.kind == AdvertKind::Double && other.round == r->round && other.state == State::Paid) {
                Log::infof("Advert %lld: round %lld was doubled already; nothing paid", r->id, r->round);
                // Marked paid though nothing was paid, so a repeated answer stops at the check
                // above.
                r->state = State::Paid;
                report();
                return;
            }
        }
    }
    const AdvertRewards::Outcome outcome = AdvertRewards::pay(*r, amount);
    if (outcome == AdvertRewards::Outcome::Failed) {
        report();
        return;  // logged; not marked, so a repeated answer may still pay it
    }
    r->state = State::Paid;
    Log::infof("---------  Advert %lld paid: %s  ------", r->id, describe(*r).c_str());
    report();
    // Copy: a screen's callback may ask for another video.
    const AdvertRequest paid = *r;
    tellScreens(paid, outcome);
}

void AdvertRequests::closed(std::string_view payload) {
    expire();
    AdvertRequest* r = target(payload, false, "a video's close");
    // A request named by number can be in any state; a close that follows the reward must not undo
    // Paid.
    if (!r || r->state != State::Waiting) return;
    // The reward may still come after the close.
    r->state = State::Closed;
    r->closedAt = now();
    report();
}

void AdvertRequests::failed(std::string_view payload) {
    expire();
    // A failure naming no request may be the interstitial's: it ends no video request.
    if (payload.empty()) return;
    AdvertRequest* r = target(payload, false, "a video's failure");
    // A failure after payment or timeout changes nothing and shows no message.
    if (!r || (r->state != State::Waiting && r->state != State::Closed)) return;
    r->state = State::Failed;
    if (r->showFailure) GameDate::internalShowDialoge("Ads Load Failed! Try again later!");
    report();
}

// The first round is 1.
long long AdvertRequests::newRound() { return ++g_rounds; }

std::string AdvertRequests::describe(const AdvertRequest& r) {
    switch (r.kind) {
        case AdvertKind::Tickets: return "advert tickets";
        case AdvertKind::BallSkin: return "ball skin " + std::to_string(r.item);
        case AdvertKind::SceneSkin: return "scene skin " + std::to_string(r.item);
        case AdvertKind::Package: return "ball package " + std::to_string(r.item);
        case AdvertKind::Lottery: return "lottery";
        case AdvertKind::Double: return "double round " + std::to_string(r.round);
        case AdvertKind::Hint: return "hint round " + std::to_string(r.round);
        case AdvertKind::Revive: return "revive round " + std::to_string(r.round);
    }
    return "?";
}

// Request numbers go on from the profile's count; only the round numbers start over, together with
// the requests that carried them.
void AdvertRequests::reset() {
    g_requests.clear();
    g_rewarded.clear();
    g_rounds = 0;
}
