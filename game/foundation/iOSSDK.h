#pragma once
// The iOS side of the native host: one entry per request, each forwarded by name to the engine's
// host bridge. Off iOS nothing calls these (the profile's wrappers check the platform first).
#include <string_view>

class iOSSDK {
public:
    iOSSDK() = delete;

    static void ActivateShowAdmobButton();
    static void ActivateHideAdmobButton();
    static void ActivateAdmobInterButton();
    static void ActivateRateButton();
    static void ActivateRateButtonNormal();
    static void ActivateShowVedioAdsButton();
    static void ActivateShowMoreAppButton();
    static void ActivateCheckAdsWhetherCacheReadyButton();
    static void ActivateOnShowDialoge(std::string_view info);
    static void ActivateBuyProduct(std::string_view itemID);
    // The purchase set-up of IOSIAPMgr.
    static void ActivateInitIAPManager();
    static void ActivateHandlePaymentQueue();
    static bool ActivateIsProductAvailable();
    static void ActivateRequstProductInfo(std::string_view productID);
};
