// The lifecycle at its edges: a behaviour switched off before it started, an Awake that switches its
// own object off, a component that never woke, and an object made in the middle of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using Journal = std::vector<std::string>;

// Notes every hook it hears, and can run a piece of work in one of them.
class Hooks : public Behaviour {
public:
    // The journal is borrowed, not owned. Tests declare it before the Engine so that it is
    // destroyed later, since hooks may still write to it while the engine closes.
    Hooks(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override {
        note("Awake");
        // Noted before the callback runs, so the journal shows Awake first even when the callback
        // switches the object off.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override {
        note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    std::function<void(Hooks&)> onAwake;
    std::function<void(Hooks&)> onUpdate;

private:
    void note(const char* hook) { journal_->push_back(label_ + "." + hook); }
    Journal* journal_;
    std::string label_;
};

// Picks one label's entries, in order, and strips the label: for "h", "h.Awake" becomes "Awake".
// The dot is part of the match, so "h" does not pick up a longer label that merely begins with h.
Journal only(const Journal& journal, const std::string& label) {
    Journal out;
    for (const std::string& e : journal) {
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    }
    return out;
}

TEST(LifecycleEdges, ABehaviourDisabledBeforeItsStartNeverStartsUntilEnabled) {
    Journal journal;
    Engine engine;
    GameObject* o = GameObject::create("o");
    auto* hooks = o->addComponent<Hooks>(&journal, "h");
    // With no BuildScope open, addComponent has already run Awake and OnEnable, so switching off
    // here adds OnDisable. Start was still waiting for a frame.
    hooks->setEnabled(false);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    EXPECT_EQ(only(journal, "h"), (Journal{"Awake", "OnEnable", "OnDisable"}));
    EXPECT_FALSE(hooks->hasStarted());

    // Switched off again between two frames after being switched on: still no Start.
    hooks->setEnabled(true);
    hooks->setEnabled(false);
    engine.frame(kFrame);
    EXPECT_FALSE(hooks->hasStarted());

    journal.clear();
    hooks->setEnabled(true);
    engine.frame(kFrame);
    const Journal frame = only(journal, "h");
    // Fixed steps may fall between Start and Update, so only the two first entries and the last
    // are pinned down.
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(frame[0], "OnEnable");
    EXPECT_EQ(frame[1], "Start");
    EXPECT_EQ(frame.back(), "LateUpdate");
}

TEST(LifecycleEdges, AnAwakeThatDeactivatesItsOwnObjectGetsNoOnEnable) {
    Journal journal;
    Engine engine;
    GameObject* o = nullptr;
    Hooks* hooks = nullptr;
    {
        // The scope holds Awake back until it closes. Without it Awake would run inside
        // addComponent, before onAwake is set, and the window would never switch itself off.
        BuildScope scope;
        o = GameObject::create("Window");
        hooks = o->addComponent<Hooks>(&journal, "w");
        hooks->onAwake = [](Hooks& self) { self.gameObject().setActive(false); };
        GameObject::create("Button", o)->addComponent<Hooks>(&journal, "b");
    }
    // Awake ran as the scope closed; the frame shows that no OnEnable, Start or Update follows
    // later.
    engine.frame(kFrame);
    EXPECT_EQ(only(journal, "w"), Journal{"Awake"});
    EXPECT_TRUE(only(journal, "b").empty()) << "its child stays asleep with it";
    EXPECT_FALSE(o->activeSelf());

    // Shown later, it enables and starts as usual, without a second Awake.
    journal.clear();
    o->setActive(true);
    engine.frame(kFrame);
    const Journal shown = only(journal, "w");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "OnEnable");
    EXPECT_EQ(shown[1], "Start");
    // The button never woke while its parent was off, so its first hook on being shown is Awake,
    // unlike the window, which had already had its own.
    EXPECT_EQ(only(journal, "b").front(), "Awake");
}

TEST(LifecycleEdges, AComponentThatNeverWokeGetsNoOnDestroy) {
    // The three flags are applied before anything wakes. OnDestroy is expected exactly where Awake
    // is, and OnDisable only where OnEnable came first.
    struct Case {
        const char* what;
        bool objectActive, parentActive, componentEnabled;
        Journal expected;
    };
    const Case cases[] = {
        {"on an object made inactive", false, true, true, {}},
        {"under an inactive parent", true, false, true, {}},
        {"disabled on an active object (it woke)", true, true, false, {"Awake", "OnDestroy"}},
        {"active and enabled", true, true, true, {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        Engine engine;
        GameObject* parent = nullptr;
        {
            // Flags set inside the scope are in place before the first hook, so the disabled case
            // wakes without ever being enabled and its journal has no OnEnable or OnDisable.
            BuildScope scope;
            parent = GameObject::create("Parent");
            parent->setActive(c.parentActive);
            GameObject* o = GameObject::create("o", parent);
            o->setActive(c.objectActive);
            o->addComponent<Hooks>(&journal, "h")->setEnabled(c.componentEnabled);
        }
        engine.frame(kFrame);
        GameObject::destroy(parent);
        // Destruction waits for the end of a frame, so this second frame still runs Update and
        // LateUpdate before OnDisable and OnDestroy.
        engine.frame(kFrame);
        Journal seen = only(journal, "h");
        // Fixed steps depend on accumulated time rather than on the lifecycle, so they are left
        // out of the comparison.
        std::erase(seen, "FixedUpdate");
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(LifecycleEdges, AnObjectMadeInUpdateGetsNoLateUpdateBeforeItsStart) {
    Journal journal;
    Engine engine;
    GameObject* spawner = GameObject::create("Spawner");
    auto* hooks = spawner->addComponent<Hooks>(&journal, "spawner");
    int frame = 0;
    hooks->onUpdate = [&](Hooks&) {
        // Acts on the second frame only. The new behaviour gets Awake and OnEnable at once, inside
        // the spawner's Update, while Start waits for the next frame and holds back LateUpdate
        // with it.
        if (++frame == 2) GameObject::create("Made")->addComponent<Hooks>(&journal, "made");
    };
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(only(journal, "made"), (Journal{"Awake", "OnEnable"})) << "nothing more on the frame it was made";
    // Emptied so that what follows holds the third frame alone.
    journal.clear();
    engine.frame(kFrame);
    Journal next = only(journal, "made");
    std::erase(next, "FixedUpdate");
    EXPECT_EQ(next, (Journal{"Start", "Update", "LateUpdate"}));
}

}  // namespace
}  // namespace vt
