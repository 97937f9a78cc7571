/*
 * Starts the built executable as a child process, waits for it under a wall-clock limit, and
 * returns its exit code and both output streams. A test makes a folder with `freshDir`, hands it
 * to `runVantrel`, and reads the report the child wrote with `readJson`. The streams go through
 * fixed file names in that folder, so runs that share one must follow each other.
 */
#pragma once
// Runs the game's executable as a player or a script would, and captures what it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace vt::testing {

struct ProcessResult {
    // Stays -1 when the process could not be started.
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run still going after `limitSeconds` is killed (its exit code is then 128 + SIGKILL): a hang
// fails the test instead of stalling the suite.
inline ProcessResult runVantrel(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                                int limitSeconds = 600) {
    std::filesystem::create_directories(workDir);
    const auto outFile = workDir / "stdout.txt";
    const auto errFile = workDir / "stderr.txt";
    std::vector<std::string> all{VANTREL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must not change until the spawn; the
    // list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes: a child that prints a lot cannot block on a full pipe while this
    // side only polls.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProcessResult result;
    if (posix_spawn(&pid, VANTREL_EXE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Waits for the killed child, which fills in `status` and leaves no zombie.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = slurp(outFile);
    result.err = slurp(errFile);
    return result;
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    // Parses without exceptions: a missing or broken file gives a discarded value, for which
    // `is_object()` is false.
    return nlohmann::json::parse(slurp(file), nullptr, false);
}

// A fresh folder under the build tree for one test.
inline std::filesystem::path freshDir(const std::string& name) {
    const auto dir = std::filesystem::path(VANTREL_BINARY_DIR) / "test-runs" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vt::testing
