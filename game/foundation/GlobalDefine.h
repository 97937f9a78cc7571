#pragma once
// The reference portrait screen the layouts are made for, and the factors between it and the real
// screen (the lane's flick input scales swipes by them). The factors follow the screen as it is now,
// so a resized window is measured anew.
class GlobalDefine {
public:
    GlobalDefine() = delete;

    static constexpr int STANDARD_SCREEN_WIDTH = 480;
    static constexpr int STANDARD_SCREEN_HEIGHT = 800;

    static float SCREEN_SCALE_WIDTH();       // width / 480
    static float SCREEN_SCALE_HEIGHT();      // height / 800
    static float SCREEN_SCALE_WIDTH_REC();   // 480 / width
    static float SCREEN_SCALE_HEIGHT_REC();  // 800 / height
};
