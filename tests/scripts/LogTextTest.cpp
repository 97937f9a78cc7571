// Every line the game logs is English: a message written in another language (or in its letters) is
// found in the sources before it reaches a player's log or a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(LogText, EveryLoggedMessageIsEnglish) {
    std::vector<std::string> found;
    for (const char* folder : {"engine", "game", "app", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTREL_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Each call of the log, from "Log::" to the end of its statement.
            for (std::size_t at = text.find("Log::"); at != std::string::npos; at = text.find("Log::", at + 5)) {
                const std::size_t end = text.find(';', at);
                const std::string call = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                for (const char c : call) {
                    if (static_cast<unsigned char>(c) >= 0x80) {
                        found.push_back(entry.path().lexically_relative(VANTREL_SOURCE_DIR).string() + ": " + call.substr(0, 120));
                        break;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(found.empty()) << found.size() << " log call(s) with text that is not English, the first: " << found.front();
}

}  // namespace
