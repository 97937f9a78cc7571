// The resource facade and its loader: scopes and prefixes, the cache keyed by path, background loads,
// and the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/MyResourceLoader.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/data/TextAsset.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An asset whose kind no file has, to ask the cache for the wrong type.
class OtherAsset final : public Asset {};

// Owns the routines a test starts.
class Runner final : public vt::Behaviour {};

// Gives each test its own engine, a small assets folder with one text file, a loader and an object
// to run coroutines on. This loader is separate from the one a facade makes, so the two caches do
// not mix.
class ResourceLoading : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = vt::Resources::assetsDir();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("vantrel-resources-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "ui");
        std::ofstream(dir_ / "ui" / "hello.txt") << "hello";
        vt::Resources::setAssetsDir(dir_);
        loader_ = vt::GameObject::create("Loader")->addComponent<MyResourceLoader>();
        // This loader has no facade to set it up, so the fixture calls Init itself before any test
        // loads something.
        loader_->Init();
        runner_ = vt::GameObject::create("Runner")->addComponent<Runner>();
    }
    void TearDown() override {
        // Restored before the folder is deleted, so the global setting does not go on pointing at
        // a folder that is gone.
        vt::Resources::setAssetsDir(previous_);
        std::filesystem::remove_all(dir_);
    }
    // The facade on its data object; the tables are not in this assets folder, so their errors are
    // expected and cleared.
    ResourceManagerCenter* MakeFacade() {
        auto* facade = vt::GameObject::create("DataCenter")->addComponent<ResourceManagerCenter>();
        vt::Log::clearErrors();
        return facade;
    }
    // Frames run until `done`, at most 10; how many it took.
    template <class Done>
    int FramesUntil(Done done) {
        // The condition is checked before each frame, so 0 means it held already and 1 that a
        // single frame was enough. A result of -1 means it held in none of the checks.
        for (int frames = 0; frames <= 10; ++frames) {
            if (done()) return frames;
            engine_.frame(kFrame);
        }
        return -1;
    }

    // A member of the fixture, so it exists before SetUp creates objects and is still alive during
    // TearDown.
    vt::Engine engine_;
    std::filesystem::path previous_;
    std::filesystem::path dir_;
    MyResourceLoader* loader_ = nullptr;
    Runner* runner_ = nullptr;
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

TEST_F(ResourceLoading, TheFacadeMakesItsLoaderObjectAndTheTableCentre) {
    ResourceManagerCenter* facade = MakeFacade();
    EXPECT_EQ(ResourceManagerCenter::instance, facade);
    vt::GameObject* loaderObject = facade->gameObject().findChild("ResourceLoaderBase");
    ASSERT_NE(loaderObject, nullptr);
    EXPECT_EQ(loaderObject->getComponent<ResourceLoaderBase>(), facade->GetResourceLoader());
    EXPECT_EQ(facade->gameObject().getComponent<PrototypeManagerCenter>(), PrototypeManagerCenter::instance);
    vt::GameObject::destroy(&facade->gameObject());
    // A frame is run before the checks, so that a destroy put off until the frame has been carried
    // out. Both instance pointers must then be null again, or later code would reach a dead
    // object.
    engine_.frame(kFrame);
    EXPECT_EQ(ResourceManagerCenter::instance, nullptr);
    EXPECT_EQ(PrototypeManagerCenter::instance, nullptr);
}

TEST_F(ResourceLoading, LoadsAndCachesUnderThePathWithoutPrefix) {
    const auto text = loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    // The scope's prefix, UI/, takes no part in the key: the asset is cached under the path
    // exactly as the caller gave it.
    EXPECT_TRUE(loader_->IsAlreadyInMemory("ui/hello.txt"));
    EXPECT_EQ(loader_->GetAsset<TextAsset>("ui/hello.txt"), text);
}

