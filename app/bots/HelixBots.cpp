#include "app/bots/HelixBots.h"

#include <charconv>
#include <memory>

#include "app/bots/HelixBot.h"
#include "engine/core/Log.h"
#include "game/foundation/GameDate.h"

void HelixBots::registerAll() {
    vt::BotRegistry::add("helix", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        int level = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), level);
        if (error != std::errc{} || end != argument.data() + argument.size() || level < 1 ||
            level > GameDate::helixModeLevelCount) {
            return vt::BotRegistry::refuse("--autoplay helix:N needs a level from 1 to " +
                                           std::to_string(GameDate::helixModeLevelCount) + ", not \"" +
                                           vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<HelixBot>(level);
    });
}
