/*
 * Builds the names that tie a table to its row class: the file path from the table's name, and the
 * setter name from a column's name.
 */
#include "game/data/NdbDataManagerBase.h"

#include "engine/core/Log.h"

namespace excel2db_read::excel2db {
namespace {

bool IsWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b >= 0x80;
}

}  // namespace

// The path stays empty until this is called, so it must run before loading and before
// LogTableError, which prints it.
void NdbDataManagerBase::SetNdbFilePath() { ndbFilePath = std::string(packPrefix) + GetNdbName(); }

std::string NdbDataManagerBase::GetSetMethod(std::string_view column) { return "Set" + UpperFirst(column); }

std::string NdbDataManagerBase::UpperFirst(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool startsWord = i == 0 || !IsWordByte(out[i - 1]);
        const bool lowerLetter = out[i] >= 'a' && out[i] <= 'z';
        // A one-character word is left alone: "a-bc" becomes "a-Bc", while "a1" becomes "A1"
        // because the digit counts as a word character.
        if (startsWord && lowerLetter && i + 1 < out.size() && IsWordByte(out[i + 1])) {
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
        }
    }
    return out;
}

void NdbDataManagerBase::LogTableError(const std::string& fault) const {
    vt::Log::error("Table " + ndbFilePath + ": " + fault);
}

}  // namespace excel2db_read::excel2db
