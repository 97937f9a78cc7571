#pragma once
// The chasing-light pattern every light row of the lane shares: one style of seven frames over five
// lights, the frame shown now and when it last moved on. All light rows of a scene run in step because
// they read this one state.
class RoadLightState {
public:
    static constexpr int STYLE_NUMBER = 1;
    static constexpr int FRAME_NUMBER = 7;
    static constexpr int LIGHT_NUMBER = 5;
    static constexpr float TIME_DELAY = 0.05f;

    static int curStyle;
    static int curFrame;
    static float lastFrameTime;
    static bool lightState[STYLE_NUMBER][FRAME_NUMBER][LIGHT_NUMBER];

    // Fills the pattern table: a pair of lights running from position 0 to 4, then a dark frame.
    static void InitLightState();
    // Back to the first frame of the first style, counting from `now`.
    static void Restart(float now);
    // Moves on one frame (wrapping after the last) when more than TIME_DELAY has passed since the last
    // move. At most one frame per call, however long the caller waited.
    static bool Advance(float now);
    // Whether light position `position` (0..4) is lit in the current frame.
    static bool IsOn(int position);
};
