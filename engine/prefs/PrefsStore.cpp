#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8Text.h"
#include "engine/prefs/CommitCrashSwitch.h"

namespace vt {
namespace {

// Written into the file header ("VtPr") so that another program's database is never taken for ours.
constexpr int kApplicationId = 0x56745072;
constexpr int kSchemaVersion = 1;
// Another process of the game (a --dump-prefs run beside the game) may hold the lock for a moment.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;

// The key is a BLOB so that any bytes (an embedded NUL, invalid UTF-8) are one exact key compared
// byte for byte. The value column has no declared type, so an integer stays an integer and a float
// stays a real: its storage class is the entry's kind.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key BLOB PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'real'))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1450463346;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1450463346 && kSchemaVersion == 1, "keep kCreateSchema in step");

constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)";
constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAllSql = "DELETE FROM prefs";
constexpr const char* kListSql = "SELECT key, value FROM prefs ORDER BY key";

void appendEscaped(std::string& out, std::string_view key) {
    static constexpr char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Well-formed UTF-8 is written as it is; any other byte is escaped, so that the line is
            // valid text and says exactly which bytes the key holds.
            const std::size_t length = utf8text::sequenceLength(key.substr(i));
            if (length > 0) {
                out.append(key.substr(i, length));
                i += length - 1;
            } else {
                out += "\\x";
                out += hex[byte >> 4];
                out += hex[byte & 0xf];
            }
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

// A key as it appears in a log line: escaped, and cut when long (keys come from outside).
std::string printable(std::string_view key) {
    constexpr std::size_t kLongest = 80;
    std::string out;
    appendEscaped(out, key.substr(0, kLongest));
    if (key.size() > kLongest) out += "...";
    return out;
}

// SQLite's check report, which may run over many lines, as one short line for the log.
std::string oneLine(std::string text) {
    constexpr std::size_t kLongest = 200;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

int bindKey(sqlite3_stmt* statement, std::string_view key) {
    // A null pointer would bind NULL; the empty key is an empty blob.
    static constexpr char kEmpty[1] = {};
    return sqlite3_bind_blob64(statement, 1, key.empty() ? kEmpty : key.data(), key.size(), SQLITE_STATIC);
}

bool decodeValue(sqlite3_stmt* statement, int column, PrefsEntry& out) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            // Only this store writes the file, always from an int; a wider number can only come from
            // outside, and is held to the nearest int.
            const sqlite3_int64 stored = sqlite3_column_int64(statement, column);
            out.kind = PrefsKind::Int;
            out.intValue = static_cast<int>(std::clamp<sqlite3_int64>(
                stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return true;
        }
        case SQLITE_FLOAT:
            out.kind = PrefsKind::Float;
            out.floatValue = static_cast<float>(sqlite3_column_double(statement, column));
            return true;
        default:
            return false;
    }
}

// First column of the first row of a one-off query, as text ("" when there is no row).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        if (text) out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// The first column of every row, as text.
int queryLines(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    out = 0;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool taken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames an unusable store, and the -wal and -shm files that belong to it, to a free
// "<file>.damaged-<UTC time>[-<n>]" name beside it. The -wal holds the latest commits and must go
// with it: left in place, SQLite deletes it when the fresh, empty store is opened. Moved together,
// the kept store opens with its WAL. Answers the new name, or nothing (with `error`) when the store
// could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;

    constexpr int kMostTries = 1000;
    std::filesystem::path aside;
    for (int n = 1; n <= kMostTries && aside.empty(); ++n) {
        const std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!taken(candidate) && !taken(withSuffix(candidate, "-wal")) && !taken(withSuffix(candidate, "-shm"))) {
            aside = candidate;
        }
    }
    if (aside.empty()) {
        error = "no free name beside it";
        return {};
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto companion = withSuffix(file, suffix);
        if (!taken(companion)) continue;
        std::filesystem::rename(companion, withSuffix(aside, suffix), ec);
        if (ec) {
            error = "moved the store but not its " + companion.filename().string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

// A scratch folder holding a copy of a store and its WAL, removed with the object.
struct ReadableCopy {
    std::filesystem::path folder;
    std::filesystem::path file;
    ReadableCopy() = default;
    ReadableCopy(const ReadableCopy&) = delete;
    ReadableCopy& operator=(const ReadableCopy&) = delete;
    ~ReadableCopy() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    // False (with `error`) when no copy could be made.
    bool make(const std::filesystem::path& store, std::string& error) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "vantrel-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = std::string("cannot make a scratch folder to read it from: ") + std::strerror(errno);
            return false;
        }
        folder = pattern;
        file = folder / store.filename();
        std::filesystem::copy_file(store, file, ec);
        const std::filesystem::path wal = withSuffix(store, "-wal");
        if (!ec && taken(wal)) std::filesystem::copy_file(wal, withSuffix(file, "-wal"), ec);
        if (ec) error = "cannot copy it to read it: " + ec.message();
        return !ec;
    }
};

std::function<void(const std::string&)>& writeFailureListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

}  // namespace

void PrefsStore::setWriteFailureListener(std::function<void(const std::string& message)> listener) {
    writeFailureListener() = std::move(listener);
}

void PrefsStore::writeFailed(const std::string& message) {
    if (++failedWrites_ == 1) {
        Log::error(message + (persistent_ ? "; later changes that cannot be stored are counted, not logged" : ""));
        if (writeFailureListener()) writeFailureListener()(message);
    } else {
        Log::debug(message);
    }
}

bool PrefsStore::needsReadableCopy(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || access(file.c_str(), R_OK) != 0) return false;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return access(folder.c_str(), W_OK) != 0 || access(file.c_str(), W_OK) != 0;
}

