/*
 * Adds two factories to the bot registry that turn a plan's argument into a HelixBot, or return
 * null when its count is not accepted.
 */
#include "app/bots/HelixBots.h"

#include <memory>

#include "app/bots/HelixBot.h"
#include "app/bots/PlanArgument.h"
#include "game/foundation/GameDate.h"

void HelixBots::registerAll() {
    vt::BotRegistry::add("helix", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        // The human flag is taken before the count is read, so helix:12:human gives level 12
        // played by the thumb.
        const bool human = PlanArgument::takeHuman(argument);
        int level = 0;
        if (!PlanArgument::count("helix:N", argument, 1, GameDate::helixModeLevelCount, level)) return nullptr;
        return std::make_unique<HelixBot>(HelixBot::Plan::Level, level, human);
    });
    vt::BotRegistry::add("helix-run", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        const bool human = PlanArgument::takeHuman(argument);
        int levels = 0;
        if (!PlanArgument::count("helix-run:K", argument, 1, GameDate::helixModeLevelCount, levels)) return nullptr;
        return std::make_unique<HelixBot>(HelixBot::Plan::Run, levels, human);
    });
}
