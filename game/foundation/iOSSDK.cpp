/*
 * Passes each request to the native host under its own name, and only when the running platform is
 * iPhone. Every entry repeats the same platform test, so callers on other platforms need no check
 * of their own. Requests with text hand it on unchanged and report nothing back; the one question
 * returns a bool.
 */
#include "game/foundation/iOSSDK.h"

#include "engine/core/Application.h"
#include "engine/host/NativeHost.h"

using vt::NativeHost;

namespace {

// Off iOS every entry does nothing and every question answers no, whoever calls it.
bool onIOS() { return vt::Application::platform() == vt::RuntimePlatform::IPhone; }

}  // namespace

// The quoted name is what the host receives, so it must stay in step with the native side, unusual
// spellings in the entries below included.
void iOSSDK::ActivateShowAdmobButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateShowAdmobButton");
}
void iOSSDK::ActivateHideAdmobButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateHideAdmobButton");
}
void iOSSDK::ActivateAdmobInterButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateAdmobInterButton");
}
void iOSSDK::ActivateRateButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateRateButton");
}
void iOSSDK::ActivateRateButtonNormal() {
    if (onIOS()) NativeHost::current().callIOS("ActivateRateButtonNormal");
}
void iOSSDK::ActivateShowVedioAdsButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateShowVedioAdsButton");
}
void iOSSDK::ActivateShowMoreAppButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateShowMoreAppButton");
}
void iOSSDK::ActivateCheckAdsWhetherCacheReadyButton() {
    if (onIOS()) NativeHost::current().callIOS("ActivateCheckAdsWhetherCacheReadyButton");
}
void iOSSDK::ActivateOnShowDialoge(std::string_view info) {
    if (onIOS()) NativeHost::current().callIOS("ActivateOnShowDialoge", info);
}
void iOSSDK::ActivateBuyProduct(std::string_view itemID) {
    if (onIOS()) NativeHost::current().callIOS("ActivateBuyProduct", itemID);
}
void iOSSDK::ActivateInitIAPManager() {
    if (onIOS()) NativeHost::current().callIOS("ActivateInitIAPManager");
}
void iOSSDK::ActivateHandlePaymentQueue() {
    if (onIOS()) NativeHost::current().callIOS("ActivateHandlePaymentQueue");
}
// The platform test comes first in the &&, so off iOS the host is not asked and the result is
// false.
bool iOSSDK::ActivateIsProductAvailable() {
    return onIOS() && NativeHost::current().askIOS("ActivateIsProductAvailable");
}
void iOSSDK::ActivateRequstProductInfo(std::string_view productID) {
    if (onIOS()) NativeHost::current().callIOS("ActivateRequstProductInfo", productID);
}
