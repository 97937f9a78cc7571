#include "app/bots/PlanArgument.h"

#include <charconv>

#include "engine/core/Log.h"

bool PlanArgument::count(std::string_view plan, std::string_view argument, int low, int high, int& out) {
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), out);
    if (error != std::errc{} || end != argument.data() + argument.size() || out < low || out > high) {
        vt::Log::errorf("--autoplay %.*s needs a number from %d to %d, not \"%.*s\"", static_cast<int>(plan.size()),
                        plan.data(), low, high, static_cast<int>(argument.size()), argument.data());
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
    if (argument.size() > kHuman.size() && argument.ends_with(kHuman) && argument[argument.size() - kHuman.size() - 1] == ':') {
        argument.remove_suffix(kHuman.size() + 1);
        return true;
    }
    return false;
}
