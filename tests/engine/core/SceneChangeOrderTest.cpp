// A scene change ends the old scene before the new one begins: a controller of the old scene that
// clears its static instance in OnDestroy must not clear the instance the new scene's controller has
// just set in Awake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string>* g_journal = nullptr;

class Noted : public Behaviour {
public:
    static Noted* instance;
    explicit Noted(std::string label) : label_(std::move(label)) {}
    void Awake() override {
        instance = this;
        g_journal->push_back(label_ + ".Awake");
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        g_journal->push_back(label_ + ".OnDestroy");
    }

private:
    std::string label_;
};
Noted* Noted::instance = nullptr;

// A scene of two objects, one with a child, each with a noted behaviour, built over several steps.
SceneBuilder notedScene(const std::string& scene) {
    return [scene](SceneBuild& build) {
        build.step([scene] { GameObject::create(scene + "Controller")->addComponent<Noted>(scene + ".controller"); });
        build.step([scene] {
            GameObject* panel = GameObject::create(scene + "Panel");
            panel->addComponent<Noted>(scene + ".panel");
            GameObject::create("Row", panel)->addComponent<Noted>(scene + ".row");
        });
    };
}

// The position of the last entry of `scene` ending in `hook`, or of the first one (`last` false).
long place(const std::vector<std::string>& journal, const std::string& scene, const std::string& hook, bool last) {
    long found = -1;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        const std::string& e = journal[i];
        if (e.rfind(scene + ".", 0) == 0 && e.size() >= hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) {
            found = static_cast<long>(i);
            if (!last) break;
        }
    }
    return found;
}

TEST(SceneChange, EveryOnDestroyOfTheOldSceneRunsBeforeAnyAwakeOfTheNewOne) {
    std::vector<std::string> journal;
    g_journal = &journal;
    {
        Engine engine;
        engine.registerScene("Hall", notedScene("Hall"));
        engine.registerScene("Lane", notedScene("Lane"));
        ASSERT_TRUE(engine.loadSceneNow("Hall"));
        engine.frame(kFrame);
        for (const bool background : {true, false}) {
            SCOPED_TRACE(background ? "a background load" : "a load at once");
            const std::string from = engine.activeSceneName();
            const std::string to = from == "Hall" ? "Lane" : "Hall";
            journal.clear();
            if (background) {
                auto op = engine.loadSceneAsync(to);
                for (int i = 0; i < 10 && !op->isDone(); ++i) engine.frame(kFrame);
                ASSERT_TRUE(op->isDone());
            } else {
                ASSERT_TRUE(engine.loadSceneNow(to));
            }
            ASSERT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.ends_with(".OnDestroy"); }), 3);
            ASSERT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.ends_with(".Awake"); }), 3);
            EXPECT_LT(place(journal, from, "OnDestroy", true), place(journal, to, "Awake", false))
                << ::testing::PrintToString(journal);
            // The new scene's controller is the one left standing.
            ASSERT_NE(Noted::instance, nullptr);
            EXPECT_EQ(Noted::instance->gameObject().scene(), &engine.activeScene());
            engine.frame(kFrame);
        }
    }
    g_journal = nullptr;
}

}  // namespace
}  // namespace vt
