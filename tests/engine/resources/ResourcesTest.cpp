/*
 * Builds a small assets folder in the temp directory, points Resources at it and checks that
 * lookups stay inside. The folder setting is static, so the test puts the earlier one back before
 * deleting its files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/resources/Resources.h"

namespace vt {
namespace {

TEST(Resources, LoadsByRelativePathAndRefusesToLeaveTheAssets) {
    const auto root = std::filesystem::temp_directory_path() / ("vantrel-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "package_data_prototype");
    std::ofstream(root / "package_data_prototype" / "P_Test") << "abc";
    // A real file beside the root, so a refusal can't be explained by the file being missing.
    std::ofstream(root.parent_path() / "outside-secret") << "no";
    const auto previous = Resources::assetsDir();
    Resources::setAssetsDir(root);

    EXPECT_EQ(Resources::loadText("package_data_prototype/P_Test").value_or(""), "abc");
    EXPECT_TRUE(Resources::exists("package_data_prototype/P_Test"));
    EXPECT_FALSE(Resources::loadBytes("package_data_prototype/Missing"));
    EXPECT_FALSE(Resources::loadBytes("package_data_prototype"));  // a folder is not an asset
    // The third path starts in a real folder, then climbs two levels: one to the root, one past
    // it.
    for (const char* bad : {"../outside-secret", "/etc/passwd", "package_data_prototype/../../outside-secret", ""}) {
        EXPECT_FALSE(Resources::loadBytes(bad)) << bad;
    }

    Resources::setAssetsDir(previous);
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "outside-secret");
}

}  // namespace
}  // namespace vt
