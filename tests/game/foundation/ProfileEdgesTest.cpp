// The profile at its edges: a setting is never saved as a value the store cannot hold faithfully,
// and each ball package opens its own six balls and not one more.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using ProfileEdges = ProfileFixture;

// One float setting: its key in the store, its save function, and the static field that holds it
// in memory. The function returns the value in force after the save, which is the old one when the
// new one is refused.
struct SettingCase {
    const char* key;
    std::function<float(float)> save;
    const float* field;
    float kept;  // a sound value saved first
};

TEST_F(ProfileEdges, ASettingIsNeverSavedAsInfinityOrNaN) {
    using G = GameDate;
    // The kept values all differ, so a save that touched another setting's field or key would
    // show.
    const SettingCase settings[] = {
        {"Vantrel_musicValue", G::saveMusicValue, &G::musicValue, 0.3f},
        {"Vantrel_soundValue", G::saveSoundValue, &G::soundValue, 0.8f},
        {"Vantrel_sensitivity", G::saveSensitivity, &G::sensitivity, 1.02f},
        {"Vantrel_rotateSensitivity", G::saveRotateSensitivity, &G::rotateSensitivity, 0.25f},
    };
    const float unstorable[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()};
    for (const SettingCase& s : settings) {
        SCOPED_TRACE(s.key);
        // A good value goes in first, so that a refused save has something recognisable to fall
        // back to.
        EXPECT_FLOAT_EQ(s.save(s.kept), s.kept);
        for (const float bad : unstorable) {
            SCOPED_TRACE(bad);
            // The error count keeps growing through the loops, so each refusal is measured against
            // a fresh reading and must add exactly one.
            const std::size_t errors = newErrors();
            EXPECT_FLOAT_EQ(s.save(bad), s.kept);
            EXPECT_FLOAT_EQ(*s.field, s.kept);
            EXPECT_FLOAT_EQ(Prefs::GetFloat(s.key), s.kept);
            EXPECT_EQ(newErrors(), errors + 1);
        }
    }
}

TEST_F(ProfileEdges, EachBallPackageAloneOpensExactlyItsOwnSixBalls) {
    // Both bounds are inclusive: 26 to 31 is six balls, and the next package starts right after at
    // 32.
    struct PackageCase {
        int package;
        int first, last;
    };
    const PackageCase packages[] = {{0, 26, 31}, {1, 32, 37}};
    for (const PackageCase& p : packages) {
        SCOPED_TRACE(p.package);
        // GameDate's state is static, so both the store and the memory must be cleared, or the
        // first package's balls would still be open in the second round.
        Prefs::DeleteAll();
        GameDate::resetToDefaults();
        GameDate::UnlockBallPackage(p.package);
        for (int ball = 0; ball < GameDate::ballSkinCount; ++ball) {
            const bool opened = ball >= p.first && ball <= p.last;
            // Memory and store use opposite senses: ballLock is true while a ball is locked, but
            // the store holds 1 once it is opened.
            EXPECT_EQ(GameDate::ballLock[static_cast<std::size_t>(ball)], !opened) << "ball " << ball;
            EXPECT_EQ(Prefs::GetInt("Vantrel_ballLock" + std::to_string(ball)), opened ? 1 : 0) << "ball " << ball;
        }
        // Read back as a second start would.
        GameDate::resetToDefaults();
        const auto& locks = GameDate::readBallLock();
        EXPECT_FALSE(locks[static_cast<std::size_t>(p.first)]);
        EXPECT_FALSE(locks[static_cast<std::size_t>(p.last)]);
        // The neighbours on either side must stay locked. For package 1 the one below is ball 31,
        // the last of package 0.
        EXPECT_TRUE(locks[static_cast<std::size_t>(p.first - 1)]);
        // Guards the index, as a package may end at the last ball.
        if (p.last + 1 < GameDate::ballSkinCount) {
            EXPECT_TRUE(locks[static_cast<std::size_t>(p.last + 1)]);
        }
        EXPECT_EQ(newErrors(), 0u);
    }
}

}  // namespace
}  // namespace vt::testing
