// A second start of the game reads back everything the first one stored: every level, skin and gift
// the player opened, and every figure and setting, not just what a fresh install would set up anyway.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using SecondStart = ProfileFixture;

// One stored thing to check. A saver and its reader share no variable, only GameDate's static
// fields and the store, so a value can pass between them only through those two.
struct KeptCase {
    const char* what;
    std::function<void()> save;          // during the first run
    // True when everything the saver set is back. For locks and gifts it usually also wants an
    // untouched neighbour unchanged, so a start that simply opened everything would fail.
    std::function<bool()> readBack;      // after the second start
};

// The lock arrays hold true for locked or unfinished, so a saved unlock reads back as false; the
// gift array is the other way round, true once collected. Indexes differ too:
// saveCrazyModeLevelFinishLock(16) clears element 16, but saveHelixModeLevelFinishLock(3) clears
// element 2 and leaves 3 set. The lambdas capture nothing, so they stay valid after this function
// returns.
std::vector<KeptCase> keptCases() {
    using G = GameDate;
    return {
        {"crazy levels unlocked", [] { G::unLockCrazyModeLevel(1); G::unLockCrazyModeLevel(17); G::unLockCrazyModeLevel(254); },
         [] { return !G::crazyModeLevelLock[1] && !G::crazyModeLevelLock[17] && !G::crazyModeLevelLock[254] && G::crazyModeLevelLock[2]; }},
        {"crazy levels finished", [] { G::saveCrazyModeLevelFinishLock(0); G::saveCrazyModeLevelFinishLock(16); },
         [] { return !G::crazyModeLevelFinishLock[0] && !G::crazyModeLevelFinishLock[16] && G::crazyModeLevelFinishLock[17]; }},
        {"helix levels finished", [] { G::saveHelixModeLevelFinishLock(3); },
         [] { return !G::helixModeLevelFinishLock[2] && G::helixModeLevelFinishLock[3]; }},
        {"scene skins unlocked", [] { G::saveSceneLock(5); }, [] { return !G::sceneLock[5] && G::sceneLock[4]; }},
        {"ball skins unlocked", [] { G::UnlockBallPackage(0); }, [] { return !G::ballLock[26] && !G::ballLock[31] && G::ballLock[32]; }},
        {"gifts collected", [] { G::saveWhetherGetLotteryReward(40); },
         [] { return G::whetherGetLotteryReward[40] && !G::whetherGetLotteryReward[41]; }},
        {"current crazy level", [] { G::saveCrazyModeLevel(17); }, [] { return G::crazyModeLevel == 17; }},
        {"current helix level", [] { G::saveHelixModeCurrentLevel(12); }, [] { return G::helixModeCurrentLevel == 12; }},
        {"lottery chances", [] { G::saveToTalLottery(3); }, [] { return G::totalLottery == 3; }},
        {"best scores", [] { G::saveBestScore(4200); G::saveBestScoreChallenge(310); G::saveBestScoreRollerMode(27); G::saveBestScoreSpeedball(990); },
         [] { return G::bestScore == 4200 && G::bestScoreChallenge == 310 && G::bestScoreRollerMode == 27 && G::bestScoreSpeedball == 990; }},
        {"equipped skins", [] { G::saveSceneTexture(3); G::saveBallTexture(9); },
         [] { return G::sceneTexture == 3 && G::ballTexture == 9; }},
        {"ball-count level", [] { G::saveBallCountLevel(2); }, [] { return G::BallCountLevel == 2; }},
        {"settings", [] { G::saveMusicValue(0.2f); G::saveSoundValue(0.9f); G::saveWake(true); G::saveGravity(true); G::saveTrail(false); },
         [] { return G::musicValue == 0.2f && G::soundValue == 0.9f && G::isWakeOn && G::isGravityOn && !G::isTrailOn; }},
        {"tutorials seen", [] { G::saveTutorial(false); G::saveFirstStartGameVantrel(false); },
         [] { return !G::showTutorial && !G::firstStartGameVantrel; }},
        {"ad removal bought", [] { G::saveWhetherRemoveAds(true); }, [] { return G::whetherRemoveAds; }},
    };
}

TEST_F(SecondStart, EverythingStoredInTheFirstRunReadsBack) {
    // The returned vector lives until the loop ends, so c may refer into it.
    for (const KeptCase& c : keptCases()) {
        SCOPED_TRACE(c.what);
        // Without an empty store, a case could pass on what an earlier one saved, and init would
        // not meet a fresh install.
        Prefs::DeleteAll();
        // Emptying the store leaves the static fields as the previous case set them, so they are
        // reset separately.
        GameDate::resetToDefaults();
        Engine engine;
        NativeHost::install(engine, std::make_unique<RecordingHost>());
        // The first run: a fresh install's start, then the player's progress.
        GameDate::init();
        c.save();
        // The next run starts from nothing in memory but the store.
        GameDate::resetToDefaults();
        GameDate::init();
        // EXPECT rather than ASSERT, so one lost value does not keep the remaining cases from
        // running.
        EXPECT_TRUE(c.readBack());
        // No case calls unLockCrazyModeLevel(0), so this checks start-up's own unlock next to
        // whatever the case saved.
        EXPECT_FALSE(GameDate::crazyModeLevelLock[0]) << "the first start's unlock stays too";
    }
}

}  // namespace
}  // namespace vt::testing
