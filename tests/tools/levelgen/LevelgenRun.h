#pragma once
// Runs the levelgen command line as a user does, its output caught in files.
#include "tests/tools/ToolRun.h"

namespace levelgen_run {

namespace fs = std::filesystem;
using tool_run::FinishTool;
using tool_run::FreshDir;
using tool_run::Ran;
using tool_run::Slurp;

// Starts levelgen with `args`; see tool_run::StartTool.
inline pid_t StartLevelgen(std::vector<std::string> args, const fs::path& dir, const fs::path& tmpdir = {}) {
    return tool_run::StartTool(LEVELGEN_EXE, std::move(args), dir, tmpdir);
}

inline Ran FinishLevelgen(pid_t pid, const fs::path& dir) { return FinishTool(pid, dir); }

inline Ran Levelgen(std::vector<std::string> args, const fs::path& dir, const fs::path& tmpdir = {}) {
    return FinishLevelgen(StartLevelgen(std::move(args), dir, tmpdir), dir);
}

}  // namespace levelgen_run
