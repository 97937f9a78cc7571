/*
 * Turns info-table rows into label text for the shop. Captions, ball bonuses and scene bonuses
 * share one table, each using its number directly as the key, and a missing row gives an empty
 * string.
 */
#include "game/hall/ShopCaptions.h"

#include <cmath>

#include "engine/ui/UILabel.h"
#include "game/data/CaptionText.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"

namespace {

const P_LanguageInfoData* row(int pid) {
    const auto* center = PrototypeManagerCenter::instance;
    return center && center->_pLanguageInfoManager ? center->_pLanguageInfoManager->GetItemByKey(pid) : nullptr;
}

}  // namespace

std::string ShopCaptions::text(int pid, bool english) {
    const P_LanguageInfoData* r = row(pid);
    if (!r) return {};
    return CaptionText::Resolve(english ? r->GetValueE() : r->GetValueC());
}

// Both labels are written each time, so the one for the other language is emptied. Either may be
// null.
void ShopCaptions::fill(vt::UILabel* english, vt::UILabel* chinese, int pid) {
    const bool e = GameDate::showEnglishVersion;
    if (english) english->setText(e ? text(pid, true) : std::string());
    if (chinese) chinese->setText(e ? std::string() : text(pid, false));
}

std::string ShopCaptions::ballBonus(int ball) {
    const P_LanguageInfoData* r = row(ball);
    if (!r || !(r->GetBallBuff() > 0.0f)) return {};
    // Rounded, since the float product can fall just below a whole number: 0.15 reads "+15%".
    return "+" + std::to_string(static_cast<int>(std::lround(r->GetBallBuff() * 100.0f))) + "%";
}

std::string ShopCaptions::sceneBonus(int scene) {
    const P_LanguageInfoData* r = row(scene);
    if (!r || r->GetSceneBuff() <= 0) return {};
    // Already a whole number, shown without a percent sign: 3 reads "+3".
    return "+" + std::to_string(r->GetSceneBuff());
}
