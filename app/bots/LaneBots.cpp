#include "app/bots/LaneBots.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBot.h"

namespace {

// A whole number from `low` to `high`, or nothing (logged) for anything else.
bool parseCount(std::string_view plan, std::string_view argument, int low, int high, int& out) {
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), out);
    if (error != std::errc{} || end != argument.data() + argument.size() || out < low || out > high) {
        vt::BotRegistry::refuse("--autoplay " + std::string(plan) + " needs a number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", not \"" + vt::Log::printable(argument) + "\"");
        return false;
    }
    return true;
}

// Takes a trailing ":human" (or an argument that is only "human") off `argument`: the plan is then
// played by a person's hand.
bool takeHuman(std::string_view& argument) {
    constexpr std::string_view kHuman = "human";
    if (argument == kHuman) {
        argument = {};
        return true;
    }
    if (argument.size() > kHuman.size() && argument.ends_with(kHuman) && argument[argument.size() - kHuman.size() - 1] == ':') {
        argument.remove_suffix(kHuman.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

void LaneBots::registerAll(bool expert) {
    vt::BotRegistry::add("classic", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        LaneBot::Plan plan = LaneBot::Plan::Classic;
        if (argument == "retry") {
            plan = LaneBot::Plan::ClassicRetry;
        } else if (argument == "double") {
            plan = LaneBot::Plan::ClassicDouble;
        } else if (!argument.empty()) {
            return vt::BotRegistry::refuse(
                "--autoplay classic takes no argument, \"retry\" or \"double\" (each may end in \":human\"), not \"" +
                vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<LaneBot>(plan, 0, expert, human);
    });
    vt::BotRegistry::add("speedball", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        if (!argument.empty()) {
            return vt::BotRegistry::refuse("--autoplay speedball takes no argument or \"human\", not \"" +
                                           vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<LaneBot>(LaneBot::Plan::Speedball, 0, expert, human);
    });
    vt::BotRegistry::add("crazy", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        int level = 0;
        if (!parseCount("crazy:N", argument, 0, 254, level)) return nullptr;
        return std::make_unique<LaneBot>(LaneBot::Plan::Crazy, level, expert, human);
    });
    vt::BotRegistry::add("crazy-run", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        int levels = 0;
        if (!parseCount("crazy-run:K", argument, 1, 255, levels)) return nullptr;
        return std::make_unique<LaneBot>(LaneBot::Plan::CrazyRun, levels, expert, human);
    });
    vt::BotRegistry::add("pause-settings", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        if (!argument.empty()) return vt::BotRegistry::refuse("--autoplay pause-settings takes no argument");
        return std::make_unique<LaneBot>(LaneBot::Plan::PauseSettings, 0, expert);
    });
    vt::BotRegistry::add("lane-sweep", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        if (!argument.empty()) {
            return vt::BotRegistry::refuse("--autoplay lane-sweep takes no argument or \"human\", not \"" +
                                           vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<LaneBot>(LaneBot::Plan::Sweep, 0, expert, human);
    });
}
