/*
 * Loads small registered scenes through a real Engine, at once or in the background, and checks
 * progress, waking and what outlives a change. A builder only queues steps; the engine runs them,
 * then wakes the new objects when the scene is activated. Awakened counts those wakings in a
 * static that outlives each engine, so a test that reads it sets it to zero first.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Awakened : public Behaviour {
public:
    static int count;
    void Awake() override { ++count; }
};
int Awakened::count = 0;

// A scene of `pieces` steps, each making one object.
SceneBuilder piecesScene(int pieces) {
    // The count is copied because the engine calls the builder after piecesScene has returned.
    return [pieces](SceneBuild& build) {
        for (int i = 0; i < pieces; ++i) {
            // A step may run after the loop has ended, so it holds its own copy of i; a reference
            // would dangle.
            build.step([i] { GameObject::create("piece" + std::to_string(i))->addComponent<Awakened>(); });
        }
    };
}

TEST(Scene, BackgroundLoadClimbsToNinetyPercentAndWaitsForActivation) {
    Engine engine;
    engine.registerScene("Lane", piecesScene(4));
    Awakened::count = 0;
    auto op = engine.loadSceneAsync("Lane");
    ASSERT_TRUE(op);
    // Set before the first frame, so the load cannot activate on its own.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Ten frames are more than four steps need, so the last readings show progress resting at the
    // held value.
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame);
        progress.push_back(op->progress());
    }
    // Real progress over several frames, never past 0.9 while activation is held.
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Awakened::count, 0);  // nothing of the new scene wakes before it is shown
    EXPECT_NE(engine.activeSceneName(), "Lane");

    op->allowSceneActivation = true;
    // With the steps already done, a single frame is enough to activate the scene and wake its
    // four objects.
    engine.frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "Lane");
    EXPECT_EQ(Awakened::count, 4);
    EXPECT_EQ(engine.scenesEntered().back(), "Lane");
}

TEST(Scene, SurvivorsSurviveAndTheRestIsDestroyed) {
    Engine engine;
    engine.registerScene("Boot", piecesScene(1));
    engine.registerScene("Hall", piecesScene(2));
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    GameObject* keeper = GameObject::create("Fade");
    GameObject* keeperChild = GameObject::create("Overlay", keeper);
    GameObject::dontDestroyOnLoad(keeper);
    // Refs turn false when their object dies, so they can be tested after the change, where a
    // plain pointer to piece0 would dangle.
    Ref<GameObject> keeperRef(keeper), childRef(keeperChild), pieceRef(GameObject::find("piece0"));
    ASSERT_TRUE(pieceRef);

    auto op = engine.loadSceneAsync("Hall");
    // The limit makes a load that never finishes fail the next check instead of hanging the test.
    for (int i = 0; i < 10 && !op->isDone(); ++i) engine.frame(kFrame);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(keeperRef);
    // Only the parent was marked as kept; the child survives with it.
    EXPECT_TRUE(childRef);
    EXPECT_EQ(GameObject::find("Fade"), keeper);
    EXPECT_FALSE(pieceRef);  // the boot scene's own objects are gone
    // Boot makes piece0 alone, so piece1 can only come from Hall.
    EXPECT_NE(GameObject::find("piece1"), nullptr);
    EXPECT_EQ(engine.scenesEntered(), (std::vector<std::string>{"Boot", "Hall"}));
}

TEST(Scene, UnknownSceneIsAnErrorNotACrash) {
    Engine engine;
    EXPECT_FALSE(engine.loadSceneAsync("Nowhere"));
    EXPECT_FALSE(engine.loadSceneNow("Nowhere"));
    // A refused load must leave the engine able to run, even with no scene ever loaded.
    engine.frame(kFrame);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(Scene, ObjectsAddedToAKeptObjectDuringASceneBuildWakeAtOnce) {
    Engine engine;
    engine.registerScene("Boot", [](SceneBuild& build) { build.step([] { GameObject::create("PoolRoot"); }); });
    engine.registerScene("Lane", [](SceneBuild& build) {
        build.step([] { GameObject::create("ball", GameObject::find("PoolRoot"))->addComponent<Awakened>(); });
    });
    ASSERT_TRUE(engine.loadSceneNow("Boot"));
    // Without this the root would go with Boot, and the next scene's ball would lose its parent.
    GameObject::dontDestroyOnLoad(GameObject::find("PoolRoot"));
    // Reset after Boot, so the count covers the Lane load alone.
    Awakened::count = 0;
    ASSERT_TRUE(engine.loadSceneNow("Lane"));
    // The new ball lives under the kept root, not in the new scene, so nothing else would wake it.
    EXPECT_EQ(Awakened::count, 1);
    EXPECT_TRUE(GameObject::find("PoolRoot")->findChild("ball")->isBorn());
}

}  // namespace
}  // namespace vt
