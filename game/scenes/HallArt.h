#pragma once
// The hall's pictures, painted in code into the UI's sprite atlas: the backdrop, framed buttons in the
// lane's colours, the title board with its bulbs, the level tiles, the gift box, the toggles and
// sliders, the icons and the snow. Pictures are only named at start-up; each is painted the first
// time it is drawn, so a headless run paints nothing.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/SpriteAtlas.h"

namespace vt {
class SpriteCanvas;
class Texture;
}

class HallArt {
public:
    // The hall's colours, shared with the boot screen.
    static constexpr vt::Color kBackdrop = vt::Color::rgba(0.16f, 0.07f, 0.24f, 1.0f);
    static constexpr vt::Color kGold = vt::Color::rgba(1.0f, 0.84f, 0.25f, 1.0f);
    static constexpr vt::Color kCream = vt::Color::rgba(1.0f, 0.96f, 0.86f, 1.0f);

    // Framed button faces (sliced).
    static constexpr std::string_view kButtonRed = "Hall_Btn_Red";
    static constexpr std::string_view kButtonBlue = "Hall_Btn_Blue";
    static constexpr std::string_view kButtonGreen = "Hall_Btn_Green";
    static constexpr std::string_view kButtonOrange = "Hall_Btn_Orange";
    static constexpr std::string_view kButtonPurple = "Hall_Btn_Purple";
    static constexpr std::string_view kButtonGold = "Hall_Btn_Gold";
    // The face of a button that cannot be afforded yet: the same glossy frame, greyed.
    static constexpr std::string_view kButtonGrey = "Hall_Btn_Grey";
    // A window's frame (sliced) and the pill behind counters (sliced).
    static constexpr std::string_view kPanel = "Hall_Panel";
    static constexpr std::string_view kPill = "Hall_Pill";
    static constexpr std::string_view kBackground = "Hall_Background";
    static constexpr std::string_view kMarquee = "Hall_Marquee";
    // Icons.
    static constexpr std::string_view kTicket = "Hall_Ticket";
    static constexpr std::string_view kPlus = "Hall_Plus";
    static constexpr std::string_view kGear = "Hall_Gear";
    static constexpr std::string_view kSnowOn = "Hall_SnowOn";
    static constexpr std::string_view kSnowOff = "Hall_SnowOff";
    static constexpr std::string_view kFlake = "Hall_Flake";
    static constexpr std::string_view kStar = "Hall_Star";
    static constexpr std::string_view kCart = "Hall_Cart";
    static constexpr std::string_view kWheel = "Hall_Wheel";
    static constexpr std::string_view kGames = "Hall_Games";
    static constexpr std::string_view kClock = "Hall_Clock";
    static constexpr std::string_view kBack = "Hall_Back";
    static constexpr std::string_view kEffect = "Hall_Effect";
    static constexpr std::string_view kBurst = "Hall_Burst";
    static constexpr std::string_view kLevelStar = "Hall_LevelStar";
    static constexpr std::string_view kLock = "Hall_Lock";
    // Sliders and bars.
    static constexpr std::string_view kBarBack = "Hall_BarBack";
    static constexpr std::string_view kBarFill = "Hall_BarFill";
    static constexpr std::string_view kThumb = "Hall_Thumb";

    // Names the game's own widgets use.
    static constexpr std::string_view kLevelNormal = "LevelChoose_LevelBtn_Normal";
    static constexpr std::string_view kLevelClick = "LevelChoose_LevelBtn_Click";
    static constexpr std::string_view kLevelDisable = "LevelChoose_LevelBtn_Disable";
    static constexpr std::string_view kGiftNormal = "Main_Gift_Normal";
    static constexpr std::string_view kGiftDisable = "Main_Gift_Disable";
    static constexpr std::string_view kGiftBgNormal = "Main_Gift_BgNormal";
    static constexpr std::string_view kGiftBgDisable = "Main_Gift_BgDisable";
    // The lane's settings switch.
    static constexpr std::string_view kToggleOn = "Pause_OnBtn";
    static constexpr std::string_view kToggleOff = "Pause_OffBtn";

    // Names every picture above in the current UI's atlas (those already there are kept).
    static void registerSprites();

    // The picture of ball skin `index` (0..37), made once per process.
    static std::shared_ptr<vt::Texture> ballSkin(int index);

    // ---- painting helpers the hall's and the shop's pictures share ----
    // A colour written as 0xRRGGBB.
    static vt::Color hex(unsigned rgb, float a = 1.0f);
    // The canvas less `by` pixels on every side.
    static vt::Rect inset(const vt::SpriteCanvas& c, float by);
    // Names a picture in the atlas unless it is there already.
    static void add(vt::SpriteAtlas& atlas, std::string_view name, int w, int h, vt::SpritePainter painter,
                    vt::SpriteBorder border = {});
};