bool PrefsStore::fileStillThere() {
    if (!persistent_) return true;
    struct stat st {};
    if (stat(file_.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_dev) == device_ &&
        static_cast<unsigned long long>(st.st_ino) == inode_) {
        return true;
    }
    writeFailed("Prefs: settings store " + Log::printable(file_.string()) +
                " was removed or replaced while the game ran (was its folder deleted?); changes can no longer be stored");
    return false;
}

PrefsStore::PrefsStore() {
    if (!openMemory()) Log::error("Prefs: could not open an in-memory settings store; nothing will be kept");
}

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)), openPath_(file_) {
    std::string reason;
    ReadableCopy copy;
    Opening opening = Opening::Ready;
    if (needsReadableCopy(file_)) {
        // Only ever read here: it opens as the read-only case below.
        if (copy.make(file_, reason)) {
            openPath_ = copy.file;
            opening = openFile(reason);
            openPath_ = file_;
            if (opening == Opening::Ready) {
                reason = "cannot write it: " + std::string(std::strerror(access(file_.c_str(), W_OK) == 0 ? EROFS : errno)) +
                         " (its folder cannot be written)";
                opening = Opening::ReadOnly;
            } else if (opening == Opening::Damaged) {
                // A damaged store in a place that cannot be written cannot be moved aside either.
                opening = Opening::Unavailable;
            }
        } else {
            opening = Opening::Unavailable;
        }
    } else {
        opening = openFile(reason);
    }
    if (opening == Opening::Damaged) {
        std::string moveError;
        const std::filesystem::path aside = moveAside(file_, moveError);
        if (aside.empty()) {
            Log::errorf("Prefs: settings store %s is unusable (%s) and could not be moved aside (%s); settings are "
                        "kept in memory only for this run",
                        file_.c_str(), reason.c_str(), moveError.c_str());
            openMemory();
            return;
        }
        Log::errorf("Prefs: settings store %s is unusable (%s); moved it aside to %s and began a fresh store",
                    file_.c_str(), reason.c_str(), aside.c_str());
        opening = openFile(reason);
    }
    if (opening == Opening::Ready) {
        persistent_ = true;
        struct stat st {};
        if (stat(file_.c_str(), &st) == 0) {
            device_ = static_cast<unsigned long long>(st.st_dev);
            inode_ = static_cast<unsigned long long>(st.st_ino);
        }
        if (badValues_ > 0) {
            Log::errorf("Prefs: settings store %s holds %zu value(s) that are not numbers; those keys read as missing",
                        file_.c_str(), badValues_);
        }
        return;
    }
    if (opening == Opening::ReadOnly) {
        if (copyIntoMemory()) {
            Log::errorf("Prefs: settings store %s is read but not kept up to date (%s); changes this run are kept in "
                        "memory only",
                        file_.c_str(), reason.c_str());
            return;
        }
        reason += "; nor could it be read into memory";
    }
    Log::errorf("Prefs: cannot open settings store %s (%s); it is left as it is, and settings are kept in memory "
                "only for this run",
                file_.c_str(), reason.c_str());
    openMemory();
}

