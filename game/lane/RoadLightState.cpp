/*
 * Holds the pattern table and the current frame as static state. InitLightState must run before
 * IsOn can report a lit position, since the table starts all dark; Restart then sets the clock
 * that Advance measures from.
 */
#include "game/lane/RoadLightState.h"

int RoadLightState::curStyle = 0;
int RoadLightState::curFrame = 0;
float RoadLightState::lastFrameTime = 0.0f;
bool RoadLightState::lightState[STYLE_NUMBER][FRAME_NUMBER][LIGHT_NUMBER] = {};

void RoadLightState::InitLightState() {
    // Frame f lights positions f - 1 and f (those inside 0..4): 10000, 11000, 01100, 00110, 00011,
    // 00001, 00000.
    for (int frame = 0; frame < FRAME_NUMBER; ++frame) {
        for (int light = 0; light < LIGHT_NUMBER; ++light) {
            lightState[0][frame][light] = light == frame || light == frame - 1;
        }
    }
}

void RoadLightState::Restart(float now) {
    curFrame = 0;
    curStyle = 0;
    lastFrameTime = now;
}

bool RoadLightState::Advance(float now) {
    if (now - lastFrameTime <= TIME_DELAY) return false;
    curFrame = (curFrame + 1) % FRAME_NUMBER;
    // The wait restarts from this call, so lateness is not made up: a move at 0.07 s puts the next
    // one after 0.12 s.
    lastFrameTime = now;
    return true;
}

bool RoadLightState::IsOn(int position) {
    if (position < 0 || position >= LIGHT_NUMBER) return false;
    return lightState[curStyle][curFrame][position];
}