TEST_F(ResourceLoading, ThePathInTwoScopesSharesOneEntry) {
    ResourceManagerCenter* facade = MakeFacade();
    LogCapture log;
    const auto first = facade->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    const auto second = facade->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeItem);
    ASSERT_NE(first, nullptr);
    // The scopes differ but the key is the path alone, so the second call hands back the very
    // asset the first one loaded.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(ResourceLoading, AskingForAnotherTypeGivesNothingAndLeavesTheCache) {
    ASSERT_NE(loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI), nullptr);
    // The entry holds a TextAsset, so asking for an OtherAsset gives null. The entry itself must
    // survive the failed request, as the next two checks show.
    EXPECT_EQ(loader_->GetAsset<OtherAsset>("ui/hello.txt"), nullptr);
    EXPECT_EQ(loader_->CachedCount(), 1u);
    EXPECT_NE(loader_->GetAsset<TextAsset>("ui/hello.txt"), nullptr);
}

TEST_F(ResourceLoading, AMissingFileIsCachedAsAnEmptyEntry) {
    EXPECT_EQ(loader_->LoadAssetToMemory<TextAsset>("ui/none.txt", ResourceScope::TypeUI), nullptr);
    // The entry only records that the path was tried. A caller can therefore not take
    // IsAlreadyInMemory as proof that GetAsset will give something.
    EXPECT_TRUE(loader_->IsAlreadyInMemory("ui/none.txt"));
}

TEST_F(ResourceLoading, Messages) {
    {
        LogCapture log;
        // 42 is none of the named scopes, so there is no prefix for it. The load stops before the
        // cache is touched and leaves no entry under the path.
        EXPECT_EQ(loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", static_cast<ResourceScope>(42)), nullptr);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Resources: the asset scope has no path prefix; nothing was loaded"});
        EXPECT_FALSE(loader_->IsAlreadyInMemory("ui/hello.txt"));
    }
    {
        LogCapture log;
        // A path that was never loaded is an error here, unlike one that is cached as an empty
        // entry.
        EXPECT_EQ(loader_->GetAsset<TextAsset>("ui/never.txt"), nullptr);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Asset is not prepare : ui/never.txt"});
    }
    {
        LogCapture log;
        loader_->UnloadAsset("ui/never.txt", false);
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Resources: cannot unload ui/never.txt, which is not loaded"});
    }
    {
        LogCapture log;
        // No frame is run before the check, so the error has to come out while the load is being
        // started.
        runner_->StartCoroutine(loader_->LoadAssetAsyncToMemory("ui/hello.txt", static_cast<ResourceScope>(-1)));
        EXPECT_EQ(log.errors(), std::vector<std::string>{"Resources: the asset scope has no path prefix; nothing was loaded"});
    }
}

TEST_F(ResourceLoading, UnloadKeepsOneAssetAndUnloadAllEmptiesTheCache) {
    ASSERT_NE(loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI), nullptr);
    LogCapture log;
    // With true the entry is kept and the call passes without an error. UnloadAllAssets has no
    // such flag and drops the entry.
    loader_->UnloadAsset("ui/hello.txt", true);
    EXPECT_TRUE(loader_->IsAlreadyInMemory("ui/hello.txt"));
    EXPECT_TRUE(log.errors().empty());
    loader_->UnloadAllAssets();
    EXPECT_EQ(loader_->CachedCount(), 0u);
}

TEST_F(ResourceLoading, LoadingACachedPathDirectlyKeepsTheOneEntry) {
    const auto first = loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    LogCapture log;
    // A repeated load on the loader itself leaves a message in the log, but still returns the
    // existing asset and adds no second entry.
    const auto again = loader_->LoadAssetToMemory<TextAsset>("ui/hello.txt", ResourceScope::TypeUI);
    EXPECT_EQ(again, first);
    EXPECT_EQ(loader_->CachedCount(), 1u);
    EXPECT_TRUE(log.has("Asset is already in memory : ui/hello.txt"));
}

TEST_F(ResourceLoading, ABackgroundLoadTakesOneFrame) {
    ResourceManagerCenter* facade = MakeFacade();
    const vt::CoroutineId id = runner_->StartCoroutine(facade->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeUI));
    // Starting the routine does not store the asset yet; code that needs it has to wait for the
    // routine to end.
    EXPECT_FALSE(facade->GetResourceLoader()->IsAlreadyInMemory("ui/hello.txt"));
    // Exactly 1 is expected: 0 would mean that the load had finished inside the call that started
    // it.
    EXPECT_EQ(FramesUntil([&] { return !runner_->isCoroutineRunning(id); }), 1);
    const auto text = facade->GetAsset<TextAsset>("ui/hello.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");

    // Cached already: the routine ends at once.
    const vt::CoroutineId again = runner_->StartCoroutine(facade->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeItem));
    EXPECT_FALSE(runner_->isCoroutineRunning(again));
}

