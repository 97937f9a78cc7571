#include "tools/levelgen/CrazyLevelPlayer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

extern char** environ;

namespace {

struct Job {
    CrazyLevelPlayer::Run run;
    std::filesystem::path folder;
};

// What the run's report says about the round of `run.level`.
void ReadReport(const std::filesystem::path& report, CrazyLevelPlayer::Run& run) {
    std::ifstream in(report, std::ios::binary);
    if (!in) {
        run.error = "no report";
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("rounds") || !doc["rounds"].is_array()) {
        run.error = "an unreadable report";
        return;
    }
    for (const auto& round : doc["rounds"]) {
        if (round.value("mode", "") != "crazy" || round.value("level", -1) != run.level) continue;
        run.played = true;
        run.passed = round.value("passed", false);
        run.score = round.value("score", 0);
        run.multiplier = round.value("bonus", 0);
        run.extraBalls = round.value("extra_balls", 0);
        return;
    }
    run.error = "no round of the level in the report";
}

}  // namespace

std::vector<CrazyLevelPlayer::Run> CrazyLevelPlayer::Play(int first, int last, int seeds, int jobs,
                                                          unsigned seedOffset) const {
    std::vector<Job> queue;
    for (int level = first; level <= last; ++level) {
        for (int seed = 1; seed <= seeds; ++seed) {
            // Each level plays its own seeds, so neighbouring levels do not share one round's luck.
            const unsigned gameSeed = seedOffset + 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(seed);
            queue.push_back({{level, static_cast<unsigned>(seed), gameSeed}, {}});
        }
    }
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    const auto start = [&](Job& job) {
        char pattern[] = "vantrel-play-XXXXXX";
        const std::string where = (base / pattern).string();
        std::vector<char> name(where.begin(), where.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            job.run.error = "no folder for the run";
            return;
        }
        job.folder = name.data();
        const std::string autoplay = "crazy:" + std::to_string(job.run.level) + (plan_.empty() ? "" : ":" + plan_);
        std::vector<std::string> args = {game_,     "--headless",  "--seed",     std::to_string(job.run.gameSeed),
                                         "--data-dir", job.folder.string(), "--scene", "Scene_Game",
                                         "--autoplay", autoplay,    "--report",   (job.folder / "report.json").string(),
                                         "--log-level", "off"};
        if (!assets_.empty()) args.insert(args.end(), {"--assets", assets_});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, game_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            job.run.error = "the game did not start";
            std::filesystem::remove_all(job.folder, ec);
            return;
        }
        running[pid] = static_cast<std::size_t>(&job - queue.data());
    };
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) start(queue[next++]);
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Job& job = queue[it->second];
        running.erase(it);
        ReadReport(job.folder / "report.json", job.run);
        if (!job.run.played && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) job.run.error += " (the game failed)";
        std::filesystem::remove_all(job.folder, ec);
    }
    std::vector<Run> out;
    out.reserve(queue.size());
    for (const Job& job : queue) out.push_back(job.run);
    return out;
}
