#pragma once
// The window shapes the screens are tried on: the reference phone, a tall phone and a tablet.
struct ScreenShape {
    int width;
    int height;
};
inline constexpr ScreenShape kScreenShapes[] = {{480, 800}, {440, 950}, {768, 1024}};
