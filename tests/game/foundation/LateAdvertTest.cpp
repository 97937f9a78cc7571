// An advert's reward may arrive after the shop has opened another item's dialog, which read that
// item's count into the profile's one shared field. The late reward still counts toward the item it
// was watched for, scene skins as much as balls, and leaves the other item's count alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using LateAdvert = ProfileFixture;

struct CounterCase {
    const char* keyPrefix;
    std::function<int(int)> read;
    std::function<int(int)> save;
    const int* field;
    int watchedFor, watchedBefore;  // the item the advert was for, and its count so far
    int openedNow, openedBefore;    // the item whose dialog was opened in between
};

TEST_F(LateAdvert, ALateAdvertCountsTowardTheItemItWasWatchedFor) {
    using G = GameDate;
    const CounterCase cases[] = {
        {"Vantrel_watchadscounthasdonecurrentscene_", G::readWatchAdsCountHasDoneCurrentScene,
         G::saveWatchAdsCountHasDoneCurrentScene, &G::watchAdsCountHasDoneCurrentScene, 6, 12, 2, 30},
        {"Vantrel_watchadscounthasdonecurrentscene_", G::readWatchAdsCountHasDoneCurrentScene,
         G::saveWatchAdsCountHasDoneCurrentScene, &G::watchAdsCountHasDoneCurrentScene, 1, 0, 7, 3},
        {"Vantrel_watchadscounthasdonecurrentball_", G::readWatchAdsCountHasDoneCurrentBall,
         G::saveWatchAdsCountHasDoneCurrentBall, &G::watchAdsCountHasDoneCurrentBall, 27, 9, 4, 1},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(std::string(c.keyPrefix) + std::to_string(c.watchedFor));
        Prefs::DeleteAll();
        const std::string watchedKey = c.keyPrefix + std::to_string(c.watchedFor);
        const std::string openedKey = c.keyPrefix + std::to_string(c.openedNow);
        Prefs::SetInt(watchedKey, c.watchedBefore);
        Prefs::SetInt(openedKey, c.openedBefore);
        // The dialog of the advert's item was open when the advert was asked for...
        EXPECT_EQ(c.read(c.watchedFor), c.watchedBefore);
        // ...then another item's dialog opened before the reward came.
        EXPECT_EQ(c.read(c.openedNow), c.openedBefore);
        EXPECT_EQ(c.save(c.watchedFor), c.watchedBefore + 1);
        EXPECT_EQ(*c.field, c.watchedBefore + 1);
        EXPECT_EQ(Prefs::GetInt(watchedKey), c.watchedBefore + 1);
        EXPECT_EQ(Prefs::GetInt(openedKey), c.openedBefore);
    }
}

}  // namespace
}  // namespace vt::testing
