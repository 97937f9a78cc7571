/*
 * Runs the iOS purchase set-up and takes the iOS host's messages. On an iPhone, Awake initialises
 * the purchase manager, then Start launches a coroutine that handles the payment queue and later
 * asks about the products. Answers come back through OnMessage, which passes them on by method
 * name; they are logged, kept in productInfo or used to end the wait for a purchase.
 */
#include "game/native/IOSIAPMgr.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/iOSSDK.h"

namespace {

// The same names as the chain in OnMessage; a new callback has to be added to both.
constexpr std::array<std::string_view, 5> kHostCallbacks = {
    "IOSToU", "ShowProductList", "ProvideContent", "BuyProcuctSucessCallBack", "BuyProcuctFailedCallBack"};

// Product lists come from outside; keep a sane number of them.
constexpr std::size_t kMostProductInfo = 64;

bool onIOS() { return vt::Application::platform() == vt::RuntimePlatform::IPhone; }

}  // namespace

bool IOSIAPMgr::isHostCallback(std::string_view method) {
    for (const std::string_view known : kHostCallbacks) {
        if (known == method) return true;
    }
    return false;
}

// The name is set on every platform because the host addresses the object by it; only the set-up
// depends on iOS. An exception from Init is logged and goes no further.
void IOSIAPMgr::Awake() {
    gameObject().setName(std::string(kObjectName));
    if (!onIOS()) return;
    try {
        Init();
    } catch (const std::exception& e) {
        vt::Log::errorf("IOSIAPMgr: purchase set-up failed: %s", e.what());
    }
}

void IOSIAPMgr::Start() {
    if (onIOS()) StartCoroutine(InitProductInfo());
}

void IOSIAPMgr::Init() { iOSSDK::ActivateInitIAPManager(); }

// Each step waits a second of its own, so the queue is handled about one second after Start and
// the products are requested about two seconds after.
vt::Coroutine IOSIAPMgr::InitProductInfo() {
    co_await vt::WaitForSeconds{1.0f};
    HandlePaymentQueue();
    co_await vt::WaitForSeconds{1.0f};
    RequstALLProductInfo();
}

// One try covers the whole loop, so an exception for one product ends the requests for those after
// it.
void IOSIAPMgr::RequstALLProductInfo() {
    try {
        if (!iOSSDK::ActivateIsProductAvailable()) return;
        for (const std::string_view id : kProductIds) iOSSDK::ActivateRequstProductInfo(id);
    } catch (const std::exception& e) {
        vt::Log::errorf("IOSIAPMgr: asking the store about its products failed: %s", e.what());
    }
}

void IOSIAPMgr::BuyProduct(std::string_view productID) { iOSSDK::ActivateBuyProduct(productID); }

void IOSIAPMgr::HandlePaymentQueue() { iOSSDK::ActivateHandlePaymentQueue(); }

void IOSIAPMgr::IOSToU(std::string_view s) {
    // A string_view need not end in a null, so the length is passed along, capped at 200 bytes.
    vt::Log::debugf("IOSIAPMgr: %.*s", static_cast<int>(std::min<std::size_t>(s.size(), 200)), s.data());
}

void IOSIAPMgr::ShowProductList(std::string_view s) {
    // Once the list is full, further entries are dropped without a log line.
    if (productInfo.size() < kMostProductInfo) productInfo.emplace_back(s);
}

void IOSIAPMgr::ProvideContent(std::string_view s) { IOSToU(s); }

// Success and failure do the same here: each only marks the purchase request as answered.
void IOSIAPMgr::BuyProcuctSucessCallBack(std::string_view) { HostRequests::answered(HostRequests::Kind::Purchase); }

void IOSIAPMgr::BuyProcuctFailedCallBack(std::string_view) { HostRequests::answered(HostRequests::Kind::Purchase); }

// An unknown name is logged by its length alone and still counts as handled.
bool IOSIAPMgr::OnMessage(std::string_view method, std::string_view text) {
    if (method == "IOSToU") IOSToU(text);
    else if (method == "ShowProductList") ShowProductList(text);
    else if (method == "ProvideContent") ProvideContent(text);
    else if (method == "BuyProcuctSucessCallBack") BuyProcuctSucessCallBack(text);
    else if (method == "BuyProcuctFailedCallBack") BuyProcuctFailedCallBack(text);
    else vt::Log::warningf("IOSIAPMgr: unknown host message of %zu bytes ignored", method.size());
    return true;
}
