/*
 * Validates UTF-8 one sequence at a time. The lead byte fixes the length and the allowed range of
 * the second byte; later bytes need only be continuation bytes. The scan for the first bad byte
 * steps by those lengths.
 */
#include "engine/core/Utf8Text.h"

namespace vt::utf8text {

std::size_t sequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The narrowed second byte shuts out forms the length alone would allow: E0 80 80 is
        // overlong, and ED A0 80 would be the surrogate U+D800.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

std::size_t firstInvalid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text.substr(i));
        // A cut sequence is reported at its lead byte: "ab" followed by a lone C3 gives 2.
        if (length == 0) return i;
        i += length;
    }
    return text.size();
}

}  // namespace vt::utf8text
