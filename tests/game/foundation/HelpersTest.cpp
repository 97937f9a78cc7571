#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/GlobalDefine.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/MyUiTools.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using Helpers = ProfileFixture;

TEST_F(Helpers, RandomNumsAreDistinctAndInsideTheirRange) {
    // The upper bound is exclusive, so 1 to 6 holds exactly five numbers and drawing five must
    // give each of them once. Fifty rounds make a rare duplicate or an escaped 6 show up.
    Random::seed(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> all = MyMathTools::getRandomNums(1, 6, 5);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    const std::vector<int> some = MyMathTools::getRandomNums(-10, 10, 6);
    // A set drops duplicates, so it keeps the size 6 only if the six numbers all differ.
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 6u);
    for (const int n : some) EXPECT_TRUE(n >= -10 && n < 10) << n;
    EXPECT_TRUE(MyMathTools::getRandomNums(0, 10, 0).empty());
    EXPECT_TRUE(MyMathTools::getRandomNums(0, 10, -2).empty());
}

// Distinct numbers cannot be drawn beyond the size of the range: 0 to 3 holds three, and 5 to 5
// holds none. Each such request returns an empty list and logs one error.
TEST_F(Helpers, AskingForMoreNumbersThanTheRangeHoldsGivesNoneInsteadOfHanging) {
    EXPECT_TRUE(MyMathTools::getRandomNums(0, 3, 4).empty());
    EXPECT_TRUE(MyMathTools::getRandomNums(5, 5, 1).empty());
    EXPECT_EQ(newErrors(), 2u);
}

TEST_F(Helpers, RandomListMovesItsChoicesOutOfTheGivenList) {
    Random::seed(3);
    std::vector<int> list = {1, 2, 3};
    const std::vector<int> chosen = MyMathTools::getRandomList(2, list);
    ASSERT_EQ(chosen.size(), 2u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(chosen[0], chosen[1]);
    // The chosen items and the leftover must together be the original list, which shows that
    // nothing was copied, lost or invented.
    std::vector<int> together = {chosen[0], chosen[1], list[0]};
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, (std::vector<int>{1, 2, 3}));

    // Unlike getRandomNums, asking for too many here is no failure: the caller gets everything
    // there is and the list ends up empty.
    std::vector<int> short_ = {9};
    EXPECT_EQ(MyMathTools::getRandomList(4, short_), std::vector<int>{9});
    EXPECT_TRUE(short_.empty());
}

TEST_F(Helpers, ASaturatingAddStopsAtTheEndsOfAnInt) {
    struct Case {
        int total;
        long long delta;
        int sum;
    };
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    const Case cases[] = {
        {5, 3, 8},
        {2147483600, 200, kTop},
        {kTop, 1, kTop},
        {kTop, std::numeric_limits<long long>::max(), kTop},
        {0, 4294967296LL, kTop},
        {10, -3, 7},
        {kBottom, -1, kBottom},
        {-5, std::numeric_limits<long long>::min(), kBottom},
        {kTop, kBottom, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MyMathTools::SaturatingAdd(c.total, c.delta), c.sum) << c.total << " + " << c.delta;
}

TEST_F(Helpers, ProbabilityTests) {
    Random::seed(11);
    int zero = 0, one = 0, fifth = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        zero += MyMathTools::isProbalilityTrue(0.0f);
        one += MyMathTools::isProbalilityTrue(1.0f);
        fifth += MyMathTools::isProbalilityTrue(0.2f);
    }
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(one, kDraws);
    // With 20000 draws at 0.2 the standard deviation of the share is about 0.003, so a tolerance
    // of 0.015 is some five deviations wide.
    EXPECT_NEAR(static_cast<double>(fifth) / kDraws, 0.2, 0.015);
    for (int i = 0; i < 200; ++i) {
        const float v = MyMathTools::RandomValue(0.8f, 1.2f);
        EXPECT_TRUE(v >= 0.8f && v <= 1.2f) << v;
    }
}

struct TreeFixture : ProfileFixture {
    Engine engine;
    GameObject* root = nullptr;
    void SetUp() override {
        ProfileFixture::SetUp();
        root = GameObject::create("Window");
    }
};

