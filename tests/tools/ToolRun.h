#pragma once
// Runs a tool's command line as a user does, its output caught in files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace tool_run {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(VANTREL_BINARY_DIR) / "test-runs" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Starts `program` with `args`, its output caught in files of `dir`; with `tmpdir`, its temporary
// folders go there (TMPDIR). Its process id, or -1.
inline pid_t StartTool(const std::string& program, std::vector<std::string> args, const fs::path& dir,
                       const fs::path& tmpdir = {}) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (tmpdir.empty() || std::strncmp(*e, "TMPDIR=", 7) != 0) env.emplace_back(*e);
    }
    if (!tmpdir.empty()) env.push_back("TMPDIR=" + tmpdir.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : -1;
}

// Waits for the tool started in `dir` to end; what it said and its exit code.
inline Ran FinishTool(pid_t pid, const fs::path& dir) {
    Ran ran;
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ran.out = Slurp(dir / "stdout.txt");
    ran.err = Slurp(dir / "stderr.txt");
    return ran;
}

inline Ran RunTool(const std::string& program, std::vector<std::string> args, const fs::path& dir,
                   const fs::path& tmpdir = {}) {
    return FinishTool(StartTool(program, std::move(args), dir, tmpdir), dir);
}

}  // namespace tool_run
