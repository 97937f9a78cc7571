#pragma once
// The iOS purchase set-up. Made by the boot every time, it lives only as long as the boot scene;
// the iOS host calls its methods by name with one text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

class IOSIAPMgr final : public vt::Behaviour {
public:
    static constexpr std::string_view kObjectName = "IOSIAPMgr";

    std::vector<std::string> productInfo;

    // The iOS host's answers, by method name.
    bool OnMessage(std::string_view method, std::string_view text) override;

    static bool isHostCallback(std::string_view method);
};
