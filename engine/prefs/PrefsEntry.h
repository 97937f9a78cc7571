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
};

}  // namespace vt
