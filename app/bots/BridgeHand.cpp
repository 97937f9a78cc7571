/*
 * Draws each human error or delay afresh from the one random stream, so the order of calls decides
 * which values a seed yields.
 */
#include "app/bots/BridgeHand.h"

#include <algorithm>

#include "app/bots/HandNoise.h"

float BridgeHand::releaseOffsetSeconds() { return kReleaseSpreadSeconds * HandNoise::normal(random_); }

float BridgeHand::lengthError() { return std::clamp(kLengthSpread * HandNoise::normal(random_), -kLengthLimit, kLengthLimit); }

float BridgeHand::reactionSeconds() { return random_.range(kReactionMin, kReactionMax); }

float BridgeHand::pauseSeconds() { return random_.range(kPauseMin, kPauseMax); }
