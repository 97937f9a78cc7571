// A pooled object handed out again wakes (OnEnable) where it was asked to be, not where it was left:
// an effect shown at a hole must not flash for a frame at the hole it was last shown at.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"

namespace vt {
namespace {

// Notes where it stands each time it wakes.
class WakesAt : public Behaviour {
public:
    void OnEnable() override {
        position = transform().position();
        rotation = transform().rotation();
        ++wakes;
    }
    Vec3 position{0.0f};
    Quat rotation = math::kIdentity;
    int wakes = 0;
};

struct Place {
    Vec3 position;
    Vec3 euler;
    int parent;  // 0: the pool's own object, 1 and 2: two holders elsewhere
};

TEST(PoolRespawn, AnInstanceSpawnedAgainIsAtTheRequestedPlaceWhenItWakes) {
    Engine engine;
    GameObject* root = GameObject::create("EffectPools");
    root->transform().setLocalPosition({0, -5, 0});
    auto* pool = root->addComponent<SpawnPool>("Effects");
    pool->addTemplate({"Burst", [](GameObject* parent) {
                           GameObject* o = GameObject::create("Burst", parent);
                           o->addComponent<WakesAt>();
                           return o;
                       }, 1});
    GameObject* holders[3] = {root, GameObject::create("HoleA"), GameObject::create("HoleB")};
    holders[1]->transform().setLocalPosition({10, 0, 0});
    holders[2]->transform().setLocalPosition({0, 0, -7});
    holders[2]->transform().setLocalEulerAngles({0, 90, 0});

    const Place places[] = {
        {{1, 2, 3}, {0, 0, 0}, 1},    {{-4, 0.5f, 2}, {-90, 0, 0}, 1}, {{0, 0, 0}, {0, 45, 0}, 2},
        {{3, 3, 3}, {0, 0, 30}, 0},   {{1, 2, 3}, {0, 0, 0}, 2},       {{7, -1, 0}, {10, 20, 30}, 1},
    };
    GameObject* first = nullptr;
    for (const Place& p : places) {
        SCOPED_TRACE(::testing::PrintToString(p.position));
        const Quat turn = math::euler(p.euler);
        GameObject* item = pool->spawn("Burst", {.position = p.position, .rotation = turn, .parent = holders[p.parent]});
        ASSERT_NE(item, nullptr);
        if (!first) first = item;
        EXPECT_EQ(item, first) << "the one instance comes back each time";
        const auto* seen = item->getComponent<WakesAt>();
        EXPECT_LT(glm::distance(seen->position, p.position), 1e-4f);
        EXPECT_LT(math::angleBetween(seen->rotation, turn), 0.1f);
        EXPECT_LT(glm::distance(item->transform().position(), p.position), 1e-4f);
        EXPECT_EQ(item->parent(), holders[p.parent]);
        pool->despawn(item);
    }
    EXPECT_EQ(first->getComponent<WakesAt>()->wakes, 6);
}

}  // namespace
}  // namespace vt
