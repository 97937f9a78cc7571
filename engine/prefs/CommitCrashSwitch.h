#pragma once
// A testing aid that ends the process at a chosen commit of the settings store, exactly as a kill
// would: no clean-up, no report, no flush of anything, the store left as SQLite has it at that
// instant. Off unless the environment asks for it:
//
//   VANTREL_CRASH_BEFORE_COMMIT=N   ends the process just before its Nth store transaction commits
//   VANTREL_CRASH_AFTER_COMMIT=N    ends it right after its Nth store transaction has committed
//
// Transactions are counted from 1 over the whole process, on every file store (an in-memory store,
// which a kill loses anyway, is not counted). `scripts/crash-sweep` runs a bot once per point to
// show that no grant is lost or paid twice whichever gap a kill falls in.
#include <cstdint>

namespace vt {

class CommitCrashSwitch {
public:
    CommitCrashSwitch() = delete;

    // Called by the store around each transaction of a file store.
    static void beforeCommit();
    static void afterCommit();
    // File-store transactions committed so far in this process.
    static std::uint64_t committed();
    // Reads the environment again (tests change it); counts start from 0.
    static void reload();
};

}  // namespace vt
