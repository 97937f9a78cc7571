#pragma once
// The iOS purchase set-up. Made by the boot every time, it lives only as long as the boot scene;
// the iOS host calls its methods by name with one text. Off iOS it does nothing. Grants never come
// through here: only AndroidManager::didBuyItemResultSuccess grants.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

class IOSIAPMgr final : public vt::Behaviour {
public:
    static constexpr std::string_view kObjectName = "IOSIAPMgr";
    // Every product the store is asked about, in order.
    static constexpr std::array<std::string_view, 11> kProductIds = {
        "zelkor_tobbinax_ticketsitem_0", "zelkor_tobbinax_ticketsitem_1", "zelkor_tobbinax_ticketsitem_2",
        "zelkor_tobbinax_ticketsitem_3", "zelkor_tobbinax_ticketsitem_4", "zelkor_tobbinax_ballpackage_0",
        "zelkor_tobbinax_ballpackage_1", "zelkor_tobbinax_scene_0",       "zelkor_tobbinax_scene_1",
        "zelkor_tobbinax_lottery",       "zelkor_tobbinax_removeads",
    };

    std::vector<std::string> productInfo;

    // The iOS host's answers, by method name.
    bool OnMessage(std::string_view method, std::string_view text) override;
    static bool isHostCallback(std::string_view method);

    void Init();
    vt::Coroutine InitProductInfo();
    void RequstALLProductInfo();
    void BuyProduct(std::string_view productID);
    void HandlePaymentQueue();

    void IOSToU(std::string_view s);
    void ShowProductList(std::string_view s);
    void ProvideContent(std::string_view s);
    void BuyProcuctSucessCallBack(std::string_view str);
    void BuyProcuctFailedCallBack(std::string_view str);

protected:
    void Awake() override;
    void Start() override;
};
