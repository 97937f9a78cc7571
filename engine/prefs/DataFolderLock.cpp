/*
 * Takes a non-blocking exclusive flock on a file in the data folder and keeps its descriptor open
 * as the lock. Only a lock held elsewhere refuses the caller; other failures log a warning and let
 * the game run, with held() then false.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace vt {

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool DataFolderLock::take(const std::filesystem::path& dataDir, std::string& why) {
    // An flock belongs to the open file, so a second open here would be refused by this object's
    // own earlier lock.
    release();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / kFileName;
    // O_CLOEXEC keeps a program the game starts from inheriting the descriptor and holding the
    // lock after the game ends.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder that cannot be written may still hold the lock file: a lock on it reads as well.
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Log::warningf("The data folder %s cannot hold its lock file (%s); a second copy of the game on it is not kept out",
                      Log::printable(dataDir.string()).c_str(), std::strerror(errno));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            why = "the data folder " + Log::printable(dataDir.string()) +
                  " is in use by another copy of the game; close that one first, or give another --data-dir";
            return false;
        }
        Log::warningf("Cannot lock the data folder %s (%s); a second copy of the game on it is not kept out",
                      Log::printable(dataDir.string()).c_str(), std::strerror(error));
        return true;
    }
    fd_ = fd;
    return true;
}

}  // namespace vt
