// The three game tables as the game loads them at boot, from the build's compiled content, and the
// managers' handling of missing and repeated pids and of missing tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TableBytes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/CaptionText.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceManagerCenter.h"

namespace {

// Points the resources at another assets folder for as long as it lives, then puts the former one
// back. The setting is global, so without the restore a later test would look for its files in the
// wrong folder.
class AssetsDir {
public:
    explicit AssetsDir(const std::filesystem::path& dir) : previous_(vt::Resources::assetsDir()) {
        vt::Resources::setAssetsDir(dir);
    }
    ~AssetsDir() { vt::Resources::setAssetsDir(previous_); }

private:
    std::filesystem::path previous_;
};

// Boots the tables once for the whole suite. The tests share the loaded rows and only read them,
// so they can run in any order.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder has to be set before addComponent, because the tables are read while the
        // component wakes.
        assets_ = new AssetsDir(VANTREL_ASSETS);
        engine_ = new vt::Engine();
        LogCapture log;
        // As the boot scene does: the data object, whose facade loads the tables as it wakes.
        facade_ = vt::GameObject::create("DataCenter")->addComponent<ResourceManagerCenter>();
        // Copied out here because the capture ends with this function, while the test that checks
        // the errors runs later.
        bootErrors_ = log.all();
    }
    static void TearDownTestSuite() {
        // The engine goes first, while the assets folder is still the shipped one; only then is
        // the former folder restored.
        delete engine_;
        delete assets_;
    }
    static PrototypeManagerCenter& tables() { return *PrototypeManagerCenter::instance; }

    static inline AssetsDir* assets_ = nullptr;
    static inline vt::Engine* engine_ = nullptr;
    static inline ResourceManagerCenter* facade_ = nullptr;
    static inline std::string bootErrors_;
};

}  // namespace

TEST_F(ShippedTables, AllThreeLoadAtBootWithoutAnError) {
    ASSERT_NE(PrototypeManagerCenter::instance, nullptr);
    EXPECT_TRUE(tables().AllTablesLoaded());
    EXPECT_EQ(bootErrors_, "");
    EXPECT_EQ(tables()._pCrazyModeManager->Count(), 255u);
    EXPECT_EQ(tables()._pHelixModeManager->Count(), 100u);
    EXPECT_GE(tables()._pLanguageInfoManager->Count(), 82u);
}

TEST_F(ShippedTables, TheTableFilesStayCachedAfterTheReaderUnloadsThem) {
    for (const char* name : {"P_CrazyMode", "P_HelixMode", "P_LanguageInfo"}) {
        EXPECT_TRUE(facade_->GetResourceLoader()->IsAlreadyInMemory(std::string("package_data_prototype/") + name));
    }
}

TEST_F(ShippedTables, EveryCrazyLevelSetsExactlyThreeTargets) {
    for (std::int32_t level = 0; level < 255; ++level) {
        const P_CrazyModeData* row = tables()._pCrazyModeManager->GetItemByKey(level);
        ASSERT_NE(row, nullptr) << level;
        const int targets[] = {row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(), row->GetTargetTickets(),
                               row->GetTargetExtraBall()};
        // A target of -1 counts as not set. Of the five possible targets exactly two must be -1,
        // which leaves three.
        EXPECT_EQ(std::count(std::begin(targets), std::end(targets), -1), 2) << level;
        EXPECT_FALSE(row->GetDocument().empty());
    }
}

TEST_F(ShippedTables, EveryRowTheHallAndShopReadHasItsCaptions) {
    // The pids have gaps, so they are listed instead of looped over as a range. Both caption
    // columns must still hold text once their escapes are resolved.
    for (const int pid : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, 24, 25}) {
        const P_LanguageInfoData* row = tables()._pLanguageInfoManager->GetItemByKey(pid);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(CaptionText::Resolve(row->GetValueE()).empty()) << pid;
        EXPECT_FALSE(CaptionText::Resolve(row->GetValueC()).empty()) << pid;
    }
    EXPECT_EQ(tables()._pLanguageInfoManager->GetItemByKey(0)->GetValueE(), "CLASSIC");
    EXPECT_EQ(tables()._pLanguageInfoManager->GetItemByKey(0)->GetSceneBuff(), 0);
    EXPECT_EQ(tables()._pLanguageInfoManager->GetItemByKey(0)->GetBallBuff(), 0.0f);
}

