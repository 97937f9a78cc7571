// Pools hand out the same objects again and again: reuse, templates by name and by list position,
// preloading, state kept across a despawn, delayed despawns, and requests for what is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/pool/SpawnPool.h"

namespace vt {
namespace {

// A power of two, so steps add up without rounding: 32 of them are exactly 0.5 s, and a delay ends
// on a known frame.
constexpr double kStep = 1.0 / 64.0;

// Counts the hooks a pooled object hears and carries some state of its own.
class PopUp : public Behaviour {
public:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    int shownCount = 0;
};

// The name is taken and captured by value, so the prefab owns its text. The child "count" gives
// the tests a part whose active state can differ from its root's.
Prefab popUp(std::string name) {
    return [name](GameObject* parent) {
        GameObject* root = GameObject::create(name, parent);
        root->addComponent<PopUp>();
        GameObject::create("count", root);
        return root;
    };
}

// Gathers log lines of level Warning and above while it lives, so a test can count what one
// request logged.
class ErrorLog {
public:
    ErrorLog() {
        // The sink holds this object's address, so the destructor must remove it. A copy would
        // remove the same sink a second time, which is why copying is deleted.
        sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { Log::removeSink(sink_); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

class SpawnPoolTest : public ::testing::Test {
protected:
    // The order of these calls sets the list positions: Ball 0, BallSkinned 1, Tickets 2. Only
    // Tickets is preloaded, with two instances.
    void SetUp() override {
        pool->addTemplate({"Ball", popUp("Ball"), 0});
        pool->addTemplate({"BallSkinned", popUp("BallSkinned"), 0});
        pool->addTemplate({"Tickets", popUp("Tickets"), 2});
    }
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, where the cast alone would
        // cut a frame off if the division came out a little low. run(0.5) gives 32 frames.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) engine.frame(kStep);
    }

    // The order of these members matters: they are initialised from top to bottom, so the engine
    // exists before the root is created, and the root before the pool is added to it.
    Engine engine;
    GameObject* root = GameObject::create("EffectPools");
    SpawnPool* pool = root->addComponent<SpawnPool>("Effects");
};

TEST_F(SpawnPoolTest, DespawnedObjectComesBackInsteadOfANewOne) {
    GameObject* first = pool->spawn("Ball");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool->despawn(first));
    // Counted while the ball is waiting in the pool, so an equal count after the spawn means that
    // nothing was made or destroyed to serve it.
    const std::size_t live = Object::liveCount();
    GameObject* second = pool->spawn("Ball");
    EXPECT_EQ(second, first);
    EXPECT_EQ(Object::liveCount(), live);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(SpawnPoolTest, TemplatesAreFoundByNameAndByListPosition) {
    EXPECT_EQ(pool->templateIndex("BallSkinned"), 1);
    GameObject* byPosition = pool->spawn(1);
    GameObject* byName = pool->spawn("Tickets");
    ASSERT_NE(byPosition, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byPosition->name(), "BallSkinned");
    EXPECT_EQ(byName->name(), "Tickets");
    EXPECT_TRUE(pool->isSpawned(byPosition));
    // Only instances handed out count; the second preloaded Tickets is still waiting.
    EXPECT_EQ(pool->spawnedCount(), 2);
}

TEST_F(SpawnPoolTest, PreloadedInstancesSleepUnderTheRootUntilSpawned) {
    EXPECT_EQ(pool->despawnedCount(), 2);
    ASSERT_EQ(root->childCount(), 2u);
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        GameObject* waiting = root->child(i);
        EXPECT_FALSE(waiting->activeSelf());
        // Awake is put off until the first spawn, so preloading runs none of the item's own code;
        // the count is 1 once it has been handed out.
        EXPECT_EQ(waiting->getComponent<PopUp>()->awakes, 0);
        // Its parts sleep with it: nothing of a waiting item is drawn or runs.
        ASSERT_NE(waiting->findChild("count"), nullptr);
        // The child's own flag may still be on; it is the sleeping parent that makes it inactive
        // in the hierarchy.
        EXPECT_FALSE(waiting->findChild("count")->activeInHierarchy());
    }
    const std::size_t live = Object::liveCount();
    GameObject* a = pool->spawn("Tickets");
    GameObject* b = pool->spawn("Tickets");
    EXPECT_EQ(Object::liveCount(), live);  // both came from the preload
    EXPECT_TRUE(a->findChild("count")->activeInHierarchy());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getComponent<PopUp>()->awakes, 1);
    pool->spawn("Tickets");
    EXPECT_GT(Object::liveCount(), live);  // the third had to be made
    EXPECT_EQ(pool->preload("Ball", 3), 3);
    // Both preloaded Tickets are out by now, so the three waiting are the new Balls.
    EXPECT_EQ(pool->despawnedCount(), 3);
}

TEST_F(SpawnPoolTest, DespawnedObjectKeepsTheStateItWasLeftIn) {
    GameObject* scene = GameObject::create("Lane");
    GameObject* item = pool->spawn("Ball", {.parent = scene});
    auto* hooks = item->getComponent<PopUp>();
    item->transform().setLocalPosition({1, 2, 3});
    item->transform().setLocalScale({2, 2, 2});
    // Hidden apart from its root: a spawn that switched every child on would undo this.
    item->findChild("count")->setActive(false);
    hooks->shownCount = 42;

    pool->despawn(item);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->parent(), root);
    EXPECT_FALSE(pool->isSpawned(item));

