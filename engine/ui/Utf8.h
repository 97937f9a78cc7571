#pragma once
// Decoding UTF-8 text one code point at a time. Malformed bytes decode as U+FFFD and are skipped one
// byte at a time, so a damaged caption still shows everything that can be read.
#include <cstddef>
#include <string_view>

namespace vt::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Reads the code point starting at `index` and moves `index` past it. False at the end of the text.
bool next(std::string_view text, std::size_t& index, char32_t& codePoint);

}  // namespace vt::utf8
