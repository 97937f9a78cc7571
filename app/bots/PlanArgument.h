#pragma once
// Reading the argument of an autoplay plan ("crazy:12:human" hands "12:human" to the crazy plan).
#include <string_view>

namespace PlanArgument {

// A whole number from `low` to `high`, or false (logged, naming `plan`) for anything else.
bool count(std::string_view plan, std::string_view argument, int low, int high, int& out);
// Takes a trailing ":human" (or an argument that is only "human") off `argument`: the plan is then
// played by a person's hand.
bool takeHuman(std::string_view& argument);

}  // namespace PlanArgument
