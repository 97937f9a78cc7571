/*
 * Puts a factory for the helix plan in the bot registry, which parses its argument as a level and
 * returns either a new bot or, after logging an error, null.
 */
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
        // from_chars stops quietly at the first non-digit, so "12x" parses as 12 and only the end
        // check rejects it; empty text gives an error code.
        if (error != std::errc{} || end != argument.data() + argument.size() || level < 1 ||
            level > GameDate::helixModeLevelCount) {
            // The length is passed because a string_view need not end in a null.
            vt::Log::errorf("--autoplay helix:N needs a level from 1 to %d, not \"%.*s\"", GameDate::helixModeLevelCount,
                            static_cast<int>(argument.size()), argument.data());
            return nullptr;
        }
        return std::make_unique<HelixBot>(level);
    });
}