bool PrefsStore::copyIntoMemory() {
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open_v2(":memory:", &memory, kOpenFlags, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDatabase();
    db_ = memory;
    persistent_ = false;
    sqlite3_int64 objects = 0;
    copied = copied && queryInt(db_, "SELECT count(*) FROM sqlite_schema", objects) == SQLITE_OK &&
             (objects > 0 || createSchema() == SQLITE_OK) && prepareStatements() == SQLITE_OK;
    if (!copied) closeDatabase();
    return copied;
}

PrefsStore::~PrefsStore() { closeDatabase(); }

bool PrefsStore::persistent() const { return persistent_; }

const std::filesystem::path& PrefsStore::file() const { return file_; }

PrefsStore::Opening PrefsStore::openFile(std::string& reason) {
    std::error_code ec;
    const auto status = std::filesystem::status(openPath_, ec);
    const bool existed = std::filesystem::exists(status);
    if (existed && !std::filesystem::is_regular_file(status)) {
        reason = "it is not a regular file";
        return Opening::Damaged;
    }
    // What a failure says about the file: a lock or a full disk is no fault of the file, and a file
    // that was not there has nothing to move aside.
    const auto reject = [&](std::string why) {
        reason = std::move(why);
        closeDatabase();
        return Opening::Damaged;
    };
    // Only what SQLite reports as damage is the file's fault; a lock, a full disk, a permission or an
    // I/O error leaves the file where it is for a later run.
    const auto fail = [&](int rc, const char* what) {
        reason = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        closeDatabase();
        switch (rc & 0xff) {
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return existed ? Opening::Damaged : Opening::Unavailable;
            default:
                return Opening::Unavailable;
        }
    };
    if (existed && access(openPath_.c_str(), R_OK) != 0) {
        reason = std::string("cannot read it: ") + std::strerror(errno);
        return Opening::Unavailable;
    }

    int rc = sqlite3_open_v2(openPath_.c_str(), &db_, kOpenFlags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open it");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing the last connection checkpoints the WAL into the file; a store found unusable must be
    // closed without that, so that it goes aside as it was found. Turned back on once it is accepted.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Nothing is written before the file is known to be ours and sound: a foreign or damaged file is
    // kept aside exactly as it was found. The first read of the header turns garbage away.
    //
    // A settings store is a few dozen pages, so the quick check (every page and record, without
    // matching indexes against their tables, of which there are none) is cheap: a whole open of a
    // full profile's store, check included, takes about half a millisecond.
    std::vector<std::string> problems;
    rc = queryLines(db_, "PRAGMA quick_check(100)", problems);
    if (rc != SQLITE_OK) return fail(rc, "cannot read it");
    if (problems != std::vector<std::string>{"ok"}) {
        // A row whose value is of no stored kind (put there by another program) spoils one key, not
        // the store: it reads as missing and the next set of that key replaces it.
        const bool onlyBadValues = std::all_of(problems.begin(), problems.end(), [](const std::string& line) {
            return line.starts_with("CHECK constraint failed in prefs") || line.starts_with("NULL value in prefs");
        });
        if (!onlyBadValues) return reject("integrity check failed: " + oneLine(problems.front()));
        badValues_ = problems.size();
    }
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 version = 0;
    sqlite3_int64 objects = 0;
    rc = queryInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK) return fail(rc, "cannot read its header");
    const bool empty = applicationId == 0 && version == 0 && objects == 0;
    if (!empty && applicationId != kApplicationId) {
        return reject("it is not a settings store of this game");
    }
    if (!empty && version != kSchemaVersion) {
        return reject("it has unknown store version " + std::to_string(version));
    }
    // A sound store that cannot be written still holds the player's profile: it is read, not replaced.
    const bool writable = !existed || access(openPath_.c_str(), W_OK) == 0;
    const int writeError = errno;
    if (!writable || sqlite3_db_readonly(db_, "main") == 1) {
        reason = std::string("cannot write it: ") + (writable ? "SQLite opened it read-only" : std::strerror(writeError));
        return Opening::ReadOnly;
    }

    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK || mode != "wal") {
        reason = rc != SQLITE_OK ? std::string("cannot put it in WAL journal mode: ") + sqlite3_errmsg(db_)
                                 : "cannot put it in WAL journal mode (it stays in \"" + mode + "\")";
        if (existed) return Opening::ReadOnly;
        closeDatabase();
        return Opening::Unavailable;
    }
    // WAL with NORMAL: each commit is in the WAL (the OS's cache of it) before it returns, which a
    // killed process cannot undo; only checkpoints wait for the disk. A power cut may drop the last
    // commits, never corrupt the file.
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set it up");
    if (empty) {
        rc = createSchema();
        if (rc != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "cannot create its table");
        }
    }

    rc = prepareStatements();
    if (rc != SQLITE_OK) return reject(std::string("its table is missing or malformed: ") + sqlite3_errmsg(db_));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opening::Ready;
}

