#pragma once
// The game's settings, reachable from anywhere: a static face over one PrefsStore. Until `open` is
// called (and again after `close`) it works on an in-memory store, so tests and tools that never
// open a data folder still run; nothing they set is kept.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsEntry.h"
#include "engine/prefs/PrefsStore.h"

namespace vt {

class Prefs {
public:
    // The store's file name inside the data folder.
    static constexpr const char* kFileName = "prefs.db";

    // Opens (creating the folder and the file when missing) the store in `dataDir`, closing the one
    // in use. True when settings are kept on file; false when they fall back to memory (logged).
    static bool open(const std::filesystem::path& dataDir);
    // The text `dumpText` gives for the store in `dataDir`, read without creating, changing or moving
    // anything: "" when there is no store. False (with `error`) when there is one that cannot be read.
    static bool dumpStored(const std::filesystem::path& dataDir, std::string& text, std::string& error);
    // Works on an in-memory copy of the store in `dataDir` (empty when there is none): what is set
    // afterwards lasts for this process only, and the file is read, never changed, created or moved.
    // False (logged) when a store there could not be read; the copy then starts empty.
    static bool openCopy(const std::filesystem::path& dataDir);
    // Closes the file store; later calls work on a fresh in-memory store.
    static void close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    // Each set answers whether it was stored (a failure is logged; the stored value stays).
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    // Several settings in one transaction: all of them are stored, or none (PrefsStore::setMany).
    static bool SetMany(std::span<const PrefsEntry> entries);
    static bool HasKey(std::string_view key);
    // The entry under `key`, with its kind (its key left alone); false when there is none.
    static bool Find(std::string_view key, PrefsEntry& out);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Every entry sorted by key, and the same as "key<TAB>int|float<TAB>value" lines (the text
    // --dump-prefs prints and the replay checksum hashes).
    static std::vector<PrefsEntry> entries();
    static std::string dumpText();

    // The store in use (an in-memory one when none was opened).
    static PrefsStore& store();
};

}  // namespace vt
