#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes every hook it hears into a shared journal.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string label = "r") : journal_(journal), label_(std::move(label)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); ++updates; }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    int updates = 0;

private:
    void note(const char* what) { journal_->push_back(label_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

// Finds its child in Awake, as the game's controllers do.
class FindsChild : public Behaviour {
public:
    void Awake() override { found = gameObject().findChild("Knob"); }
    GameObject* found = nullptr;
};

// Keeps a static instance, set in Awake and cleared when it dies.
class Singleton : public Behaviour {
public:
    static Singleton* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
Singleton* Singleton::instance = nullptr;

class Ticker : public Behaviour {
public:
    Coroutine Tick() {
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    int ticks = 0;
};

TEST(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it as it closes
    Engine engine;
    GameObject* o = GameObject::create("o");
    o->addComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST(Lifecycle, DeactivatingStopsUpdatesAndSequences) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it as it closes
    Engine engine;
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", parent);
    auto* rec = child->addComponent<Recorder>(&journal);
    auto* ticker = child->addComponent<Ticker>();
    engine.frame(kFrame);
    ticker->StartCoroutine(ticker->Tick());
    engine.frame(kFrame);
    const int ticksBefore = ticker->ticks;
    const int updatesBefore = rec->updates;

    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal.back(), "r.OnDisable");
    for (int i = 0; i < 5; ++i) engine.frame(kFrame);
    EXPECT_EQ(rec->updates, updatesBefore);
    EXPECT_EQ(ticker->ticks, ticksBefore);
    EXPECT_EQ(ticker->runningCoroutineCount(), 0);

    // Coming back resumes updates, not the stopped sequence; Start does not run twice.
    parent->setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(rec->updates, updatesBefore + 1);
    EXPECT_EQ(ticker->ticks, ticksBefore);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it as it closes
    Engine engine;
    {
        BuildScope scope;
        GameObject* o = GameObject::create("o");
        auto* rec = o->addComponent<Recorder>(&journal);
        rec->setEnabled(false);
    }
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
}

TEST(Lifecycle, PrefabWakesAfterItsWholeTreeIsBuilt) {
    Engine engine;
    Prefab prefab = [](GameObject* parent) {
        GameObject* root = GameObject::create("Slider", parent);
        root->addComponent<FindsChild>();
        GameObject::create("Knob", root);  // made after the behaviour was added
        return root;
    };
    GameObject* made = instantiate(prefab);
    ASSERT_NE(made, nullptr);
    auto* finder = made->getComponent<FindsChild>();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->found, made->findChild("Knob"));
}

TEST(Lifecycle, DestroyIsDeferredAndReferencesDoNotDangle) {
    std::vector<std::string> journal;  // outlives the engine, which still reports to it as it closes
    Engine engine;
    GameObject* o = GameObject::create("doomed");
    auto* single = o->addComponent<Singleton>();
    o->addComponent<Recorder>(&journal);
    Ref<GameObject> ref(o);
    Ref<Singleton> singleRef(single);
    EXPECT_EQ(Singleton::instance, single);
    engine.frame(kFrame);

    GameObject::destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(GameObject::find("doomed"), o);
    engine.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(singleRef);
    EXPECT_EQ(Singleton::instance, nullptr);
    EXPECT_EQ(GameObject::find("doomed"), nullptr);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    // A new object reusing the slot is not mistaken for the dead one.
    GameObject* other = GameObject::create("other");
    EXPECT_NE(ref.get(), other);
}

TEST(Lifecycle, FindChildByNameAndPath) {
    Engine engine;
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", root);
    GameObject* b = GameObject::create("b", a);
    EXPECT_EQ(root->findChild("a"), a);
    EXPECT_EQ(root->findChild("b"), nullptr);  // only direct children by plain name
    EXPECT_EQ(root->findChild("a/b"), b);
    EXPECT_EQ(root->findChild("a/c"), nullptr);
}

TEST(Lifecycle, WorldTransformFollowsParents) {
    Engine engine;
    GameObject* tower = GameObject::create("tower");
    GameObject* floor = GameObject::create("floor", tower);
    floor->transform().setLocalPosition({1, 0, 0});
    tower->transform().setLocalEulerAngles({0, 90, 0});
    const Vec3 p = floor->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, -1.0f, 1e-5f);
    // Re-parenting with world kept leaves the object where it was.
    floor->setParent(nullptr, true);
    EXPECT_NEAR(floor->transform().position().z, -1.0f, 1e-5f);
    const Vec3 e = math::eulerAngles(floor->transform().rotation());
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

struct LateSystem : EngineSystem {
    int frames = 0;
    void beginFrame() override { ++frames; }
};

// Makes another system from inside its own hook, as a first collider enabled by a tween would.
struct SpawningSystem : EngineSystem {
    void animate(float, float) override { Engine::current().ensureSystem<LateSystem>(); }
};

TEST(Lifecycle, ASystemMadeInsideAHookJoinsFromTheNextWalk) {
    Engine engine;
    engine.ensureSystem<SpawningSystem>();
    engine.frame(1.0 / 60.0);
    ASSERT_NE(engine.system<LateSystem>(), nullptr);
    EXPECT_EQ(engine.system<LateSystem>()->frames, 0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.system<LateSystem>()->frames, 1);
}

TEST(Lifecycle, AnObjectHiddenWhileItsSceneIsBuiltKeepsItsChildrenAsleepWhenTheSceneWakes) {
    std::vector<std::string> journal;
    Engine engine;
    engine.registerScene("built", [&journal](SceneBuild& b) {
        b.step([&journal] {
            GameObject* window = GameObject::create("window");
            GameObject* button = GameObject::create("button", window);
            button->addComponent<Recorder>(&journal);
            window->setActive(false);
        });
    });
    ASSERT_TRUE(engine.loadSceneNow("built"));
    engine.frame(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnEnable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 0);
}

}  // namespace
}  // namespace vt
