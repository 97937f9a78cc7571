/*
 * Turns a plan such as "spin:3" into a bot: the text before the first ':' picks a registered
 * factory, which receives the rest. Creating and checking share one path, make, which leaves the
 * reason for a failure in a string for its caller to log or return.
 */
#include "engine/platform/Bot.h"

#include <map>

#include "engine/core/Log.h"

namespace vt {
namespace {

// Built on first use, so registration from static initialisers works in any order.
std::map<std::string, BotFactory, std::less<>>& factories() {
    static std::map<std::string, BotFactory, std::less<>> f;
    return f;
}

// While `check` runs a factory, its refusal is kept here instead of being logged.
std::string* collecting = nullptr;

struct SplitPlan {
    std::string_view name;
    std::string_view argument;
    bool colon = false;
};

// "a:b:c" splits into "a" and "b:c"; `colon` tells "a:" from "a", as both have an empty argument.
SplitPlan splitPlan(std::string_view plan) {
    const std::size_t colon = plan.find(':');
    if (colon == std::string_view::npos) return {plan, {}, false};
    return {plan.substr(0, colon), plan.substr(colon + 1), true};
}

// The bot of `plan`, or nothing with `why` set.
std::unique_ptr<Bot> make(std::string_view plan, std::string& why) {
    const SplitPlan split = splitPlan(plan);
    const auto it = factories().find(split.name);
    if (it == factories().end()) {
        why = "--autoplay: unknown plan \"" + Log::printable(plan) + "\"";
        return nullptr;
    }
    if (split.colon && split.argument.empty()) {
        why = "--autoplay " + Log::printable(plan) + ": nothing follows the ':'";
        return nullptr;
    }
    // Saved and restored so that a factory may itself create another bot without losing where its
    // own refusal goes.
    std::string* outer = collecting;
    collecting = &why;
    std::unique_ptr<Bot> bot = it->second(split.argument);
    collecting = outer;
    // check reads an empty reason as success, so a null bot must have one.
    if (!bot && why.empty()) why = "--autoplay: plan \"" + Log::printable(plan) + "\" makes no bot";
    return bot;
}

}  // namespace

// A second factory under the same name replaces the first.
void BotRegistry::add(std::string name, BotFactory factory) { factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<Bot> BotRegistry::create(std::string_view plan) {
    std::string why;
    std::unique_ptr<Bot> bot = make(plan, why);
    if (!bot) Log::error(why);
    return bot;
}

std::unique_ptr<Bot> BotRegistry::create(std::string_view plan, std::string& why) {
    why.clear();
    return make(plan, why);
}

// Runs no factory, so create may still refuse a known plan.
bool BotRegistry::knows(std::string_view plan) { return factories().count(splitPlan(plan).name) > 0; }

std::string BotRegistry::check(std::string_view plan) {
    std::string why;
    make(plan, why);
    return why;
}

std::unique_ptr<Bot> BotRegistry::refuse(std::string why) {
    if (collecting) {
        *collecting = std::move(why);
    } else {
        Log::error(why);
    }
    return nullptr;
}

}  // namespace vt
