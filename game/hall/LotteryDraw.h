#pragma once
// The lottery wheel's arithmetic: the eight sectors' odds from the info table (the chosen skin's
// sector at 0 while that skin is owned, so a spin never shows a win that pays nothing), the draw on a
// fine grid, each sector's share as its label shows it, and the target angle of a spin.
#include <array>
#include <string>

class LotteryDraw {
public:
    static constexpr int kSectors = 8;
    static constexpr int kSkinSector = 6;
    // The draw's grid: a random whole number below ⌊sum × kGrid⌋, so that a sector of 0.0005 is
    // drawn 500 ± 1 times in every million values.
    static constexpr double kGrid = 1e6;
    // Whole turns the wheel makes beyond its target.
    static constexpr float kExtraDegrees = 1080.0f;

    using Odds = std::array<float, kSectors>;

    // Sectors 0-5 and 7 from their info rows, 6 from the chosen prize's row, or 0 while it is owned.
    static Odds odds(int chosenPrize);
    // Whether prize `index` (0-37 a ball skin, 38-45 a scene skin) is already unlocked.
    static bool prizeOwned(int index);

    // How many values the draw chooses from (0 when the odds add up to less than a grid step).
    static long long range(const Odds& odds);
    // The sector that the random value `r` (0 <= r < range) falls in; 0 when none.
    static int sectorFor(const Odds& odds, long long r);
    // A random sector by the odds.
    static int Get(const Odds& odds);

    // Sector k's share of the sum as a label shows it: at most two decimals, trailing zeros dropped,
    // then "%" ("13.33%", "5%", "0.05%").
    static std::string percentText(const Odds& odds, int sector);

    // The wheel's final turn for `sector`: a random angle inside the sector's range.
    static float targetAngleRandom(int sector);
    // Any angle as 0 <= a < 360.
    static float normalised(float degrees);

    struct AngleRange {
        float from, to;
    };
    static constexpr std::array<AngleRange, kSectors> kAngles = {{{-20.0f, 20.0f},
                                                                  {24.2f, 64.7f},
                                                                  {69.5f, 110.3f},
                                                                  {114.4f, 155.9f},
                                                                  {159.4f, 200.3f},
                                                                  {204.2f, 245.2f},
                                                                  {249.6f, 290.4f},
                                                                  {294.4f, 335.0f}}};
};
