#include "app/bots/LaneBots.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBot.h"

void LaneBots::registerAll(bool expert) {
    vt::BotRegistry::add("classic", [expert](std::string_view) {
        return std::make_unique<LaneBot>(LaneBot::Plan::Classic, 0, expert);
    });
    vt::BotRegistry::add("crazy", [expert](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        int level = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), level);
        if (error != std::errc{} || end != argument.data() + argument.size() || level < 0 || level > 254) {
            vt::Log::errorf("--autoplay crazy:N needs a level from 0 to 254, not \"%.*s\"", static_cast<int>(argument.size()),
                            argument.data());
            return nullptr;
        }
        return std::make_unique<LaneBot>(LaneBot::Plan::Crazy, level, expert);
    });
    vt::BotRegistry::add("lane-sweep", [expert](std::string_view) {
        return std::make_unique<LaneBot>(LaneBot::Plan::Sweep, 0, expert);
    });
}
