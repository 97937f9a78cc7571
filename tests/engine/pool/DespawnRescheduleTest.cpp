// A delayed despawn asked for again before it ran is moved to the new time, later or sooner: a pop-up
// whose stay is lengthened must not vanish at the time first set.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"

namespace vt {
namespace {

constexpr double kStep = 1.0 / 64.0;

TEST(DespawnReschedule, ADelayedDespawnAskedForAgainTakesTheNewTime) {
    struct Case {
        float first;       // seconds asked for first
        double askedAgain; // seconds later, the second request
        float second;
        double goneAt;     // seconds from the first request
    };
    const Case cases[] = {
        {0.5f, 0.25, 1.0f, 1.25},   // lengthened: the first time passes with the object still out
        {1.0f, 0.25, 0.25f, 0.5},   // shortened: it goes sooner
        {0.5f, 0.5 - kStep, 2.0f, 2.5 - kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        Engine engine;
        GameObject* root = GameObject::create("Pools");
        auto* pool = root->addComponent<SpawnPool>("Effects");
        pool->addTemplate({"Tickets", [](GameObject* parent) { return GameObject::create("Tickets", parent); }, 0});
        GameObject* popUp = pool->spawn("Tickets");
        ASSERT_TRUE(pool->despawn(popUp, c.first));
        double at = 0.0;
        auto runTo = [&](double t) {
            while (at + kStep / 2 < t) {
                engine.frame(kStep);
                at += kStep;
            }
        };
        runTo(c.askedAgain);
        ASSERT_TRUE(pool->isSpawned(popUp));
        ASSERT_TRUE(pool->despawn(popUp, c.second));
        runTo(c.goneAt - 2 * kStep);
        EXPECT_TRUE(pool->isSpawned(popUp)) << "still out at " << at << " s";
        runTo(c.goneAt + kStep);
        EXPECT_FALSE(pool->isSpawned(popUp)) << "gone by " << at << " s";
        EXPECT_FALSE(popUp->activeSelf());
    }
}

}  // namespace
}  // namespace vt
