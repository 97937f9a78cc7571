#pragma once
// A binary table file printed back as table source text: the same text tablec compiled it from, for
// sources written the way tablec writes numbers (shortest form, no "+").
#include <cstdint>
#include <span>
#include <string>

class TableDumper {
public:
    // False, with the fault in `error`, when the file cannot be read or a text cell holds a tab or a
    // line break, which a source cell cannot carry (such characters are shown as blanks).
    static bool Dump(const std::string& name, std::span<const std::uint8_t> bytes, std::string& text, std::string& error);
};
