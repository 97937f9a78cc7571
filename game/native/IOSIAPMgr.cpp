#include "game/native/IOSIAPMgr.h"

#include <array>

#include "engine/core/Log.h"

namespace {

constexpr std::array<std::string_view, 5> kHostCallbacks = {
    "IOSToU", "ShowProductList", "ProvideContent", "BuyProcuctSucessCallBack", "BuyProcuctFailedCallBack"};

}  // namespace

bool IOSIAPMgr::isHostCallback(std::string_view method) {
    for (const std::string_view known : kHostCallbacks) {
        if (known == method) return true;
    }
    return false;
}

bool IOSIAPMgr::OnMessage(std::string_view method, std::string_view text) {
    if (!isHostCallback(method)) {
        vt::Log::warningf("IOSIAPMgr: unknown host message %.*s(\"%.*s\") ignored", static_cast<int>(method.size()),
                          method.data(), static_cast<int>(text.size()), text.data());
        return true;
    }
    vt::Log::debugf("IOSIAPMgr <- %.*s(\"%.*s\")", static_cast<int>(method.size()), method.data(),
                    static_cast<int>(text.size()), text.data());
    return true;
}
