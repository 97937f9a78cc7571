#include "game/native/AndroidManager.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/NativeHost.h"

namespace {

constexpr std::array<std::string_view, 14> kHostCallbacks = {
    "receiveAdsSuccess",
    "receiveAdsFailed",
    "receiveVedioAdsSuccess",
    "didVedioAdsClosed",
    "didPopLeaderBoardClassicSuccess",
    "didPopLeaderBoardChallengeSuccess",
    "didPopLeaderBoardBridgeSuccess",
    "disPoPLeaderBoardResult",
    "didAdsCacheReadyState",
    "didBuyItemResultSuccess",
    "didRefreshGoogleShopItemInfoSuccess",
    "didRestorePurchaseDataResultSuccess",
    "quitApp",
    "currentDeviceSize",
};

}  // namespace

bool AndroidManager::isHostCallback(std::string_view method) {
    for (const std::string_view known : kHostCallbacks) {
        if (known == method) return true;
    }
    return false;
}

void AndroidManager::Awake() {
    // A receiver made by a later visit to the boot replaces the one before, so the host's answers
    // reach exactly one.
    if (instance && instance != this) vt::GameObject::destroy(&instance->gameObject());
    instance = this;
    if (vt::Application::platform() == vt::RuntimePlatform::Android) currentActivity = &vt::NativeHost::current();
    gameObject().setName(std::string(kObjectName));
    if (!gameObject().parent()) vt::GameObject::dontDestroyOnLoad(&gameObject());
}

void AndroidManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AndroidManager::OnMessage(std::string_view method, std::string_view text) {
    if (!isHostCallback(method)) {
        vt::Log::warningf("AndroidManager: unknown host message %.*s(\"%.*s\") ignored", static_cast<int>(method.size()),
                          method.data(), static_cast<int>(text.size()), text.data());
        return true;
    }
    vt::Log::debugf("AndroidManager <- %.*s(\"%.*s\")", static_cast<int>(method.size()), method.data(),
                    static_cast<int>(text.size()), text.data());
    return true;
}
