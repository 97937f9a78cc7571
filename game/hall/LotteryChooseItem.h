#pragma once
// One of the six recycled views of the lottery's prize list (46 skins: balls 0-37, then scenes 0-7):
// the skin's picture, whether it is owned, whether it is the chosen prize, and a light on the skins
// sold only in the store. Pressing it makes it the prize.
#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
class UIButton;
class UISprite;
}  // namespace vt

class LotteryChooseItem final : public vt::Behaviour {
public:
    int _currentIndex = 0;
    vt::UISprite* _skin = nullptr;
    vt::GameObject* _ownedFlag = nullptr;
    vt::GameObject* _choosed = nullptr;
    vt::UIButton* _selfBtn = nullptr;
    vt::GameObject* _light = nullptr;
    bool _workOnce = true;

    void RefreshSelf(int index, int chooseIndex);
    void RefrshCurrent();
    void ChooseClick();

    // The picture of prize `index`.
    static std::string spriteOf(int index);
};
