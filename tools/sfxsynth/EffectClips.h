#pragma once
// The game's one-shot effects, each rendered raw (levels are evened out afterwards by Mastering).
#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx::effects {

// A ball drops into a scoring hole: 10, 20, 30, 40, 50 or 100 points, each brighter than the last.
SoundBuffer score(int points);

SoundBuffer begin();
SoundBuffer gameOver();
SoundBuffer inBox();
SoundBuffer inShiningHole();
SoundBuffer newHighScore();
SoundBuffer roll();
SoundBuffer shoot();
SoundBuffer win();
SoundBuffer slowTime();
SoundBuffer slowTimeReset();
SoundBuffer modelHit();
SoundBuffer ballHit();
SoundBuffer purchase();
SoundBuffer equip();
SoundBuffer onFire();
SoundBuffer ticketGift();
SoundBuffer stayOnLineGift();
SoundBuffer ticketCountChange();
SoundBuffer rollerExcellent();
SoundBuffer rollerFallDown();
SoundBuffer rollerGreat();
SoundBuffer rollerLose();
SoundBuffer rollerWood();
SoundBuffer reward();
SoundBuffer lotteryBg();
SoundBuffer chipBurst();
SoundBuffer taskFinish();
SoundBuffer helixSplash();
SoundBuffer helixBrokeFloor();
SoundBuffer helixDie();

}  // namespace vt::sfx::effects