    // No place is given this time, so the spawn must leave the local position alone rather than
    // reset it to zero.
    GameObject* again = pool->spawn("Ball");
    ASSERT_EQ(again, item);
    EXPECT_EQ(again->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(again->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(again->findChild("count")->activeSelf());
    EXPECT_EQ(hooks->shownCount, 42);
    EXPECT_EQ(hooks->awakes, 1);
    // One enable for each of the two spawns and one disable for the despawn between them, while
    // Awake ran only on the first.
    EXPECT_EQ(hooks->enables, 2);
    EXPECT_EQ(hooks->disables, 1);
}

TEST_F(SpawnPoolTest, SpawnPlacesAndParentsBeforeTheObjectWakes) {
    GameObject* holder = GameObject::create("Holder");
    // The holder stands away from the origin to tell world from local placement: (1, 2, 3) taken
    // as local would end up at x = 11.
    holder->transform().setLocalPosition({10, 0, 0});
    // A behaviour that notes where it was when it woke.
    struct Where : Behaviour {
        void OnEnable() override { seen = transform().position(); }
        Vec3 seen{0.0f};
    };
    pool->addTemplate({"Marker", [](GameObject* parent) {
                           GameObject* o = GameObject::create("Marker", parent);
                           o->addComponent<Where>();
                           return o;
                       }, 0});
    const Quat turn = math::euler(-90, 0, 0);
    // With nothing preloaded, round 0 has to build the marker and round 1 gets the same one back,
    // so both ways through spawn are covered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new object" : "reused object");
        GameObject* item = pool->spawn("Marker", {.position = Vec3{1, 2, 3}, .rotation = turn, .parent = holder});
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->parent(), holder);
        EXPECT_NEAR(glm::distance(item->transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
        EXPECT_NEAR(math::angleBetween(item->transform().rotation(), turn), 0.0f, 0.01f);
        // The value was noted inside OnEnable, so it matches only if the place was set before the
        // object was switched on.
        EXPECT_NEAR(glm::distance(item->getComponent<Where>()->seen, Vec3(1, 2, 3)), 0.0f, 1e-5f);
        pool->despawn(item);
    }
}

TEST_F(SpawnPoolTest, RequestsForWhatIsNotThereAreLoggedAndSpawnNothing) {
    GameObject* stranger = GameObject::create("Stranger");
    GameObject* item = pool->spawn("Ball");
    // Already back in the pool, so the "despawn twice" request below is the second one for it.
    pool->despawn(item);
    struct BadRequest {
        const char* what;
        std::function<bool()> request;  // true when something came out
    };
    // Valid positions are 0 to 2, which makes 3 the first one past the end. Each request is
    // reduced to a bool so that one loop can check them all.
    const std::vector<BadRequest> requests = {
        {"unknown name", [this] { return pool->spawn("ExtraBall") != nullptr; }},
        {"position past the end", [this] { return pool->spawn(3) != nullptr; }},
        {"negative position", [this] { return pool->spawn(-1) != nullptr; }},
        {"despawn twice", [this, item] { return pool->despawn(item); }},
        {"despawn a stranger", [this, stranger] { return pool->despawn(stranger); }},
        {"delayed despawn of a stranger", [this, stranger] { return pool->despawn(stranger, 1.0f); }},
        {"duplicate template", [this] { return pool->addTemplate({"Ball", popUp("Ball"), 1}) >= 0; }},
        {"template with no prefab", [this] { return pool->addTemplate({"Empty", nullptr, 1}) >= 0; }},
        {"preload of an unknown template", [this] { return pool->preload("Nothing", 2) > 0; }},
    };
    for (const BadRequest& r : requests) {
        SCOPED_TRACE(r.what);
        // A new log for each request, so each must account for exactly one line of its own.
        ErrorLog log;
        const std::size_t live = Object::liveCount();
        EXPECT_FALSE(r.request());
        // A refused request must not leave a half-made object behind either.
        EXPECT_EQ(Object::liveCount(), live);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // Still the three from SetUp: neither refused addTemplate left an entry.
    EXPECT_EQ(pool->templateCount(), 3);
}

TEST_F(SpawnPoolTest, PrefabThatMakesNothingIsLoggedAndSpawnsNothing) {
    // With a preload of 0 the prefab is not needed until the spawn, and the log starts after this
    // line, so the one line counted belongs to the spawn.
    pool->addTemplate({"Broken", [](GameObject*) -> GameObject* { return nullptr; }, 0});
    ErrorLog log;
    EXPECT_EQ(pool->spawn("Broken"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SpawnPoolTest, DelayedDespawnRunsInGameTimeAndACloserDespawnCancelsIt) {
    GameObject* tickets = pool->spawn("Tickets");
    pool->despawn(tickets, 1.0f);
    run(0.5);
    EXPECT_TRUE(pool->isSpawned(tickets));
    // At scale 0 the 2 s of frames add no game time, so the delay still has 0.5 s to go. The last
    // run(0.5) brings it to 1.0 s and the object leaves.
    Time::setTimeScale(0.0f);
    run(2.0);
    EXPECT_TRUE(pool->isSpawned(tickets));
    Time::setTimeScale(1.0f);
    run(0.5);
    EXPECT_FALSE(pool->isSpawned(tickets));

    // Taken back early (a retry) and handed out again: the old timer is gone with the first despawn.
    GameObject* popUp = pool->spawn("Tickets");
    pool->despawn(popUp, 1.0f);
    run(0.5);
    pool->despawn(popUp);
    GameObject* again = pool->spawn("Tickets");
    // The check below means something only if this is the same object, since the old timer was set
    // for that one.
    ASSERT_EQ(again, popUp);
    // The old timer would have had 0.5 s left, so 1 s runs well past the moment it would have
    // struck.
    run(1.0);
    EXPECT_TRUE(pool->isSpawned(again));
}

TEST_F(SpawnPoolTest, TwoPopUpsEachLeaveAfterTheirOwnDelay) {
    GameObject* first = pool->spawn("Tickets");
    pool->despawn(first, 1.0f);
    run(0.5);
    GameObject* second = pool->spawn("Tickets");
    pool->despawn(second, 1.0f);
    ASSERT_NE(first, second);
    // The clock is now at 1.0 s: the first one's delay is over, while the second, asked for at 0.5
    // s, stays until 1.5 s.
    run(0.5);
    EXPECT_FALSE(pool->isSpawned(first));
    EXPECT_TRUE(pool->isSpawned(second));
    run(0.5);
    EXPECT_FALSE(pool->isSpawned(second));
}

TEST_F(SpawnPoolTest, DespawnAllTakesEverythingBackAndCancelsTimers) {
    GameObject* lane = GameObject::create("Lane");
    std::vector<GameObject*> out;
    // Parented outside the pool, so the loop below also shows that despawnAll brings them back
    // under its root.
    for (int i = 0; i < 3; ++i) out.push_back(pool->spawn("Ball", {.parent = lane}));
    out.push_back(pool->spawn("Tickets"));
    pool->despawn(out.back(), 0.5f);
    pool->despawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0);
    for (GameObject* o : out) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), root);
    }
    GameObject* again = pool->spawn("Tickets");
    // Runs past the 0.5 s delay set before despawnAll; a timer left over could take the reused
    // object away.
    run(1.0);
    EXPECT_TRUE(pool->isSpawned(again));
}

TEST_F(SpawnPoolTest, ObjectsThatDiedElsewhereAreForgottenAndReplaced) {
    GameObject* floor = GameObject::create("Floor");
    GameObject* segment = pool->spawn("Ball", {.parent = floor});
    Ref<GameObject> segmentRef(segment);
    // The segment dies as a child of the floor, without any despawn call, so the pool has to
    // notice by itself that it is gone.
    GameObject::destroy(floor);
    run(kStep);
    ASSERT_FALSE(segmentRef);
    EXPECT_EQ(pool->spawnedCount(), 0);
    GameObject* fresh = pool->spawn("Ball");
    // The dead instance must be neither handed out again nor counted: the pool makes a new one.
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(pool->isSpawned(fresh));
}

}  // namespace
}  // namespace vt
