/*
 * Strips an optional human suffix from a plan's argument and reads the rest as a bounded whole
 * number; takeHuman must run before count, which refuses trailing text.
 */
#include "app/bots/PlanArgument.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Bot.h"

bool PlanArgument::count(std::string_view plan, std::string_view argument, int low, int high, int& out) {
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), out);
    // "12x" parses as 12 but stops before the end, so it is refused too.
    if (error != std::errc{} || end != argument.data() + argument.size() || out < low || out > high) {
        vt::BotRegistry::refuse("--autoplay " + std::string(plan) + " needs a number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not \"" + vt::Log::printable(argument) + "\"");
        return false;
    }
    return true;
}

bool PlanArgument::takeHuman(std::string_view& argument) {
    constexpr std::string_view kHuman = "human";
    if (argument == kHuman) {
        argument = {};
        return true;
    }
    // For "12:human" the index is 8 - 5 - 1 = 2, the colon; the size test keeps it from wrapping
    // below zero.
    if (argument.size() > kHuman.size() && argument.ends_with(kHuman) && argument[argument.size() - kHuman.size() - 1] == ':') {
        argument.remove_suffix(kHuman.size() + 1);
        return true;
    }
    return false;
}
