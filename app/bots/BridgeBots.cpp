/*
 * Adds the bridge bot to the autoplay registry under one name, with the argument choosing its
 * plan: none for Good, "sloppy" or "human" for the other two, and a refusal for anything else.
 */
#include "app/bots/BridgeBots.h"

#include <memory>

#include "app/bots/BridgeBot.h"
#include "engine/core/Log.h"
#include "engine/platform/Bot.h"

void BridgeBots::registerAll() {
    vt::BotRegistry::add("bridge", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        if (argument.empty()) return std::make_unique<BridgeBot>(BridgeBot::Plan::Good);
        if (argument == "sloppy") return std::make_unique<BridgeBot>(BridgeBot::Plan::Sloppy);
        if (argument == "human") return std::make_unique<BridgeBot>(BridgeBot::Plan::Human);
        return vt::BotRegistry::refuse("--autoplay bridge takes no argument, \"sloppy\" or \"human\", not \"" +
                                       vt::Log::printable(argument) + "\"");
    });
}
