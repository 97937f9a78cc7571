/*
 * Resolves escapes in one pass from left to right, without looking again at what it has written.
 */
#include "game/data/CaptionText.h"

std::string CaptionText::Resolve(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c != '\\' || i + 1 == caption.size()) {
            out += c;
            continue;
        }
        switch (caption[i + 1]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            default:
                out += c;
                continue;  // the next character is copied as it stands on the next turn
        }
        // Skips the escape's second character, so two backslashes followed by n give one backslash
        // and the letter n, not a line break.
        ++i;
    }
    return out;
}
