#pragma once
// Captions in the info table may hold backslash escapes; the hall and the shop resolve them before
// showing a caption. "\n", "\t", "\\" and "\"" become a line break, a tab, a backslash and a quote;
// every other backslash sequence, and a lone backslash at the end, is kept as written.
#include <string>
#include <string_view>

class CaptionText {
public:
    static std::string Resolve(std::string_view caption);
};
