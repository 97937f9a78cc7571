/*
 * Turns a fixed table of names, kinds, loudness targets and synthesis functions into finished
 * clips. Both synthesis calls go through finish(), which renders the raw sound first and then
 * hands it to Mastering, by one route for music and another for effects. The table is constant and
 * no result is kept, so each call renders its clips again and a caller that needs one twice should
 * hold on to it.
 */
#include "tools/sfxsynth/ClipCatalog.h"

#include <array>

#include "tools/sfxsynth/ArcadeTune.h"
#include "tools/sfxsynth/EffectClips.h"
#include "tools/sfxsynth/Mastering.h"

namespace vt::sfx {
namespace {

// The two quieter levels below are offsets from this one, so a change to the Mastering constant
// moves every effect together and keeps their balance.
constexpr double kNormal = Mastering::kEffectLoudnessDb;
// Sounds that repeat many times a round, or run under other sounds, sit a little lower.
constexpr double kFrequent = kNormal - 3.0;
// Five decibels down is about 0.56 of the normal amplitude; the three decibels of kFrequent are
// about 0.71.
constexpr double kBackground = kNormal - 5.0;

// In the order of the game's AudioName values.
constexpr std::array<ClipEntry, 37> kEntries{{
    {"Score10", ClipKind::Effect, kNormal, [] { return effects::score(10); }},
    {"Score20", ClipKind::Effect, kNormal, [] { return effects::score(20); }},
    {"Score30", ClipKind::Effect, kNormal, [] { return effects::score(30); }},
    {"Score40", ClipKind::Effect, kNormal, [] { return effects::score(40); }},
    {"Score50", ClipKind::Effect, kNormal, [] { return effects::score(50); }},
    {"Score100", ClipKind::Effect, kNormal, [] { return effects::score(100); }},
    {"begin", ClipKind::Effect, kNormal, effects::begin},
    {"bg", ClipKind::Music, 0.0, ArcadeTune::render},
    {"gameover", ClipKind::Effect, kNormal, effects::gameOver},
    {"inbox", ClipKind::Effect, kFrequent, effects::inBox},
    {"inshininghole", ClipKind::Effect, kNormal, effects::inShiningHole},
    {"newhighscore", ClipKind::Effect, kNormal, effects::newHighScore},
    {"roll", ClipKind::Effect, kFrequent, effects::roll},
    {"shoot", ClipKind::Effect, kFrequent, effects::shoot},
    {"win", ClipKind::Effect, kNormal, effects::win},
    {"slowTime", ClipKind::Effect, kNormal, effects::slowTime},
    {"slowTimeReset", ClipKind::Effect, kNormal, effects::slowTimeReset},
    {"modelHit", ClipKind::Effect, kFrequent, effects::modelHit},
    {"ballHit", ClipKind::Effect, kFrequent, effects::ballHit},
    {"Error", ClipKind::Effect, kNormal, effects::purchase},
    {"Equip", ClipKind::Effect, kNormal, effects::equip},
    {"OnFire", ClipKind::Effect, kNormal, effects::onFire},
    {"TicketGift", ClipKind::Effect, kNormal, effects::ticketGift},
    {"StayOnLineGift", ClipKind::Effect, kNormal, effects::stayOnLineGift},
    {"TicketCountChange", ClipKind::Effect, kBackground, effects::ticketCountChange},
    {"roller_Excellent", ClipKind::Effect, kNormal, effects::rollerExcellent},
    {"roller_FallDown", ClipKind::Effect, kNormal, effects::rollerFallDown},
    {"roller_Great", ClipKind::Effect, kNormal, effects::rollerGreat},
    {"roller_Lose", ClipKind::Effect, kNormal, effects::rollerLose},
    {"roller_Wood", ClipKind::Effect, kNormal, effects::rollerWood},
    {"reward", ClipKind::Effect, kNormal, effects::reward},
    {"lotteryBg", ClipKind::Effect, kBackground, effects::lotteryBg},
    {"chipburst", ClipKind::Effect, kNormal, effects::chipBurst},
    {"taskFinish", ClipKind::Effect, kNormal, effects::taskFinish},
    {"helixSplash", ClipKind::Effect, kFrequent, effects::helixSplash},
    {"helixBrokeFloor", ClipKind::Effect, kNormal, effects::helixBrokeFloor},
    {"helixDie", ClipKind::Effect, kNormal, effects::helixDie},
}};

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing is
// rendered to obtain it.
std::span<const ClipEntry> ClipCatalog::entries() {
    return kEntries;
}

std::vector<std::string> ClipCatalog::names() {
    std::vector<std::string> out;
    out.reserve(kEntries.size());
    for (const ClipEntry& entry : kEntries) {
        out.emplace_back(entry.name);
    }
    return out;
}

// A linear search that compares names exactly, case included: "Score10" is found, "score10" yields
// nothing. Only the matching entry is rendered, so an unknown name costs just the comparisons.
std::optional<Clip> ClipCatalog::synthesize(std::string_view name) {
    for (const ClipEntry& entry : kEntries) {
        if (entry.name == name) {
            return finish(entry);
        }
    }
    return std::nullopt;
}

// Clips come out in table order, so index i here matches index i of entries() and names(). All the
// sample buffers are held in memory at once.
std::vector<Clip> ClipCatalog::synthesizeAll() {
    std::vector<Clip> out;
    out.reserve(kEntries.size());
    for (const ClipEntry& entry : kEntries) {
        out.push_back(finish(entry));
    }
    return out;
}

// The entry must carry a real function in make, whose default is null, because it is called
// unchecked.
Clip ClipCatalog::finish(const ClipEntry& entry) {
    Clip clip{std::string(entry.name), entry.kind, entry.make()};
    // Music takes no target from its row, so the 0.0 given for "bg" is a filler and not a level.
    if (entry.kind == ClipKind::Music) {
        Mastering::finishMusic(clip.sound);
    } else {
        Mastering::finishEffect(clip.sound, entry.loudnessDb);
    }
    return clip;
}

}  // namespace vt::sfx
