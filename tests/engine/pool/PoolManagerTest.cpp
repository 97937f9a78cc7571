// Pools by name across scene changes, and objects outliving their pool.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace vt {
namespace {

Prefab plain(const char* name) {
    // The lambda keeps the pointer, not a copy of the text, so the name must outlive the prefab;
    // string literals do.
    return [name](GameObject* parent) { return GameObject::create(name, parent); };
}

class PoolRegistry : public ::testing::Test {
protected:
    PoolRegistry() {
        // An empty scene: loading it shows what goes away with the scene before it.
        engine.registerScene("Scene_Hall", [](SceneBuild&) {});
        engine.registerScene("Scene_RollerMode", [](SceneBuild& build) {
            build.step([] {
                GameObject* boxes = GameObject::create("BoxItemPoolManager");
                // The 2 asks for two instances up front, which the scene test finds waiting right
                // after the load.
                boxes->addComponent<SpawnPool>("Boxes")->addTemplate({"Box", plain("Box"), 2});
            });
        });
    }
    Engine engine;
};

TEST_F(PoolRegistry, PoolsOnAKeptRootSurviveSceneChangesAndSceneLocalOnesGo) {
    GameObject* allRoot = GameObject::create("AllSpawnPoolRoot");
    // Marking the root is enough: the pool sits on a child of it and is kept along with it.
    GameObject::dontDestroyOnLoad(allRoot);
    GameObject* effects = GameObject::create("TicketsPoolManager", allRoot);
    SpawnPool* kept = effects->addComponent<SpawnPool>("Tickets");
    EXPECT_EQ(PoolManager::find("Tickets"), kept);

    ASSERT_TRUE(engine.loadSceneNow("Scene_RollerMode"));
    SpawnPool* boxes = PoolManager::find("Boxes");
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->despawnedCount(), 2);
    EXPECT_EQ(PoolManager::find("Tickets"), kept);

    ASSERT_TRUE(engine.loadSceneNow("Scene_Hall"));
    EXPECT_EQ(PoolManager::find("Boxes"), nullptr);
    EXPECT_EQ(PoolManager::find("Tickets"), kept);
    // The whole list is compared, so a dead pool's name left behind would show here even though
    // find returns null for it.
    EXPECT_EQ(PoolManager::poolNames(), std::vector<std::string>{"Tickets"});

    // Coming back makes a fresh pool under the same name.
    ASSERT_TRUE(engine.loadSceneNow("Scene_RollerMode"));
    EXPECT_NE(PoolManager::find("Boxes"), nullptr);
}

TEST_F(PoolRegistry, SecondLivePoolOfTheSameNameIsNotListed) {
    SpawnPool* first = GameObject::create("A")->addComponent<SpawnPool>("Effects");
    SpawnPool* second = GameObject::create("B")->addComponent<SpawnPool>("Effects");
    EXPECT_EQ(PoolManager::find("Effects"), first);
    GameObject::destroy(&first->gameObject());
    // The frame lets the destroy take effect; the pool is looked up only after that.
    engine.frame(1.0 / 60.0);
    // The second pool does not move up when the listed one dies: the name stays free.
    EXPECT_EQ(PoolManager::find("Effects"), nullptr);
    second->addTemplate({"x", plain("x"), 0});
    EXPECT_NE(second->spawn("x"), nullptr);  // unlisted, it still works for whoever holds it
}

TEST_F(PoolRegistry, ObjectWhosePoolDiedIsHandledWithoutACrash) {
    GameObject* root = GameObject::create("PoolRoot");
    SpawnPool* pool = root->addComponent<SpawnPool>("Segments");
    pool->addTemplate({"Segment", plain("Segment"), 1});
    GameObject* tower = GameObject::create("Tower");
    // This takes the one preloaded instance and hangs it under the tower, outside the pool's root;
    // the next spawn has to make a new one.
    GameObject* segment = pool->spawn("Segment", {.parent = tower});
    GameObject* despawned = pool->spawn("Segment");
    pool->despawn(despawned);
    // Refs turn false when their object dies, where the raw pointers could no longer be looked at.
    Ref<GameObject> despawnedRef(despawned);
    Ref<SpawnPool> poolRef(pool);

    GameObject::destroy(root);
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(poolRef);
    EXPECT_FALSE(despawnedRef);  // it lived under the pool's root
    ASSERT_TRUE(segment->activeSelf());
    // False because no pool took the segment back, yet the call still switches it off, so it does
    // not stay visible in the tower.
    EXPECT_FALSE(PoolManager::despawn(segment));
    EXPECT_FALSE(segment->activeSelf());
    // One more frame runs with the orphan still in the scene, to show that nothing reaches for the
    // dead pool later.
    engine.frame(1.0 / 60.0);
}

TEST_F(PoolRegistry, DespawnByObjectFindsItsPool) {
    GameObject* root = GameObject::create("PoolRoot");
    SpawnPool* pool = root->addComponent<SpawnPool>("Shadows");
    pool->addTemplate({"HelixShadow", plain("HelixShadow"), 0});
    GameObject* mark = pool->spawn("HelixShadow");
    // The caller passes only the object; the pool's own isSpawned then confirms that the right
    // pool took it back.
    EXPECT_TRUE(PoolManager::despawn(mark));
    EXPECT_FALSE(pool->isSpawned(mark));
}

}  // namespace
}  // namespace vt
