/*
 * Keeps bot factories by name and makes the bot a plan asks for, or nullptr for an unknown name.
 */
#include "engine/platform/Bot.h"

#include <map>

namespace vt {
namespace {

// Made on first use, so registrations during static initialisation find it ready.
std::map<std::string, BotFactory, std::less<>>& factories() {
    static std::map<std::string, BotFactory, std::less<>> f;
    return f;
}

std::pair<std::string_view, std::string_view> splitPlan(std::string_view plan) {
    // "a:b:c" splits into "a" and "b:c"; without a colon the argument is empty.
    const std::size_t colon = plan.find(':');
    if (colon == std::string_view::npos) return {plan, {}};
    return {plan.substr(0, colon), plan.substr(colon + 1)};
}

}  // namespace

void BotRegistry::add(std::string name, BotFactory factory) { factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<Bot> BotRegistry::create(std::string_view plan) {
    const auto [name, argument] = splitPlan(plan);
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second(argument);
}

bool BotRegistry::knows(std::string_view plan) { return factories().count(splitPlan(plan).first) > 0; }

}  // namespace vt
