#pragma once
// One purchase the store reported as owned, for the restore pass.
#include <string>

struct PurchaseDataItem {
    std::string orderID;
    std::string itemID;
};
