// The resource facade and its loader: scopes and prefixes, the cache keyed by path, and the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "engine/resources/Resources.h"
#include "game/data/MyResourceLoader.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/data/TextAsset.h"

namespace {

// An asset whose kind no file has, to ask the cache for the wrong type.
class OtherAsset final : public Asset {};

class ResourceLoading : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = vt::Resources::assetsDir();
        dir_ = std::filesystem::temp_directory_path() / ("vantrel-resources-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "ui");
        std::ofstream(dir_ / "ui" / "hello.txt") << "hello";
        vt::Resources::setAssetsDir(dir_);
        loader_.Init();
    }
    void TearDown() override {
        vt::Resources::setAssetsDir(previous_);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
    MyResourceLoader loader_;
};

}  // namespace

TEST_F(ResourceLoading, EveryScopeHasItsPrefix) {
    const std::pair<ResourceScope, const char*> prefixes[] = {
        {ResourceScope::All, "/"},          {ResourceScope::TypeData, "Data/"},   {ResourceScope::TypeAtlas, "Atlas/"},
        {ResourceScope::TypeUI, "UI/"},     {ResourceScope::TypeEffect, "Effect/"}, {ResourceScope::TypeItem, "Item/"},
        {ResourceScope::TypeTexture, "Texture/"}};
    for (const auto& [scope, prefix] : prefixes) {
        ASSERT_NE(MyResourceLoader::PrefixOf(scope), nullptr);
        EXPECT_EQ(*MyResourceLoader::PrefixOf(scope), prefix);
    }
}

TEST_F(ResourceLoading, LoadsAndCachesUnderThePathWithoutPrefix) {
    const auto text = loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_TRUE(loader_.IsAlreadyInMemory("ui/hello.txt"));
    EXPECT_EQ(loader_.GetAsset<TextAsset>("ui/hello.txt"), text);
}

TEST_F(ResourceLoading, ThePathInTwoScopesSharesOneEntry) {
    ResourceManagerCenter facade;
    facade.Init();  // the tables are missing here: their errors are expected
    LogCapture log;
    const auto first = facade.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    const auto second = facade.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeItem);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(ResourceLoading, AskingForAnotherTypeGivesNothingAndLeavesTheCache) {
    ASSERT_NE(loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI), nullptr);
    EXPECT_EQ(loader_.GetAsset<OtherAsset>("ui/hello.txt"), nullptr);
    EXPECT_EQ(loader_.CachedCount(), 1u);
    EXPECT_NE(loader_.GetAsset<TextAsset>("ui/hello.txt"), nullptr);
}

TEST_F(ResourceLoading, AMissingFileIsCachedAsAnEmptyEntry) {
    EXPECT_EQ(loader_.LoadAssetToMemory<TextAsset>("ui/none.txt", ResourceScope::TypeUI), nullptr);
    EXPECT_TRUE(loader_.IsAlreadyInMemory("ui/none.txt"));
}

TEST_F(ResourceLoading, Messages) {
    {
        LogCapture log;
        EXPECT_EQ(loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", static_cast<ResourceScope>(42)), nullptr);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"资源路径错误"});
        EXPECT_FALSE(loader_.IsAlreadyInMemory("ui/hello.txt"));
    }
    {
        LogCapture log;
        EXPECT_EQ(loader_.GetAsset<TextAsset>("ui/never.txt"), nullptr);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Asset is not prepare : ui/never.txt"});
    }
    {
        LogCapture log;
        loader_.UnloadAsset("ui/never.txt", false);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"欲卸载的资源并不存在ui/never.txt"});
    }
}

TEST_F(ResourceLoading, UnloadKeepsOneAssetAndUnloadAllEmptiesTheCache) {
    ASSERT_NE(loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI), nullptr);
    LogCapture log;
    loader_.UnloadAsset("ui/hello.txt", true);
    EXPECT_TRUE(loader_.IsAlreadyInMemory("ui/hello.txt"));
    EXPECT_TRUE(log.errors().empty());
    loader_.UnloadAllAssets();
    EXPECT_EQ(loader_.CachedCount(), 0u);
}

TEST_F(ResourceLoading, LoadingACachedPathDirectlyKeepsTheOneEntry) {
    const auto first = loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    LogCapture log;
    const auto again = loader_.LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    EXPECT_EQ(again, first);
    EXPECT_EQ(loader_.CachedCount(), 1u);
    EXPECT_TRUE(log.has("Asset is already in memory : ui/hello.txt"));
}
