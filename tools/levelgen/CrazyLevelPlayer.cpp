/*
 * Plays levels by starting the game headless once per level and seed, several processes at a time,
 * and turns each game's report into a result. Play queues the runs, starts them in temporary
 * folders of their own, polls for ended children and hands a report to ReadReport only after exit
 * code 0. The signal handler and the polling loop share one flag: once it is set, no further game
 * starts and those running are told to end. GameLevels stands apart from this and reads the level
 * targets out of the game's own compiled table.
 */
#include "tools/levelgen/CrazyLevelPlayer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "game/data/CrazyModeDataManager.h"

extern char** environ;

namespace {

// Of a type that a signal handler may write. Nothing here sets it back to 0, so after an interrupt
// a later Play starts no game either.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The first line the run's game wrote on stderr that says something (its cause comes first: a bad
// argument, a sanitizer's report), as ": LINE" cut to a line's length, or nothing.
std::string FirstWords(const std::filesystem::path& folder) {
    // A missing file simply yields no lines, and so the empty answer.
    std::ifstream in(folder / "stderr.txt", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skips lines without a letter, such as the row of equals signs that opens a sanitizer's
        // report.
        if (std::none_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c); })) continue;
        constexpr std::size_t kLongest = 200;
        return ": " + (line.size() > kLongest ? line.substr(0, kLongest) + "..." : line);
    }
    return {};
}

// One queued run with what is needed while its game is alive; only the run part is handed back to
// the caller.
struct Job {
    CrazyLevelPlayer::Run run;
    std::filesystem::path folder;
    std::chrono::steady_clock::time_point started{};
    bool stopped = false;  // ran past the limit
};

// What the run's report says about the round of `run.level`. A report of another shape (another
// version of the game, a damaged file) gives no result rather than a wrong one.
void ReadReport(const std::filesystem::path& report, CrazyLevelPlayer::Run& run, bool helix) {
    std::ifstream in(report, std::ios::binary);
    if (!in) {
        run.error = "no report";
        return;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rounds") || !doc["rounds"].is_array()) {
        run.error = "an unreadable report";
        return;
    }
    // Looks a key up without assuming it is there; the pointer leads into the parsed document and
    // lives as long as that does.
    const auto field = [](const nlohmann::json& round, const char* name) -> const nlohmann::json* {
        const auto it = round.find(name);
        return it == round.end() ? nullptr : &*it;
    };
    for (const auto& round : doc["rounds"]) {
        if (!round.is_object()) continue;
        const nlohmann::json* mode = field(round, "mode");
        const nlohmann::json* level = field(round, "level");
        // The helix report counts levels from 1, the crazy one from 0: run.level 4 matches "level"
        // 5 in helix and 4 in crazy. The null and type tests must stay ahead of the comparisons.
        if (!mode || !mode->is_string() || *mode != (helix ? "helix" : "crazy") || !level || !level->is_number_integer() ||
            *level != run.level + (helix ? 1 : 0)) {
            continue;
        }
        const nlohmann::json* passed = field(round, "passed");
        const nlohmann::json* score = field(round, "score");
        if (!passed || !passed->is_boolean() || !score || !score->is_number_integer()) {
            run.error = "the level's round in the report has no result";
            return;
        }
        // Unlike passed and score, these extras are optional: one that is absent or not an integer
        // counts as 0.
        const auto whole = [&](const char* name) {
            const nlohmann::json* v = field(round, name);
            return v && v->is_number_integer() ? v->get<int>() : 0;
        };
        // Set only here, so a run counts as played only with a complete result; the first matching
        // round decides.
        run.played = true;
        run.passed = passed->get<bool>();
        run.score = score->get<int>();
        run.multiplier = whole("bonus");
        run.extraBalls = whole("extra_balls");
        run.floors = whole("floors_broken");
        return;
    }
    run.error = "no round of the level in the report";
}

}  // namespace

