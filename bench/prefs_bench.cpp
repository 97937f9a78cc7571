// The settings store's cost of a set, against a bare SQLite insert of the same row into the same kind
// of table on the same kind of file, with the same journal and synchronous settings. Budget: a set
// costs at most twice the bare insert.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// About the number of keys a player's profile holds (one per lock, finish flag and gift).
constexpr int kKeyCount = 1000;

std::vector<std::string> profileKeys() {
    std::vector<std::string> keys;
    keys.reserve(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("Vantrel_crazyModeLevelLock" + std::to_string(i));
    return keys;
}

std::filesystem::path makeBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-prefs-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void removeBenchDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_PrefsSet(benchmark::State& state) {
    const auto dir = makeBenchDir();
    if (!vt::Prefs::open(dir)) {
        state.SkipWithError("no settings store on file");
        return;
    }
    const auto keys = profileKeys();
    int value = 0;
    for (auto _ : state) {
        vt::Prefs::SetInt(keys[static_cast<std::size_t>(value % kKeyCount)], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
    vt::Prefs::close();
    removeBenchDir(dir);
}
BENCHMARK(BM_PrefsSet);

void BM_SqliteInsertBaseline(benchmark::State& state) {
    const auto dir = makeBenchDir();
    const auto file = dir / "baseline.db";
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    const bool ready =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL,"
                     " value NOT NULL CHECK (typeof(value) IN ('integer', 'real'))) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insert, nullptr) == SQLITE_OK;
    if (!ready) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        const auto keys = profileKeys();
        int value = 0;
        for (auto _ : state) {
            const std::string& key = keys[static_cast<std::size_t>(value % kKeyCount)];
            sqlite3_bind_blob64(insert, 1, key.data(), key.size(), SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, value);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
            ++value;
        }
        state.SetItemsProcessed(state.iterations());
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    removeBenchDir(dir);
}
BENCHMARK(BM_SqliteInsertBaseline);

// Opening a full profile's store at boot: header checks, the quick check, WAL set-up and the
// prepared statements.
void BM_PrefsOpen(benchmark::State& state) {
    const auto dir = makeBenchDir();
    const auto file = dir / "prefs.db";
    {
        vt::PrefsStore store(file);
        for (const auto& key : profileKeys()) store.setInt(key, 1);
    }
    for (auto _ : state) {
        const vt::PrefsStore store(file);
        benchmark::DoNotOptimize(store.persistent());
    }
    removeBenchDir(dir);
}
BENCHMARK(BM_PrefsOpen);

}  // namespace
