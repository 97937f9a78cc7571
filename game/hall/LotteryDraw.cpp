/*
 * Turns the info table's probabilities into a result for the wheel. odds() builds the eight
 * weights, range() counts the grid values they cover, and Get() draws one value and lets
 * sectorFor() find its sector by running sums. The weights need not add up to 1, because the draw
 * and percentText() both work from their sum.
 */
#include "game/hall/LotteryDraw.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"

namespace {

const P_LanguageInfoData* row(int pid) {
    const auto* center = PrototypeManagerCenter::instance;
    return center && center->_pLanguageInfoManager ? center->_pLanguageInfoManager->GetItemByKey(pid) : nullptr;
}

// A table's probability as the draw uses it: never negative, never NaN.
float sane(float p) { return std::isfinite(p) && p > 0.0f ? p : 0.0f; }

}  // namespace

bool LotteryDraw::prizeOwned(int index) {
    if (index >= 0 && index < GameDate::ballSkinCount) return !GameDate::ballLock[static_cast<std::size_t>(index)];
    const int scene = index - GameDate::ballSkinCount;
    if (scene >= 0 && scene < GameDate::sceneSkinCount) return !GameDate::sceneLock[static_cast<std::size_t>(scene)];
    return true;  // no such prize: never drawn
}

LotteryDraw::Odds LotteryDraw::odds(int chosenPrize) {
    Odds out{};
    for (int k = 0; k < kSectors; ++k) {
        if (k == kSkinSector) continue;
        // A missing row leaves the weight at 0, so that sector covers no grid values.
        if (const auto* r = row(k)) out[static_cast<std::size_t>(k)] = sane(r->GetChoujiangItemPersent());
    }
    if (!prizeOwned(chosenPrize)) {
        if (const auto* r = row(chosenPrize)) out[kSkinSector] = sane(r->GetChoujiangItemPersentBallAndScene());
    }
    return out;
}

long long LotteryDraw::range(const Odds& odds) {
    double sum = 0.0;
    for (const float p : odds) sum += static_cast<double>(p);
    return static_cast<long long>(std::floor(sum * kGrid));
}

int LotteryDraw::sectorFor(const Odds& odds, long long r) {
    // Bounds on the grid itself, so that no sector gains or loses a value to rounding.
    double lo = 0.0;
    for (int k = 0; k < kSectors; ++k) {
        // Weights 0.1 and 0.05 for sectors 0 and 1 give them the values 0 to 99999 and 100000 to
        // 149999; a weight of 0 makes both bounds equal and is passed over.
        const double hi = lo + static_cast<double>(odds[static_cast<std::size_t>(k)]) * kGrid;
        if (static_cast<double>(r) >= std::round(lo) && static_cast<double>(r) < std::round(hi)) return k;
        lo = hi;
    }
    return 0;
}

int LotteryDraw::Get(const Odds& odds) {
    const long long n = range(odds);
    const long long r = n > 0 ? vt::Random::range(0, static_cast<int>(std::min<long long>(n, 2147483647))) : 0;
    return sectorFor(odds, r);
}

std::string LotteryDraw::percentText(const Odds& odds, int sector) {
    double sum = 0.0;
    for (const float p : odds) sum += static_cast<double>(p);
    const double share =
        sum > 0.0 && sector >= 0 && sector < kSectors ? static_cast<double>(odds[static_cast<std::size_t>(sector)]) / sum * 100.0 : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", share);
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    // "10.00" has been cut to "10." by now: the point stopped the loop, so the zero of the 10
    // stays.
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out + "%";
}

float LotteryDraw::targetAngleRandom(int sector) {
    const AngleRange& a = kAngles[static_cast<std::size_t>(sector >= 0 && sector < kSectors ? sector : 0)];
    return vt::Random::range(a.from, a.to);
}

float LotteryDraw::normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which would break the
    // upper bound.
    if (a >= 360.0f) a = 0.0f;
    return a;
}
