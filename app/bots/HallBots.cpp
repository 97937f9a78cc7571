/*
 * Registers the autoplay bots that work on the hall as a whole: the tour, the monkey and the
 * starts of each game mode. Each entry is a factory that checks its argument in full before it
 * builds anything, so a bad command line ends in a refusal with the reason and not in a bot with a
 * guessed setting. The tour joins two bots into one sequence.
 */
#include "app/bots/HallBots.h"

#include <charconv>
#include <memory>
#include <vector>

#include "app/bots/BotSequence.h"
#include "app/bots/EconomyBot.h"
#include "app/bots/HallModeBot.h"
#include "app/bots/HallTourBot.h"
#include "app/bots/MonkeyBot.h"
#include "engine/core/Log.h"
#include "engine/platform/Bot.h"
#include "game/foundation/GameDate.h"

void HallBots::registerAll() {
    vt::BotRegistry::add("tour", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        if (!argument.empty()) return vt::BotRegistry::refuse("--autoplay tour takes no argument");
        // The hall's own windows, then the shop's, the wheel's and the ticket shop's.
        std::vector<std::unique_ptr<vt::Bot>> parts;
        parts.push_back(std::make_unique<HallTourBot>());
        parts.push_back(std::make_unique<EconomyBot>(EconomyBot::Plan::Tour, 0));
        return std::make_unique<BotSequence>(std::move(parts));
    });
    vt::BotRegistry::add("monkey", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        int seconds = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
        // "30" is accepted, but "30s" is refused because the parse stops before the end of the
        // text, and so are zero and negative numbers.
        if (argument.empty() || error != std::errc{} || end != argument.data() + argument.size() || seconds <= 0) {
            return vt::BotRegistry::refuse("--autoplay monkey:SECONDS takes a whole number of seconds above 0, not \"" +
                                           vt::Log::printable(argument) + "\"");
        }
        return std::make_unique<MonkeyBot>(static_cast<double>(seconds));
    });
    vt::BotRegistry::add("hall", [](std::string_view argument) -> std::unique_ptr<vt::Bot> {
        using Goal = HallPilot::Goal;
        if (argument == "classic") return std::make_unique<HallModeBot>(Goal::Classic, 0);
        if (argument == "speedball") return std::make_unique<HallModeBot>(Goal::Speedball, 0);
        if (argument == "bridge") return std::make_unique<HallModeBot>(Goal::Bridge, 0);
        if (argument == "helix") return std::make_unique<HallModeBot>(Goal::Helix, 0);
        if (argument.starts_with("crazy:")) {
            const std::string_view n = argument.substr(6);
            int level = -1;
            const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), level);
            // "crazy:12" leaves "12" after the prefix and starts level 12. No digits, trailing
            // text or a level outside the range falls through to the refusal below, whose text
            // spells the range out and must follow crazyModeLevelCount.
            if (error == std::errc{} && end == n.data() + n.size() && level >= 0 && level < GameDate::crazyModeLevelCount) {
                return std::make_unique<HallModeBot>(Goal::Crazy, level);
            }
        }
        return vt::BotRegistry::refuse("--autoplay hall:" + vt::Log::printable(argument) +
                                       ": the hall starts classic, speedball, crazy:N (N from 0 to 254), bridge or helix");
    });
}
