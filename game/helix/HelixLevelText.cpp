/*
 * Converts between level text and floors of segments: "|" ends a floor, ";" ends a segment and ","
 * parts its eight fields. Read is lenient, keeping what it can and listing faults, while Parse is
 * strict and gives up at the first error. Both cut the text with Split and hand each segment to
 * ReadSegment, whose `strict` flag carries the difference. Write goes the other way through
 * SegmentText and Decimal, and must keep the field order that ReadSegment expects.
 */
#include "game/helix/HelixLevelText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "game/helix/HelixSegmentShapes.h"

namespace helix {
namespace {

// Empty pieces are kept, so "a;b;" gives "a", "b" and "". There is always at least one piece,
// which is what makes back() valid in Parse. The pieces are views into `text` and must not outlive
// it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The number must fill the whole text: "12x", "1.5", a leading blank, a leading "+" and a value
// too large for int all give nullopt.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// from_chars reads "." whatever the C locale says, which is what level text needs.
std::optional<float> Real(std::string_view text) {
    float value = 0.0f;
    // The fixed format stops at an exponent, so "1e3" leaves characters over and is refused.
    // from_chars does accept "inf" and "nan", which is why isfinite is tested as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// One segment from its text (without the ";"). `strict` also asks for exactly "True" or "False" in the
// swing field; otherwise anything but "True" means the segment stands still.
std::optional<HelixSegmentData> ReadSegment(std::string_view text, bool strict, const std::string& at, std::string& error) {
    auto fields = Split(text, ',');
    if (fields.size() != 8) {
        error = at + ": " + std::to_string(fields.size()) + " fields, not 8";
        return std::nullopt;
    }
    if (!strict) {
        // Only lenient reading drops blanks around fields. In strict mode " 1" keeps its blank and
        // fails as a number.
        for (std::string_view& f : fields) f = Trim(f);
    }
    const auto type = Whole(fields[0]);
    const auto typeIndex = Whole(fields[1]);
    const auto position = Real(fields[2]);
    const auto rotation = Real(fields[3]);
    const auto scale = Real(fields[4]);
    const auto swingStart = Real(fields[6]);
    const auto swingEnd = Real(fields[7]);
    if (!type || (*type != 0 && *type != 1)) {
        error = at + ": the type is not 0 (normal) or 1 (obstacle)";
        return std::nullopt;
    }
    // The number of templates depends on the type, so the type has to be checked before the
    // template index.
    const int templates = *type == 0 ? HelixSegmentShapes::kNormalTemplates : HelixSegmentShapes::kObstacleTemplates;
    if (!typeIndex || *typeIndex < 0 || *typeIndex >= templates) {
        error = at + ": no template " + std::string(fields[1]) + " of that type (there are " + std::to_string(templates) + ")";
        return std::nullopt;
    }
    if (!position || !rotation || !scale || !swingStart || !swingEnd) {
        error = at + ": a height, turn, scale or swing end is not a decimal number";
        return std::nullopt;
    }
    if (strict && fields[5] != "True" && fields[5] != "False") {
        error = at + ": the swing field is \"" + std::string(fields[5]) + "\", not True or False";
        return std::nullopt;
    }
    // The values are filled in by position, so this order must match the members of
    // HelixSegmentData.
    return HelixSegmentData{*type, *typeIndex, *position, *rotation, *scale, fields[5] == "True", *swingStart, *swingEnd};
}

std::string Where(std::size_t floor, std::size_t segment, std::string_view text) {
    return "floor " + std::to_string(floor) + ", segment " + std::to_string(segment) + " \"" + std::string(text) + "\"";
}

}  // namespace

HelixLevelReading HelixLevelText::Read(std::string_view text) {
    HelixLevelReading reading;
    const auto floorPieces = Split(text, '|');
    // Every piece up to the last one holding a segment is a floor (an empty one is an empty floor);
    // what follows it holds no segment and ends the level.
    std::size_t floorCount = 0;
    for (std::size_t f = 0; f < floorPieces.size(); ++f) {
        // In "a;||b;|" the last piece with a segment is the third, so there are three floors and
        // the middle one is empty. Keeping it leaves the later floors at their own height in the
        // list.
        if (floorPieces[f].find(';') != std::string_view::npos) floorCount = f + 1;
    }
    if (floorCount > static_cast<std::size_t>(kMaxFloors)) {
        reading.faults.push_back(std::to_string(floorCount) + " floors; the tower has " + std::to_string(kMaxFloors) +
                                 ", the rest are left out");
        floorCount = kMaxFloors;
    }
    for (std::size_t f = 0; f < floorCount; ++f) {
        HelixFloorData floor;
        const auto segmentPieces = Split(floorPieces[f], ';');
        for (std::size_t s = 0; s < segmentPieces.size(); ++s) {
            const std::string_view piece = Trim(segmentPieces[s]);
            if (piece.empty()) continue;
            // This comes after the blank pieces are skipped, so the empty piece behind the last
            // ";" of a full floor raises no fault.
            if (static_cast<int>(floor.size()) == kMaxSegmentsPerFloor) {
                reading.faults.push_back("floor " + std::to_string(f) + ": more than " + std::to_string(kMaxSegmentsPerFloor) +
                                         " segments, the rest are left out");
                break;
            }
            std::string error;
            if (auto segment = ReadSegment(piece, false, Where(f, s, piece), error)) {
                floor.push_back(*segment);
            } else {
                // A faulty segment is left out on its own, and the rest of its floor is still
                // read.
                reading.faults.push_back(std::move(error));
            }
        }
        reading.floors.push_back(std::move(floor));
    }
    return reading;
}

// On failure the result is nullopt and `error` names the first problem; on success `error` is left
// untouched. Empty text passes and gives no floors.
std::optional<std::vector<HelixFloorData>> HelixLevelText::Parse(std::string_view text, std::string& error) {
    std::vector<HelixFloorData> floors;
    const auto floorPieces = Split(text, '|');
    // Text that ends in "|" leaves an empty last piece. Anything else there is a floor without its
    // end mark.
    if (!floorPieces.back().empty()) {
        error = "the text after the last \"|\" is not empty";
        return std::nullopt;
    }
    for (std::size_t f = 0; f + 1 < floorPieces.size(); ++f) {
        const auto segmentPieces = Split(floorPieces[f], ';');
        // "x;" splits into "x" and "", so a proper floor has at least two pieces and the last is
        // empty. An empty floor gives just one piece and is refused, unlike in Read.
        if (segmentPieces.size() < 2 || !segmentPieces.back().empty()) {
            error = "floor " + std::to_string(f) + ": every segment ends with \";\" and a floor has at least one";
            return std::nullopt;
        }
        if (segmentPieces.size() - 1 > static_cast<std::size_t>(kMaxSegmentsPerFloor)) {
            error = "floor " + std::to_string(f) + ": more than " + std::to_string(kMaxSegmentsPerFloor) + " segments";
            return std::nullopt;
        }
        HelixFloorData floor;
        // The last piece is the empty one checked above, so it is not read. An empty piece in the
        // middle, as in "x;;", reaches ReadSegment and fails for having 1 field.
        for (std::size_t s = 0; s + 1 < segmentPieces.size(); ++s) {
            auto segment = ReadSegment(segmentPieces[s], true, Where(f, s, segmentPieces[s]), error);
            if (!segment) return std::nullopt;
            floor.push_back(*segment);
        }
        floors.push_back(std::move(floor));
    }
    if (static_cast<int>(floors.size()) > kMaxFloors) {
        error = std::to_string(floors.size()) + " floors; the tower has " + std::to_string(kMaxFloors);
        return std::nullopt;
    }
    return floors;
}

// Without a precision, to_chars writes the shortest digits that read back as the same float, so
// 0.24 gives "0.24" and 90 gives "90". The fixed format avoids exponents, which Real refuses.
std::string HelixLevelText::Decimal(float value) {
    // Infinity and NaN become 0, because Real would reject their text.
    if (!std::isfinite(value)) value = 0.0f;
    if (value == 0.0f) value = 0.0f;  // no "-0"
    // The largest float takes 39 digits in fixed form, so 64 characters leave room for a sign and
    // for long fractions.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    return std::string(buffer.data(), end);
}

// The swing word must be exactly "True" or "False", as strict reading accepts nothing else.
std::string HelixLevelText::SegmentText(const HelixSegmentData& s) {
    return std::to_string(s.type) + "," + std::to_string(s.typeIndex) + "," + Decimal(s.position) + "," +
           Decimal(s.rotation) + "," + Decimal(s.scale) + "," + (s.swings ? "True" : "False") + "," +
           Decimal(s.swingStart) + "," + Decimal(s.swingEnd) + ";";
}

// A floor without segments becomes a bare "|". Read keeps it as an empty floor if a later one has
// segments, but Parse refuses it.
std::string HelixLevelText::Write(const std::vector<HelixFloorData>& floors) {
    std::string text;
    for (const HelixFloorData& floor : floors) {
        for (const HelixSegmentData& s : floor) text += SegmentText(s);
        text += "|";
    }
    return text;
}

}  // namespace helix