TEST_F(ShippedTables, AnAbsentPidLogsTheRowClassTheMessageAndThePid) {
    LogCapture log;
    // Pid 100 is just past the last row, 99, which the end of this test finds.
    EXPECT_EQ(tables()._pHelixModeManager->GetItemByKey(100), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"P_HelixModeData: no row with pid 100"});
    EXPECT_EQ(tables()._pCrazyModeManager->GetItemByKeyForeach(255), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);  // the foreach look-up is silent
    EXPECT_NE(tables()._pHelixModeManager->GetItemByKey(99), nullptr);
}

// A missing file must not stop the boot: the managers still exist, empty, and a look-up gives
// null.
TEST(GameTables, AMissingTableIsNamedAndStaysEmpty) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vantrel-no-tables";
    std::filesystem::create_directories(empty);
    // Declared before the engine, so it is destroyed after it and the folder stays the same for
    // the engine's whole life.
    AssetsDir assets(empty);
    vt::Engine engine;
    LogCapture log;
    vt::GameObject::create("DataCenter")->addComponent<ResourceManagerCenter>();
    PrototypeManagerCenter& tables = *PrototypeManagerCenter::instance;
    EXPECT_EQ(tables.GetFailedTables(), (std::vector<std::string>{"P_CrazyMode", "P_LanguageInfo", "P_HelixMode"}));
    EXPECT_TRUE(log.has("Error reading from package_data_prototype/P_CrazyMode. Message = the table file is missing"))
        << log.all();
    EXPECT_TRUE(log.has("Table P_HelixMode failed to load")) << log.all();
    EXPECT_EQ(tables._pCrazyModeManager->Count(), 0u);
    EXPECT_EQ(tables._pCrazyModeManager->GetItemByKey(0), nullptr);
}

TEST(GameTables, ARepeatedPidKeepsTheFirstRowAndNamesTheFileAndThePid) {
    TableBytes t;
    t.names = {"pid", "levelData", "Document"};
    // One letter per column: pid is an integer, the other two are strings.
    t.types = "iss";
    t.records = 3;
    // Three records in column order: (0, first), (1, other), (0, second), each with an empty
    // Document. The last repeats pid 0, so two rows remain. Records count from 0, which makes it
    // record 2 in the message.
    t.Int(0).Str("first").Str("").Int(1).Str("other").Str("").Int(0).Str("second").Str("");
    LogCapture log;
    HelixModeDataManager helix;
    EXPECT_TRUE(helix.InitHashDataFromBytes(t.Build()));
    ASSERT_NE(helix.GetItemByKey(0), nullptr);
    EXPECT_EQ(helix.GetItemByKey(0)->GetLevelData(), "first");
    EXPECT_EQ(helix.Count(), 2u);
    EXPECT_TRUE(log.has("Table package_data_prototype/P_HelixMode: pid 0 appears again in record 2")) << log.all();
}

TEST(GameTables, ManyRepeatsAreCountedNotListed) {
    TableBytes t;
    t.names = {"pid"};
    t.types = "i";
    t.records = 40;
    for (int i = 0; i < 40; ++i) t.Int(7);
    LogCapture log;
    HelixModeDataManager helix;
    EXPECT_TRUE(helix.InitHashDataFromBytes(t.Build()));
    // Of the 40 records the first is kept and 39 repeat its pid. Ten are named one by one and a
    // closing line counts the other 29, which makes 11 errors.
    EXPECT_EQ(log.errors().size(), 11u);
    EXPECT_TRUE(log.has("29 more records repeat a pid")) << log.all();
}
