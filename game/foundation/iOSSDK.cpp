#include "game/foundation/iOSSDK.h"

#include "engine/host/NativeHost.h"

using vt::NativeHost;

void iOSSDK::ActivateShowAdmobButton() { NativeHost::current().callIOS("ActivateShowAdmobButton"); }
void iOSSDK::ActivateHideAdmobButton() { NativeHost::current().callIOS("ActivateHideAdmobButton"); }
void iOSSDK::ActivateAdmobInterButton() { NativeHost::current().callIOS("ActivateAdmobInterButton"); }
void iOSSDK::ActivateRateButton() { NativeHost::current().callIOS("ActivateRateButton"); }
void iOSSDK::ActivateRateButtonNormal() { NativeHost::current().callIOS("ActivateRateButtonNormal"); }
void iOSSDK::ActivateShowVedioAdsButton() { NativeHost::current().callIOS("ActivateShowVedioAdsButton"); }
void iOSSDK::ActivateShowMoreAppButton() { NativeHost::current().callIOS("ActivateShowMoreAppButton"); }
void iOSSDK::ActivateCheckAdsWhetherCacheReadyButton() {
    NativeHost::current().callIOS("ActivateCheckAdsWhetherCacheReadyButton");
}
void iOSSDK::ActivateOnShowDialoge(std::string_view info) { NativeHost::current().callIOS("ActivateOnShowDialoge", info); }
void iOSSDK::ActivateBuyProduct(std::string_view itemID) { NativeHost::current().callIOS("ActivateBuyProduct", itemID); }
void iOSSDK::ActivateInitIAPManager() { NativeHost::current().callIOS("ActivateInitIAPManager"); }
void iOSSDK::ActivateHandlePaymentQueue() { NativeHost::current().callIOS("ActivateHandlePaymentQueue"); }
bool iOSSDK::ActivateIsProductAvailable() { return NativeHost::current().askIOS("ActivateIsProductAvailable"); }
void iOSSDK::ActivateRequstProductInfo(std::string_view productID) {
    NativeHost::current().callIOS("ActivateRequstProductInfo", productID);
}
