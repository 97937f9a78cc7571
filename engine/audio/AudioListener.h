#pragma once
// The ear of the game: one volume over every sound, and a pause of every sound at once (the pause
// holds each clip where it is; sources still count as playing).
namespace vt {

class AudioListener {
public:
    static float volume();
    static void setVolume(float volume);  // 0..1
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace vt