bool PrefsStore::openMemory() {
    closeDatabase();
    persistent_ = false;
    if (sqlite3_open_v2(":memory:", &db_, kOpenFlags, nullptr) != SQLITE_OK || createSchema() != SQLITE_OK ||
        prepareStatements() != SQLITE_OK) {
        closeDatabase();
        return false;
    }
    return true;
}

int PrefsStore::createSchema() { return sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr); }

int PrefsStore::prepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, kSelectSql}, {&upsert_, kUpsertSql}, {&remove_, kRemoveSql},
        {&removeAll_, kRemoveAllSql}, {&list_, kListSql}};
    for (const auto& [statement, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void PrefsStore::closeDatabase() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &remove_, &removeAll_, &list_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // close_v2 never fails for a busy connection; the statements are finalised anyway.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string PrefsStore::where() const { return persistent_ ? file_.string() : std::string("the in-memory store"); }

bool PrefsStore::read(std::string_view key, PrefsEntry& out) const {
    if (!select_) return false;
    bindKey(select_, key);
    bool found = false;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        found = decodeValue(select_, 0, out);
        if (!found) {
            Log::errorf("Prefs: stored \"%s\" in %s is not a number; read as missing", printable(key).c_str(),
                        where().c_str());
        }
    } else if (rc != SQLITE_DONE) {
        Log::errorf("Prefs: could not read \"%s\" from %s: %s", printable(key).c_str(), where().c_str(),
                    sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    return found;
}

namespace {
unsigned long long commitCount = 0;
}  // namespace

unsigned long long PrefsStore::commitsSoFar() { return commitCount; }

bool PrefsStore::commit(sqlite3_stmt* statement, std::string_view key, const char* action) {
    if (!fileStillThere()) {
        sqlite3_reset(statement);
        return false;
    }
    if (persistent_) CommitCrashSwitch::beforeCommit();
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        ++commitCount;
        if (persistent_) CommitCrashSwitch::afterCommit();
        return true;
    }
    // A failed statement in autocommit mode rolls its transaction back: the old value stays.
    const std::string subject = key.data() ? " \"" + printable(key) + "\"" : std::string();
    writeFailed("Prefs: could not " + std::string(action) + subject + " in " + where() + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    return false;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    PrefsEntry entry;
    return read(key, entry) && entry.kind == PrefsKind::Int ? entry.intValue : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const {
    PrefsEntry entry;
    return read(key, entry) && entry.kind == PrefsKind::Float ? entry.floatValue : defaultValue;
}

bool PrefsStore::hasKey(std::string_view key) const {
    PrefsEntry entry;
    return read(key, entry);
}

bool PrefsStore::setInt(std::string_view key, int value) {
    if (!upsert_) return false;
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    return commit(upsert_, key, "store");
}

bool PrefsStore::setFloat(std::string_view key, float value) {
    if (!upsert_) return false;
    if (std::isnan(value)) {
        Log::errorf("Prefs: refused to store NaN under \"%s\"", printable(key).c_str());
        return false;
    }
    bindKey(upsert_, key);
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    return commit(upsert_, key, "store");
}

bool PrefsStore::setMany(std::span<const PrefsEntry> entries) {
    if (!upsert_) return false;
    for (const PrefsEntry& entry : entries) {
        if (entry.kind == PrefsKind::Float && std::isnan(entry.floatValue)) {
            Log::errorf("Prefs: refused to store NaN under \"%s\"; none of the %zu settings set together was stored",
                        printable(entry.key).c_str(), entries.size());
            return false;
        }
    }
    if (!fileStillThere()) return false;
    // IMMEDIATE takes the write lock at once, so the batch cannot fail half-way for another writer.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        writeFailed("Prefs: could not begin storing " + std::to_string(entries.size()) + " settings together in " + where() +
                    ": " + sqlite3_errmsg(db_));
        return false;
    }
    for (const PrefsEntry& entry : entries) {
        bindKey(upsert_, entry.key);
        if (entry.kind == PrefsKind::Int) {
            sqlite3_bind_int(upsert_, 2, entry.intValue);
        } else {
            sqlite3_bind_double(upsert_, 2, static_cast<double>(entry.floatValue));
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) {
            writeFailed("Prefs: could not store \"" + printable(entry.key) + "\" in " + where() + ": " + sqlite3_errmsg(db_) +
                        "; none of the " + std::to_string(entries.size()) + " settings set together was stored");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (persistent_) CommitCrashSwitch::beforeCommit();
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        writeFailed("Prefs: could not commit " + std::to_string(entries.size()) + " settings set together in " + where() +
                    ": " + sqlite3_errmsg(db_) + "; none was stored");
        // A COMMIT that fails for a busy reader leaves the transaction open; end it.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Counted like a single set: the browser copies the store out after every commit.
    ++commitCount;
    if (persistent_) CommitCrashSwitch::afterCommit();
    return true;
}

bool PrefsStore::deleteKey(std::string_view key) {
    if (!remove_) return false;
    bindKey(remove_, key);
    return commit(remove_, key, "delete");
}

bool PrefsStore::deleteAll() {
    if (!removeAll_) return false;
    return commit(removeAll_, {}, "delete every key");
}

std::vector<PrefsEntry> PrefsStore::entries() const {
    std::vector<PrefsEntry> out;
    if (!list_) return out;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        PrefsEntry entry;
        entry.textKey = sqlite3_column_type(list_, 0) == SQLITE_TEXT;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(list_, 0));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(list_, 0));
        if (bytes) entry.key.assign(bytes, size);
        if (decodeValue(list_, 1, entry)) out.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::errorf("Prefs: could not list %s: %s", where().c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(list_);
    return out;
}

bool PrefsStore::readFile(const std::filesystem::path& file, std::vector<PrefsEntry>& out, std::string& error) {
    out.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return true;
    if (!std::filesystem::is_regular_file(status)) {
        error = "settings store " + file.string() + " is not a regular file";
        return false;
    }
    if (access(file.c_str(), R_OK) != 0) {
        error = "cannot read settings store " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // In a place that cannot be written SQLite cannot read a WAL store: it is read from a copy.
    ReadableCopy copy;
    if (needsReadableCopy(file)) {
        std::string why;
        if (!copy.make(file, why)) {
            error = "cannot read settings store " + file.string() + ": " + why;
            return false;
        }
    }
    const std::filesystem::path source = copy.file.empty() ? file : copy.file;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    const auto failed = [&](const char* what) {
        error = std::string(what) + " settings store " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) return failed("cannot open");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_int64 applicationId = 0;
    rc = queryInt(db, "PRAGMA application_id", applicationId);
    if (rc != SQLITE_OK) return failed("cannot read");
    sqlite3_int64 objects = 0;
    if (applicationId == 0 && queryInt(db, "SELECT count(*) FROM sqlite_schema", objects) == SQLITE_OK && objects == 0) {
        sqlite3_close_v2(db);  // a store begun but never given its table
        return true;
    }
    if (applicationId != kApplicationId) {
        error = "settings store " + file.string() + " is not a settings store of this game";
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_stmt* list = nullptr;
    rc = sqlite3_prepare_v2(db, kListSql, -1, &list, nullptr);
    if (rc != SQLITE_OK) return failed("cannot read");
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        PrefsEntry entry;
        entry.textKey = sqlite3_column_type(list, 0) == SQLITE_TEXT;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(list, 0));
        if (bytes) entry.key.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(list, 0)));
        if (decodeValue(list, 1, entry)) out.push_back(std::move(entry));
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) {
        out.clear();
        return failed("cannot read");
    }
    sqlite3_close_v2(db);
    return true;
}

std::string PrefsStore::dumpText() const { return dumpText(entries()); }

namespace {
// Follows the key of a row the game does not read (see PrefsEntry::textKey) in the dump.
constexpr const char* kTextKeyMark = " [a text key: the game does not read this row]";
}  // namespace

std::string PrefsStore::dumpText(const std::vector<PrefsEntry>& entries) {
    std::string out;
    char number[64] = {};
    for (const PrefsEntry& entry : entries) {
        appendEscaped(out, entry.key);
        if (entry.textKey) out += kTextKeyMark;
        const bool isInt = entry.kind == PrefsKind::Int;
        out += isInt ? "\tint\t" : "\tfloat\t";
        const auto written = isInt ? std::to_chars(number, number + sizeof number, entry.intValue)
                                   : std::to_chars(number, number + sizeof number, entry.floatValue);
        out.append(number, written.ptr);
        out += '\n';
    }
    return out;
}

}  // namespace vt
