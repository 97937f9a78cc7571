#pragma once
// Renders voices into a buffer, plus the few helpers the clips share.
#include "tools/sfxsynth/NoiseDef.h"
#include "tools/sfxsynth/SoundBuffer.h"
#include "tools/sfxsynth/ToneDef.h"

namespace vt::sfx {

double midiToHz(double note);

void addTone(SoundBuffer& out, const ToneDef& tone);
void addNoise(SoundBuffer& out, const NoiseDef& noise);

// Feedback echo. On a circular buffer the echoes of the end fall onto the start, like the loop would.
void applyEcho(SoundBuffer& buffer, double delaySeconds, double feedback, double wet);

}  // namespace vt::sfx
