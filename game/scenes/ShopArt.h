#pragma once
// The pictures of the shop, the lottery wheel and the ticket shop, painted in code into the UI's
// atlas beside the hall's: the ball skins as balls, the scene skins as little lanes, the tabs, the
// money icons, the preview stand's five lights, the wheel, its pointer and bulbs, and the badges.
// Each is painted the first time it is drawn, so a headless run paints nothing.
#include <string_view>

#include "engine/core/Math.h"

class ShopArt {
public:
    // A picture with nothing in it: the face of a pressable area whose children show (a widget's
    // alpha carries to its children, so a clear-tinted face would hide them).
    static constexpr std::string_view kNothing = "Shop_Nothing";
    static constexpr std::string_view kRow = "Shop_Row";
    static constexpr std::string_view kBadge = "Shop_Badge";
    static constexpr std::string_view kCheck = "Shop_Check";
    static constexpr std::string_view kChosenFrame = "Shop_ChosenFrame";
    static constexpr std::string_view kStoreLight = "Shop_StoreLight";
    static constexpr std::string_view kMagnifier = "Shop_Magnifier";
    static constexpr std::string_view kVideo = "Shop_Video";
    static constexpr std::string_view kWheel = "Lottery_Wheel";
    static constexpr std::string_view kWheelRim = "Lottery_Rim";
    static constexpr std::string_view kPointer = "Lottery_Pointer";
    static constexpr std::string_view kBulbRed = "Lottery_BulbRed";
    static constexpr std::string_view kBulbYellow = "Lottery_BulbYellow";
    static constexpr std::string_view kHint = "Lottery_Hint";
    static constexpr std::string_view kLotteryTicket = "Lottery_Ticket";
    static constexpr std::string_view kRays = "Lottery_Rays";

    // The scene skins' colours, for their pictures and large views.
    static vt::Color sceneColour(int scene);

    // Names every picture in the current UI's atlas (those already there are kept).
    static void registerSprites();
};
