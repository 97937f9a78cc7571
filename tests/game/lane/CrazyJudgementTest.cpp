// The end of a crazy round decides between passing the level and game over: every target the level
// sets must be met when the round ends, a target of -1 is not one the level sets, and the combo
// target counts the best run of the round, not the run under way when it ended.
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/lane/GameSceneUIController.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

constexpr int kKinds = 5;  // score, bonus, combo, tickets, extra balls
constexpr const char* kKindNames[kKinds] = {"score", "bonus", "combo", "tickets", "extra balls"};

std::array<int, kKinds> targetsOf(int level) {
    const P_CrazyModeData* row = PrototypeManagerCenter::instance->_pCrazyModeManager->GetItemByKey(level);
    if (!row) return {-1, -1, -1, -1, -1};
    return {row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(), row->GetTargetTickets(),
            row->GetTargetExtraBall()};
}

// The first level of each different set of targets in the shipped table: every kind appears, both in
// the first three kinds and past them.
std::vector<int> levelsOfEveryShape() {
    std::map<int, int> firstOfShape;
    for (int level = 0; level < GameDate::crazyModeLevelCount; ++level) {
        const auto targets = targetsOf(level);
        int shape = 0;
        for (int k = 0; k < kKinds; ++k) {
            if (targets[static_cast<std::size_t>(k)] != -1) shape |= 1 << k;
        }
        firstOfShape.emplace(shape, level);
    }
    std::vector<int> levels;
    for (const auto& [shape, level] : firstOfShape) levels.push_back(level);
    return levels;
}

// One crazy round in a freshly booted lane, so that every case starts as a player's round does.
class CrazyRound {
public:
    explicit CrazyRound(int level) : level_(level) {
        vt::Prefs::close();
        vt::Prefs::DeleteAll();
        GameDate::resetToDefaults();
        GameController::ClassicMode = false;
        GameController::CrazyMode = true;
        vt::RunReport::clear();
        vt::Application::setPlatform(vt::RuntimePlatform::LinuxDesktop);
        vt::Resources::setAssetsDir(VANTREL_ASSETS);
        vt::NativeHost::install(engine_, std::make_unique<vt::RecordingHost>());
        registerGameScenes(engine_, "Scene_Game");
    }

    // Boots into the level, plays it so that its counters end at the targets plus `offset` (kind by
    // kind; kinds the level does not set end at their start values), and answers whether the round
    // was reported passed.
    bool play(const std::array<int, kKinds>& offset) {
        if (!engine_.loadSceneNow(bootSceneName())) return failed("no boot scene");
        const bool inLane = driver_.stepUntil([&] {
            GameDate::crazyModeLevel = level_;  // the hall's choice, set after the boot read the profile
            GameDate::showTutorial = false;
            return engine_.activeSceneName() == "Scene_Game" && GameController::instance &&
                   GameState::state == GameState::State::InGame;
        }, 60 * 12);
        if (!inLane) return failed("the round never began");
        GameController& round = *GameController::instance;
        round.TwinkleIndexList.clear();
        round.TwinkleTypeList.clear();
        const auto targets = targetsOf(level_);
        auto wanted = [&](int kind) {
            const int t = targets[static_cast<std::size_t>(kind)];
            return t == -1 ? -1 : t + offset[static_cast<std::size_t>(kind)];
        };
        // The combo: a run as long as wanted, broken by a miss, then a short run still under way at
        // the end, so the best run and the last differ.
        const int run = std::max(0, wanted(2));
        for (int i = 0; i < run; ++i) round.JudgeBallEnter(3);
        round.JudgeBallEnter(8);
        round.JudgeBallEnter(4);
        // The other figures as the round left them.
        round.Score_Current = std::max(0, wanted(0));
        round.Scorebouns = std::max(1, wanted(1));
        round.ticketsCount = std::max(0, wanted(3));
        round.extraBallCount = std::max(0, wanted(4));
        // The last ball has dropped below the lane; the round ends and hands over to its end screen.
        round.VantrelCount = 0;
        for (const auto& ball : round.AllVantrel) {
            if (ball) ball->transform().setPosition({0.0f, -3.0f, 0.0f});
        }
        if (!driver_.stepUntil([&] { return GameState::state == GameState::State::GameOver; }, 10)) {
            return failed("the round did not end");
        }
        driver_.stepUntil([&] { return round.showFinalUI; }, 60 * 4);
        driver_.step(5);
        // What the player sees: the pass-level window or the game-over window, and what passing keeps.
        const GameSceneUIController* screen = GameSceneUIController::instance;
        if (!screen) return failed("no lane screen");
        const bool passed = screen->flag_ShowPassLevel;
        EXPECT_NE(screen->flag_ShowPassLevel, screen->flag_ShowGameOver);
        EXPECT_EQ(GameDate::crazyModeLevelFinishLock[static_cast<std::size_t>(level_)], !passed) << "finished";
        EXPECT_EQ(GameDate::crazyModeLevelLock[static_cast<std::size_t>(level_ + 1)], !passed) << "next level open";
        // What the run reports says the same.
        const auto& rounds = vt::RunReport::document()["rounds"];
        if (rounds.size() != 1) return failed("not one round reported");
        EXPECT_EQ(rounds.back()["mode"], "crazy");
        EXPECT_EQ(rounds.back()["level"], level_);
        EXPECT_EQ(rounds.back()["passed"].get<bool>(), passed) << "the report and the screen disagree";
        return passed;
    }

private:
    bool failed(const char* why) {
        ADD_FAILURE() << why;
        return false;
    }

    int level_ = 0;
    vt::Engine engine_;
    vt::HeadlessDriver driver_{engine_};
};

bool playLevel(int level, const std::array<int, kKinds>& offset) { return CrazyRound(level).play(offset); }

struct Level {
    int level = 0;
    std::array<int, kKinds> targets{};
};

// The shipped table's first level of each set of targets, read from a boot.
std::vector<Level> shippedLevelsOfEveryShape() {
    CrazyRound boot(0);
    std::vector<Level> levels;
    if (!vt::Engine::current().loadSceneNow(bootSceneName()) || !PrototypeManagerCenter::instance) return levels;
    for (const int level : levelsOfEveryShape()) levels.push_back({level, targetsOf(level)});
    return levels;
}

TEST(CrazyJudgement, ARoundPassesExactlyOnEveryTargetAndFailsOneShortOfAny) {
    const std::vector<Level> levels = shippedLevelsOfEveryShape();
    ASSERT_GE(levels.size(), 5u);
    std::array<int, kKinds> kindsJudged{};
    for (const auto& [level, targets] : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_TRUE(playLevel(level, {0, 0, 0, 0, 0})) << "every target met exactly";
        for (int k = 0; k < kKinds; ++k) {
            if (targets[static_cast<std::size_t>(k)] == -1) continue;
            std::array<int, kKinds> short1{};
            short1[static_cast<std::size_t>(k)] = -1;
            EXPECT_FALSE(playLevel(level, short1)) << "one short of the " << kKindNames[k] << " target";
            ++kindsJudged[static_cast<std::size_t>(k)];
        }
        EXPECT_TRUE(playLevel(level, {25, 1, 2, 1, 1})) << "every target beaten";
    }
    for (int k = 0; k < kKinds; ++k) EXPECT_GT(kindsJudged[static_cast<std::size_t>(k)], 0) << kKindNames[k];
}

}  // namespace
}  // namespace lane_test
