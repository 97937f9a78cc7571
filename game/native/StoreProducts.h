#pragma once
// The store's eleven products: every id is the prefix followed by a suffix.
#include <array>
#include <string_view>

namespace StoreProducts {

inline constexpr std::string_view kPrefix = "zelkor_tobbinax_";

inline constexpr std::array<std::string_view, 11> kIds = {
    "zelkor_tobbinax_ticketsitem_0", "zelkor_tobbinax_ticketsitem_1", "zelkor_tobbinax_ticketsitem_2",
    "zelkor_tobbinax_ticketsitem_3", "zelkor_tobbinax_ticketsitem_4", "zelkor_tobbinax_ballpackage_0",
    "zelkor_tobbinax_ballpackage_1", "zelkor_tobbinax_scene_0",       "zelkor_tobbinax_scene_1",
    "zelkor_tobbinax_removeads",     "zelkor_tobbinax_lottery",
};

inline constexpr bool isProduct(std::string_view id) {
    for (const std::string_view p : kIds) {
        if (p == id) return true;
    }
    return false;
}

}  // namespace StoreProducts
