// Feeds arbitrary bytes to the table reader as each of the three game tables: the parse, the binding
// of columns to setters and the pid index. Any crash, hang, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "game/data/CrazyModeDataManager.h"
#include "game/data/HelixModeDataManager.h"
#include "game/data/LanguageInfoDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CrazyModeDataManager crazy;
    crazy.InitHashDataFromBytes(bytes);
    LanguageInfoDataManager info;
    info.InitHashDataFromBytes(bytes);
    HelixModeDataManager helix;
    if (helix.InitHashDataFromBytes(bytes)) {
        // Every indexed row can be looked up.
        for (const auto& row : helix.GetBeanList()) {
            if (helix.GetItemByKeyForeach(row.GetPid()) == nullptr) __builtin_trap();
        }
    }
    vt::Log::clearErrors();
    return 0;
}