TEST_F(TreeFixture, DeepSearchFindsAGrandchildAndPrefersADirectChild) {
    GameObject* button = GameObject::create("Button", root);
    GameObject* deepCount = GameObject::create("count", button);
    EXPECT_EQ(GameUtility::FindDeepChild(root, "count"), deepCount);
    // The new count is created after the one under Button, yet it must win, so direct children are
    // compared before any subtree is entered.
    GameObject* label = GameObject::create("Label", root);
    GameObject* directCount = GameObject::create("count", root);
    GameObject::create("Other", label);
    EXPECT_EQ(GameUtility::FindDeepChild(root, "count"), directCount);
    EXPECT_EQ(GameUtility::FindDeepChild(root, "Other")->parent(), label);
    EXPECT_EQ(GameUtility::FindDeepChild(root, "missing"), nullptr);
    EXPECT_EQ(GameUtility::FindDeepChild(nullptr, "count"), nullptr);
    // The target itself is not below itself.
    EXPECT_EQ(GameUtility::FindDeepChild(root, "Window"), nullptr);
}

// The match under A lies one level deeper than the one under B and was created later. It still
// wins, so the search finishes A's whole subtree before it enters B and does not go level by
// level.
TEST_F(TreeFixture, DeepSearchSearchesEarlierSubtreesFirst) {
    GameObject* a = GameObject::create("A", root);
    GameObject* b = GameObject::create("B", root);
    GameObject* inB = GameObject::create("x", b);
    GameObject* inA = GameObject::create("x", GameObject::create("A1", a));
    (void)inB;
    EXPECT_EQ(GameUtility::FindDeepChild(root, "x"), inA);
}

TEST_F(TreeFixture, DeepSearchForAComponent) {
    GameObject* holder = GameObject::create("roll", GameObject::create("Sounds", root));
    auto* source = holder->addComponent<AudioSource>();
    GameObject::create("empty", root);
    EXPECT_EQ(GameUtility::FindDeepChild<AudioSource>(root, "roll"), source);
    // Null covers both cases: the object exists without the component, or no object has the name.
    EXPECT_EQ(GameUtility::FindDeepChild<AudioSource>(root, "empty"), nullptr);
    EXPECT_EQ(GameUtility::FindDeepChild<AudioSource>(root, "missing"), nullptr);
}

TEST_F(TreeFixture, ShowingAndHidingObjects) {
    GameObject* a = GameObject::create("a", root);
    GameObject* b = GameObject::create("b", root);
    MyUiTools::DisableUIGameObject(a);
    EXPECT_FALSE(a->activeSelf());
    MyUiTools::EnableUIGameObject(a);
    EXPECT_TRUE(a->activeSelf());
    // The null sits in the middle so that b proves the loop goes on past it.
    GameObject* both[] = {a, nullptr, b};
    MyUiTools::DisableUIGameObject(both);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    MyUiTools::EnableUIGameObject(both);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(newErrors(), 2u);  // the missing one, each time
}

TEST_F(Helpers, ScaleFactorsFollowTheScreen) {
    Engine engine(EngineConfig{1080, 1920});
    // The factors are relative to 480 by 800: 1080 / 480 = 2.25 and 1920 / 800 = 2.4. The REC
    // forms are the reciprocals.
    EXPECT_FLOAT_EQ(GlobalDefine::SCREEN_SCALE_WIDTH(), 2.25f);
    EXPECT_FLOAT_EQ(GlobalDefine::SCREEN_SCALE_HEIGHT(), 2.4f);
    EXPECT_FLOAT_EQ(GlobalDefine::SCREEN_SCALE_WIDTH_REC(), 480.0f / 1080.0f);
    EXPECT_FLOAT_EQ(GlobalDefine::SCREEN_SCALE_HEIGHT_REC(), 800.0f / 1920.0f);
    // The factor follows a resize at once, so it must not be computed once and kept.
    engine.setScreenSize(480, 800);
    EXPECT_FLOAT_EQ(GlobalDefine::SCREEN_SCALE_WIDTH(), 1.0f);
}

}  // namespace
}  // namespace vt::testing
