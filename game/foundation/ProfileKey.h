#pragma once
// One stored value of the player's profile, as a row of GameDate's key table: its name after the
// "Vantrel_" prefix, how it is stored, its fresh-install value, its range, whether it picks an item
// the player pays for, and the in-memory field the game reads. Reading at start-up, saving,
// resetting, naming a key's type for --set-pref and the start-up test all walk that one table
// (GameDate::profileKeys()), so a key added there is read, written and checked everywhere at once.
//
//     {"bestScore", ProfileKey::Form::Count, 0, 0, kIntMax, false, 0, ProfileKey::Field{&GameDate::bestScore}}
//
// reads "Vantrel_bestScore" into GameDate::bestScore (0 when missing, a negative stored value read
// as 0 and said so) and saveBestScore writes it through. An array row (`elements` > 0) keeps one key
// per element, the element's index written after the name: "Vantrel_ballLock30".
#include <limits>
#include <string_view>

struct ProfileKey {
    // How the stored integer or float reads.
    enum class Form {
        Inverted,  // a flag, true exactly when the stored integer is 0 (what a missing key reads as)
        One,       // a flag, true exactly when the stored integer is 1
        Count,     // a whole number never below 0: tickets, chances, scores, advert counts
        Index,     // a whole number in `lowest`..`highest` (a level, a tab, a chosen skin)
        Fraction,  // a float setting in `lowest`..`highest`: volumes, sensitivities
    };

    // Where the game keeps the value in memory: one of the three, or none (a counter read on demand).
    struct Field {
        bool* flag = nullptr;
        int* number = nullptr;
        float* fraction = nullptr;
        constexpr Field() = default;
        constexpr explicit Field(bool* f) : flag(f) {}
        constexpr explicit Field(int* n) : number(n) {}
        constexpr explicit Field(float* f) : fraction(f) {}
    };

    static constexpr double kIntMax = std::numeric_limits<int>::max();

    std::string_view name;
    Form form = Form::Count;
    // The fresh-install value, which a missing key reads as. A flag's is 1 (true) or 0 (false).
    double fresh = 0;
    // The valid range. A stored value outside it is mended when read: into the range, or, for a
    // paid item, back to its fresh-install value (never to the nearest item the player paid for).
    double lowest = 0;
    double highest = kIntMax;
    bool paid = false;
    // 0 for one key; N for an array of N keys, elements 0..N-1.
    int elements = 0;
    // For an array: the first element of an array of flags of `elements` entries.
    Field field;

    bool isFloat() const { return form == Form::Fraction; }
    bool isFlag() const { return form == Form::Inverted || form == Form::One; }
};
