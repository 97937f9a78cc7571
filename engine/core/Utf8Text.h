#pragma once
// Checks of UTF-8 text from outside (file names, table captions, logged texts).
#include <cstddef>
#include <string_view>

namespace vt::utf8text {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it does not start
// with one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a code point
// past U+10FFFF).
std::size_t sequenceLength(std::string_view text);
// The offset of the first byte that is not part of well-formed UTF-8; `text.size()` when all are.
std::size_t firstInvalid(std::string_view text);

}  // namespace vt::utf8text
