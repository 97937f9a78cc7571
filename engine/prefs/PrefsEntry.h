#pragma once
// One stored setting as the store lists it.
#include <string>

namespace vt {

enum class PrefsKind { Int, Float };

struct PrefsEntry {
    std::string key;
    PrefsKind kind = PrefsKind::Int;
    // Only the field of `kind` is meaningful.
    int intValue = 0;
    float floatValue = 0.0f;
    // The row's key is stored as text, not as the bytes the game writes and looks keys up by (another
    // program put it there): the game never reads such a row, even beside a row of the same key.
    bool textKey = false;
};

}  // namespace vt