TEST_F(ResourceLoading, OverlappingLoadsOfOnePathLeaveOneEntry) {
    ResourceManagerCenter* facade = MakeFacade();
    // The facade's cache is not empty after its boot, so the test measures how much it grows
    // instead of a fixed count.
    const std::size_t tables = facade->GetResourceLoader()->CachedCount();  // the (missing) table files
    LogCapture log;
    // Both start before either is done, so both read the file.
    runner_->StartCoroutine(facade->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeUI));
    runner_->StartCoroutine(facade->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeUI));
    runner_->StartCoroutine(loader_->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeUI));
    runner_->StartCoroutine(loader_->LoadAssetAsyncToMemory("ui/hello.txt", ResourceScope::TypeUI));
    // All four routines end in the same frame. In each of the two caches the second load of the
    // pair must neither add an entry nor log an error.
    EXPECT_EQ(FramesUntil([&] { return runner_->runningCoroutineCount() == 0; }), 1);
    EXPECT_EQ(facade->GetResourceLoader()->CachedCount(), tables + 1);
    EXPECT_EQ(loader_->CachedCount(), 1u);
    EXPECT_TRUE(log.errors().empty()) << log.all();
}

TEST_F(ResourceLoading, ABackgroundLoadOfAMissingFileCachesAnEmptyEntry) {
    runner_->StartCoroutine(loader_->LoadAssetAsyncToMemory("ui/none.txt", ResourceScope::TypeUI));
    EXPECT_EQ(FramesUntil([&] { return loader_->IsAlreadyInMemory("ui/none.txt"); }), 1);
    EXPECT_EQ(loader_->GetAsset<TextAsset>("ui/none.txt"), nullptr);
}

TEST_F(ResourceLoading, PreparingAnAssetWaitsOneFrameAndLoadsNothing) {
    ResourceManagerCenter* facade = MakeFacade();
    const std::size_t cached = facade->GetResourceLoader()->CachedCount();
    // PrepareLoadAsset takes a path but only spends a frame, so a caller still has to load the
    // asset afterwards.
    const vt::CoroutineId id = runner_->StartCoroutine(facade->PrepareLoadAsset("ui/hello.txt"));
    EXPECT_EQ(FramesUntil([&] { return !runner_->isCoroutineRunning(id); }), 1);
    EXPECT_EQ(facade->GetResourceLoader()->CachedCount(), cached);
}

namespace {

// A folder where a file should be, a file that cannot be read, or a path out of the assets folder:
// a background load gives nothing with one error, as a load in the frame does, and the game goes on.
TEST_F(ResourceLoading, ABadPathGivesNothingAndOneErrorInTheBackgroundAsInTheFrame) {
    std::filesystem::create_directories(dir_ / "ui" / "folder.txt");
    // The second path leaves the assets folder at once. The third enters ui and then climbs two
    // levels, which also ends one level above the assets folder.
    const char* const paths[] = {"ui/folder.txt", "../outside.txt", "ui/../../outside.txt"};
    for (const char* path : paths) {
        for (const bool background : {true, false}) {
            SCOPED_TRACE(std::string(path) + (background ? " in the background" : " in the frame"));
            // Both passes use the same path. Without emptying the cache the second pass would meet
            // the entry of the first and not try the file at all.
            loader_->UnloadAllAssets();
            LogCapture log;
            if (background) {
                runner_->StartCoroutine(loader_->LoadAssetAsyncToMemory(path, ResourceScope::TypeUI));
                EXPECT_EQ(FramesUntil([&] { return loader_->IsAlreadyInMemory(path); }), 1);
            } else {
                loader_->LoadAssetToMemory<TextAsset>(path, ResourceScope::TypeUI);
            }
            EXPECT_EQ(loader_->GetAsset<TextAsset>(path), nullptr);
            // The look-up just above adds no error of its own, because the failed path is cached
            // as an empty entry. The single error is the one from the load.
            ASSERT_EQ(log.errors().size(), 1u) << log.all();
            EXPECT_NE(log.errors()[0].find(path), std::string::npos) << log.all();
        }
    }
}

}  // namespace
