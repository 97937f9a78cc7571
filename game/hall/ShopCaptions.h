#pragma once
// The shop's texts that come from the info table: captions in the player's language (the other
// language's label emptied) and the skins' bonuses as their badges show them.
#include <string>

namespace vt {
class UILabel;
}

class ShopCaptions {
public:
    ShopCaptions() = delete;

    static constexpr int kBuyRow = 16;
    static constexpr int kEquipRow = 17;
    static constexpr int kEquippedRow = 18;
    static constexpr int kBallTabRow = 19;
    static constexpr int kSceneTabRow = 20;
    static constexpr int kUpgradeTabRow = 24;

    // Row `row`'s text in the language shown (escapes resolved), or "" without the row.
    static std::string text(int row, bool english);
    // Fills the pair: one gets the text, the other is emptied.
    static void fill(vt::UILabel* english, vt::UILabel* chinese, int row);
    // "+5%" for a ball skin's ticket bonus, "" when it has none.
    static std::string ballBonus(int ball);
    // "+1" for a scene skin's extra balls, "" when it has none.
    static std::string sceneBonus(int scene);
};
