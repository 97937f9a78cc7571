#pragma once
#include "app/Options.h"

namespace vt::app {

// Runs the game as the options say and returns the process exit code.
int run(const Options& options);

}  // namespace vt::app
