#pragma once
// One price the store reported: a product id and its price as display text.
#include <string>

struct ShopItemData {
    std::string itemID;
    std::string itemPrice;
};
