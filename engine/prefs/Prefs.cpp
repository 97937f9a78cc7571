/*
 * Holds the single PrefsStore behind the static calls and swaps it on open, openCopy and close.
 * The getters and setters go through store(), which makes an in-memory store when the slot is
 * empty, so no call needs a prior open.
 */
#include "engine/prefs/Prefs.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace vt {
namespace {

std::unique_ptr<PrefsStore>& current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

bool Prefs::open(const std::filesystem::path& dataDir) {
    // The old store closes before the new one opens, so reopening the same folder never has two
    // connections from here. If the folder cannot be made, the slot stays empty and store() fills
    // it on next use.
    current().reset();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::errorf("Prefs: cannot create the data folder %s (%s); settings are kept in memory only for this run",
                    dataDir.c_str(), ec.message().c_str());
        return false;
    }
    current() = std::make_unique<PrefsStore>(dataDir / kFileName);
    // The constructor falls back to memory by itself, so a store exists even when this is false.
    return current()->persistent();
}

bool Prefs::openCopy(const std::filesystem::path& dataDir) {
    current().reset();
    std::vector<PrefsEntry> entries;
    std::string error;
    const bool read = PrefsStore::readFile(dataDir / kFileName, entries, error);
    if (!read) Log::errorf("Prefs: %s; the copy of the profile starts empty", error.c_str());
    current() = std::make_unique<PrefsStore>();
    if (read && !entries.empty()) current()->setMany(entries);
    // A missing file counts as read: the answer is true and the copy is empty.
    return read;
}

void Prefs::close() { current().reset(); }

// Reads the file directly and leaves the store in use alone; on failure `text` is empty.
bool Prefs::dumpStored(const std::filesystem::path& dataDir, std::string& text, std::string& error) {
    text.clear();
    std::vector<PrefsEntry> entries;
    if (!PrefsStore::readFile(dataDir / kFileName, entries, error)) return false;
    text = PrefsStore::dumpText(entries);
    return true;
}

// The reference is good only until the next open, openCopy or close, which destroy the store.
PrefsStore& Prefs::store() {
    auto& store = current();
    if (!store) store = std::make_unique<PrefsStore>();
    return *store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
bool Prefs::SetInt(std::string_view key, int value) { return store().setInt(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
bool Prefs::SetFloat(std::string_view key, float value) { return store().setFloat(key, value); }
bool Prefs::SetMany(std::span<const PrefsEntry> entries) { return store().setMany(entries); }
bool Prefs::HasKey(std::string_view key) { return store().hasKey(key); }
bool Prefs::Find(std::string_view key, PrefsEntry& out) { return store().find(key, out); }
void Prefs::DeleteKey(std::string_view key) { store().deleteKey(key); }
void Prefs::DeleteAll() { store().deleteAll(); }
std::vector<PrefsEntry> Prefs::entries() { return store().entries(); }
std::string Prefs::dumpText() { return store().dumpText(); }

}  // namespace vt
