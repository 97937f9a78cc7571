#pragma once
// Keeps a data folder to one running game. Two copies on one folder would each write their own
// totals over the other's; the second is refused instead.
//
//     DataFolderLock lock;
//     if (!lock.take(dataDir, why)) { print why; exit; }   // held until `lock` dies
//
// The lock is an flock on "vantrel.lock" in the folder: held for the life of the open file, and let go
// by the system when the process ends in any way (a kill, a crash), so a dead game never leaves its
// folder locked. A folder that cannot hold the lock file (read-only, missing and not creatable) is not
// refused: the store opens read-only or in memory there, and nothing can be lost by a second copy.
#include <filesystem>
#include <string>

namespace vt {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "vantrel.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False (with `why`, one line) only when another process holds the folder.
    bool take(const std::filesystem::path& dataDir, std::string& why);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace vt
