#pragma once
// The lane screen's pictures, painted in code into the UI atlas: the two mascots (a cheerful ball
// "VazoreBall" and a downcast one "VazoreBall_Lose"), the settings switch "Pause_OnBtn" /
// "Pause_OffBtn", the bar's icons (pause, help, gift), a ticket, a video sign, a check mark and the
// confetti of the celebration.
class LaneScreenArt {
public:
    // Adds every picture once per atlas.
    static void registerSprites();
};