// Gives one result per level and seed, ordered by level and then seed, whatever order the games
// end in. A run that fails keeps its place and carries its reason in error.
std::vector<CrazyLevelPlayer::Run> CrazyLevelPlayer::Play(int first, int last, int seeds, int jobs,
                                                          unsigned seedOffset) const {
    std::vector<Job> queue;
    for (int level = first; level <= last; ++level) {
        for (int seed = 1; seed <= seeds; ++seed) {
            // Each level plays its own seeds, so neighbouring levels do not share one round's luck.
            const unsigned gameSeed =
                seedOffset + (sharedSeeds_ ? 0u : 1000u * static_cast<unsigned>(level)) + static_cast<unsigned>(seed);
            // With offset 0, level 3 and seed 2 give game seed 3002, or just 2 when seeds are
            // shared. Levels keep apart only up to 1000 seeds: seed 1001 of level 3 would equal
            // seed 1 of level 4.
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
        // mkdtemp writes the folder's final name over the X's, so it needs a writable, terminated
        // buffer.
        std::vector<char> name(where.begin(), where.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            job.run.error = "no folder for the run";
            return;
        }
        job.folder = name.data();
        // Level 4 becomes "helix:5" or "crazy:4"; a plan, when set, follows after another colon.
        const std::string autoplay = (helix_ ? "helix:" + std::to_string(job.run.level + 1)
                                             : "crazy:" + std::to_string(job.run.level)) +
                                     (plan_.empty() ? "" : ":" + plan_);
        std::vector<std::string> args = {game_,     "--headless",  "--seed",     std::to_string(job.run.gameSeed),
                                         "--data-dir", job.folder.string(), "--scene", helix_ ? "Scene_Helix" : "Scene_Game",
                                         "--autoplay", autoplay,    "--report",   (job.folder / "report.json").string(),
                                         "--log-level", "off"};
        if (!assets_.empty()) args.insert(args.end(), {"--assets", assets_});
        // These pointers lead into the strings of args, so args must not grow or change from here
        // until the spawn.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // What the game says on stderr is kept in the run's folder, to tell why a run failed.
        const std::string errors = (job.folder / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, 0 for success, and takes the path as given
        // without searching PATH.
        const int failed = posix_spawn(&pid, game_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            job.run.error = "the game did not start";
            std::filesystem::remove_all(job.folder, ec);
            return;
        }
        job.started = std::chrono::steady_clock::now();
        // The index comes from the job's address inside the queue, which is why the queue is
        // complete before the first start.
        running[pid] = static_cast<std::size_t>(&job - queue.data());
    };
    const InterruptCatcher catcher;
    bool stopping = false;
    // An interrupt ends the starting of games, but the loop goes on until those already running
    // have been collected.
    while ((next < queue.size() && !interrupted) || !running.empty()) {
        // A game that fails to start takes no slot, so the next one is tried at once; a jobs value
        // below 1 counts as 1.
        while (!interrupted && next < queue.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            start(queue[next++]);
        }
        // Passes the interrupt on as one SIGTERM per running game, not one on every turn of the
        // loop.
        if (interrupted && !stopping) {
            stopping = true;
            for (const auto& [pid, index] : running) kill(pid, SIGTERM);
        }
        if (running.empty()) continue;
        // Looked for every two milliseconds rather than waited for, so an interrupt that comes just
        // before the wait is still seen at once.
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            const auto now = std::chrono::steady_clock::now();
            for (const auto& [pid, index] : running) {
                Job& job = queue[index];
                // The time limit still holds after an interrupt, so a game that ignores SIGTERM is
                // killed in the end. The job stays in running until waitpid reports it.
                if (!job.stopped && std::chrono::duration<double>(now - job.started).count() > runLimitSeconds_) {
                    job.stopped = true;
                    kill(pid, SIGKILL);
                }
            }
            usleep(2000);
            continue;
        }
        if (done < 0) break;  // no child left to wait for: nothing more will end
        const auto it = running.find(done);
        // Waiting on -1 collects any child of this process, so one that Play did not start is
        // passed over.
        if (it == running.end()) continue;
        Job& job = queue[it->second];
        running.erase(it);
        // A report is only believed from a game that ended well: one that stopped with an error (a
        // stuck bot, a failed write) or was killed may have left a round it did not finish properly.
        if (job.stopped) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", runLimitSeconds_);
            job.run.error = std::string("the game ran longer than ") + limit + " s and was stopped" + FirstWords(job.folder);
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ReadReport(job.folder / "report.json", job.run, helix_);
        } else if (WIFEXITED(status)) {
            job.run.error = "the game exited with code " + std::to_string(WEXITSTATUS(status)) + FirstWords(job.folder);
        } else {
            job.run.error = "the game was killed by signal " + std::to_string(WTERMSIG(status)) + FirstWords(job.folder);
        }
        // Must come after the report and the stderr text have been read, since both lie in this
        // folder.
        std::filesystem::remove_all(job.folder, ec);
    }
    // Has entries only when the loop broke off because waitpid failed.
    for (auto& [pid, index] : running) {
        queue[index].run.error = "lost track of the game";
        std::filesystem::remove_all(queue[index].folder, ec);
    }
    // Everything before next was handed to start and already has a result or an error of its own.
    for (std::size_t i = next; i < queue.size(); ++i) queue[i].run.error = "not played (interrupted)";
    std::vector<Run> out;
    out.reserve(queue.size());
    for (const Job& job : queue) out.push_back(job.run);
    return out;
}

// Returns an empty string when the game can be run. The file test is needed beside access, because
// a directory can carry the execute permission too.
std::string CrazyLevelPlayer::GameError(const std::string& game) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(game, ec) || access(game.c_str(), X_OK) != 0) {
        return game + " is not the game's executable";
    }
    return {};
}

bool CrazyLevelPlayer::Interrupted() { return interrupted != 0; }

// The flags stay zero, so without SA_RESTART a signal cuts the short sleep in Play short and the
// flag is seen promptly.
CrazyLevelPlayer::InterruptCatcher::InterruptCatcher() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
}

// Puts back the handlers found at construction, so nested catchers must end in reverse order.
CrazyLevelPlayer::InterruptCatcher::~InterruptCatcher() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

bool CrazyLevelPlayer::GameLevels(const std::string& assets, std::vector<CrazyTargets>& levels, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(assets) / "package_data_prototype" / "P_CrazyMode";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": the game's crazy table cannot be read";
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CrazyModeDataManager table;
    // The error list is shared, so it is emptied first to count only this table's errors, and
    // again afterwards to leave none behind.
    vt::Log::clearErrors();
    const bool loaded = table.InitHashDataFromBytes(bytes);
    const bool clean = vt::Log::errors().empty();
    vt::Log::clearErrors();
    if (!loaded || !clean || table.Count() == 0) {
        error = file.string() + ": the game's crazy table is damaged or empty";
        return false;
    }
    std::vector<CrazyTargets> read;
    // Keys must run from 0 without a gap; if key 4 is missing, the message names level 5.
    for (int level = 0; level < static_cast<int>(table.Count()); ++level) {
        const P_CrazyModeData* row = table.GetItemByKeyForeach(level);
        if (!row) {
            error = file.string() + ": the game's crazy table has no level " + std::to_string(level + 1);
            return false;
        }
        read.push_back({row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(), row->GetTargetTickets(),
                        row->GetTargetExtraBall()});
    }
    // Handed over only once every row is read, so a failure leaves the caller's levels untouched.
    levels = std::move(read);
    return true;
}
