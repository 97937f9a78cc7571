#pragma once
// The key/value settings store: integers and floats by key, kept in an SQLite file.
//
// Every set is its own committed transaction before it returns, so whatever a caller has been told
// is stored survives the process being killed the moment after. The file is in WAL mode with
// synchronous=NORMAL: a killed process loses nothing that was set; a power cut or an OS crash keeps
// the file intact but may lose the settings written in the last moments before it (the OS had not
// yet written them out).
//
// Keys are arbitrary bytes (order ids from the store become keys): they are only ever bound as
// statement parameters, never spliced into SQL, and compared byte for byte; the empty key is a key.
//
// Each key holds one kind of value, the kind of its last set. A typed getter treats a value of the
// other kind as missing and answers its default (a volume read as an int would otherwise come back
// as 0, a count read as a float would look like a setting it never was); `hasKey` still reports the
// key, and a set of the other kind replaces the value and its kind.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class PrefsStore {
public:
    // A store in memory only: usable, but nothing outlives the object.
    PrefsStore();
    // The store kept in `file`, created when missing. Only a file that SQLite finds damaged, or that is
    // no settings store of ours (garbage, truncated, not a database, another program's database, a
    // folder), is logged as an error, renamed aside next to itself as "<name>.damaged-<UTC time>[-<n>]"
    // together with its -wal and -shm companions, and a fresh store begun. A sound store that cannot
    // be written is read into memory (the profile stays as it was; changes last for this run) with
    // an error saying why; one that cannot be read at all is left in place and the store lives in
    // memory, with the reason logged. The same happens when no file store can be had (the folder is
    // missing, the store is locked by another process). A row holding a value of no stored kind
    // reads as a missing key (logged) and the rest of the store is kept.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // False for an in-memory store, including the fallback of a file store that could not be opened.
    bool persistent() const;
    // The file asked for (empty for an in-memory store).
    const std::filesystem::path& file() const;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool hasKey(std::string_view key) const;
    // The entry under `key` with its kind; false when there is none.
    bool find(std::string_view key, PrefsEntry& out) const { return read(key, out); }

    // Each returns whether the change was committed. A failed change (disk full, I/O error, a NaN
    // float, which has no stored form) is logged as an error and leaves the stored value as it was,
    // so reads keep answering what is really kept.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Sets every entry (each with its own kind) in one transaction: either all of them are committed
    // or none is, whatever happens meanwhile (a kill, a full disk, a NaN float among them). Answers
    // whether they were committed; a failure is logged and leaves every stored value as it was. A key
    // named twice keeps its last entry.
    bool setMany(std::span<const PrefsEntry> entries);

    // Every entry of the store in `file`, read without creating, changing or moving anything; none when
    // there is no file. False (with `error`) when the file cannot be read as a store of ours.
    static bool readFile(const std::filesystem::path& file, std::vector<PrefsEntry>& out, std::string& error);

    // Changes that could not be stored (a full disk, an I/O error, the store's file removed while the
    // game ran). The first is logged as an error and told to the listener; the rest are counted.
    std::size_t failedWrites() const { return failedWrites_; }
    // Told the first failed write of each store, once (the game shows it to the player).
    static void setWriteFailureListener(std::function<void(const std::string& message)> listener);

    // Changes committed by every store of this process so far; a platform that must copy the files
    // out to lasting storage (the browser) compares it to know when to.
    static unsigned long long commitsSoFar();

    // Every entry, sorted by key (byte order).
    std::vector<PrefsEntry> entries() const;
    // The entries as text, one "key<TAB>int|float<TAB>value<LF>" line each, sorted by key. Floats are
    // written in their shortest form that reads back to the same float ("0.5", "1", "inf"). Bytes of
    // a key that would break the line format are escaped: "\\" for a backslash, "\t", "\n", "\r",
    // and "\xNN" for other control bytes and for every byte that is not part of well-formed UTF-8;
    // well-formed UTF-8 is written as it is. A row keyed by text (put there by another program) is
    // one the game never reads: its key is followed by " [a text key: the game does not read this row]",
    // so that of two rows that look alike the dump says which one the game reads.
    std::string dumpText() const;
    static std::string dumpText(const std::vector<PrefsEntry>& entries);

private:
    enum class Opening { Ready, Damaged, Unavailable, ReadOnly };

    Opening openFile(std::string& reason);
    bool openMemory();
    // Replaces the open file connection by an in-memory copy of its store.
    bool copyIntoMemory();
    int createSchema();
    int prepareStatements();
    void closeDatabase();
    // Looks `key` up: true when present, with its kind and value in `out` (its key left alone).
    bool read(std::string_view key, PrefsEntry& out) const;
    // Steps a bound change statement to its end and resets it; logs a failure (naming `key` unless it
    // is a null view).
    bool commit(sqlite3_stmt* statement, std::string_view key, const char* action);
    // False (a failed write) when the store's file is no longer where it was opened: a commit would
    // go to a file nobody can read again.
    bool fileStillThere();
    void writeFailed(const std::string& message);
    std::string where() const;
    // The store on file in a place the game cannot write (a read-only mount, a folder of another
    // user): SQLite cannot make the files a WAL store is read with there, so the store and its WAL
    // are read from a copy in a scratch folder, which is removed once the store is in memory.
    static bool needsReadableCopy(const std::filesystem::path& file);

    std::filesystem::path file_;
    // What SQLite opens: `file_`, or the scratch copy of it.
    std::filesystem::path openPath_;
    bool persistent_ = false;
    std::size_t failedWrites_ = 0;
    // The file's identity when opened, to notice it removed or replaced.
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    // Rows found holding a value of no stored kind.
    std::size_t badValues_ = 0;
    sqlite3* db_ = nullptr;
    // Prepared once at open and reused for every call.
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

}  // namespace vt
