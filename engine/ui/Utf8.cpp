/*
 * Decodes one code point per call from the lead byte's length bits and its continuation bytes,
 * advancing the caller's index on each success so that a loop always ends.
 */
#include "engine/ui/Utf8.h"

namespace vt::utf8 {

bool next(std::string_view text, std::size_t& index, char32_t& codePoint) {
    if (index >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[index]);
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is rejected
    // as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++index;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        codePoint = kReplacement;
        ++index;
        return true;
    }
    if (index + static_cast<std::size_t>(extra) >= text.size()) {
        codePoint = kReplacement;
        ++index;
        return true;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
        // Skips the lead alone, so the next call rereads the offending byte: C3 41 gives U+FFFD,
        // then A.
        if ((c & 0xC0) != 0x80) {
            codePoint = kReplacement;
            ++index;
            return true;
        }
        value = (value << 6) | (c & 0x3F);
    }
    // The sequence is complete, so even a rejected value consumes all its bytes.
    index += static_cast<std::size_t>(extra) + 1;
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    codePoint = (value < minimum || value > 0x10FFFF || surrogate) ? kReplacement : value;
    return true;
}

}  // namespace vt::utf8
