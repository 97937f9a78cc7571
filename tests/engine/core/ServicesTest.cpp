/*
 * Exercises the engine's small services: random numbers, opening web addresses, messages sent to
 * objects by name, and a stable sort. Random and Application hold static state, so tests seed the
 * one and put back the opener of the other. Messages need a live Engine, because they are
 * delivered by its frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Random.h"

namespace vt {
namespace {

TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    Random::seed(42);
    std::set<int> seen;
    // With five possible values, 2000 draws make it practically certain that each turns up, so the
    // set shows both that 5 is reached and that 6 is not.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(1, 6));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Random::range(7, 7), 7);  // an empty range gives its bottom
    // The top is excluded, which leaves -3 as the only value.
    EXPECT_EQ(Random::range(-3, -2), -3);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::range(0.8f, 1.2f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.2f);
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    // Seeds afresh on every call, so a sequence does not depend on what was drawn before.
    auto draw = [](std::uint32_t seed) {
        Random::seed(seed);
        std::vector<int> v;
        for (int i = 0; i < 16; ++i) v.push_back(Random::range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(9), draw(9));
    EXPECT_NE(draw(9), draw(10));
}

TEST(Application, OpensOnlyWebAddressesAndNeverThroughAShell) {
    std::vector<std::string> opened;
    // Stands in for the real opener and records what gets through, so a refused address must be
    // stopped before this call.
    Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::openURL("https://vantrel.example/privacy"));
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    // Starting with a web scheme is not enough: the semicolon and spaces get it refused.
    EXPECT_FALSE(Application::openURL("https://x.example/; rm -rf ~"));
    EXPECT_FALSE(Application::openURL("javascript:alert(1)"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vantrel.example/privacy"}));
    // The opener refers to the local list, so it is removed before that list goes away.
    Application::setUrlOpener(nullptr);
}

class Receiver : public Behaviour {
public:
    bool OnMessage(std::string_view method, std::string_view text) override {
        // Returning false tells the caller that this behaviour does not handle the method.
        if (method != "didAdsCacheReadyState") return false;
        received.emplace_back(text);
        return true;
    }
    std::vector<std::string> received;
};

TEST(Application, MessagesArriveOnTheNextFrameOnTheMainThread) {
    Engine engine;
    auto* receiver = GameObject::create("AndroidManager")->addComponent<Receiver>();
    Application::sendMessage("AndroidManager", "didAdsCacheReadyState", "1");
    Application::sendMessage("Nobody", "didAdsCacheReadyState", "1");  // no receiver: logged, not fatal
    // Sending only queues the message; nothing is delivered until the frame runs.
    EXPECT_TRUE(receiver->received.empty());
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"1"}));
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(InsertionSort, SortsInPlaceAndKeepsTheOrderOfEquals) {
    struct Item {
        int key;
        char tag;
    };
    // Keys 3, 1, 3, 2, 1 sort to 1, 1, 2, 3, 3. Equal keys keep their order, b before e and a
    // before c, which gives "bedac"; an unstable sort could swap them.
    std::vector<Item> items = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};
    insertionSort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.key < y.key; });
    std::string tags;
    for (const Item& i : items) tags += i.tag;
    EXPECT_EQ(tags, "bedac");
    std::vector<int> empty;
    // An empty range must be left alone, without reading a first element.
    insertionSort(empty.begin(), empty.end(), std::less<int>());
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace vt
