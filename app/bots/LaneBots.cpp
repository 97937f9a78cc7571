/*
 * Fills the bot registry with a factory for each of the lane's autoplay plans. A factory gets the
 * text after the plan's name, checks it, and either builds a LaneBot with the matching plan or
 * turns the run down through BotRegistry::refuse or a null result. The expert setting is copied
 * into each factory, so it stays as it was when registerAll ran.
 */
#include "app/bots/LaneBots.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBot.h"
#include "app/bots/PlanArgument.h"

using PlanArgument::takeHuman;

void LaneBots::registerAll(bool expert) {
    vt::BotRegistry::add("classic", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        // Must come before the comparisons below: they expect the argument without its "human"
        // ending, so "retry:human" has to be down to "retry" by then.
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
        // Levels are 0-based, so 0 is a valid argument here. An argument that count turns down
        // makes no bot at all.
        if (!PlanArgument::count("crazy:N", argument, 0, 254, level)) return nullptr;
        return std::make_unique<LaneBot>(LaneBot::Plan::Crazy, level, expert, human);
    });
    vt::BotRegistry::add("crazy-run", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = takeHuman(argument);
        int levels = 0;
        // Starts at 1, unlike crazy:N, because the number is how many levels to pass, not which
        // one to play.
        if (!PlanArgument::count("crazy-run:K", argument, 1, 255, levels)) return nullptr;
        return std::make_unique<LaneBot>(LaneBot::Plan::CrazyRun, levels, expert, human);
    });
    // The one plan that never calls takeHuman, so "human" counts as an unknown argument here and
    // is refused.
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
