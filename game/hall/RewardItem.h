#pragma once
// A gift box of the crazy-level chooser, named "Reward_" followed by 1 to 82. Its info-table row (the
// number minus 1) says how many lottery tickets it holds and which crazy level must be open before it
// can be taken; once taken it stays taken (stored), shows the normal box and ignores presses.
#include "engine/core/Behaviour.h"

namespace vt {
class Animation;
class UIBoxCollider;
class UIButton;
class UISprite;
}  // namespace vt

class RewardItem final : public vt::Behaviour {
public:
    static constexpr const char* kShakeClip = "GiftShake";

    vt::UIButton* _btn = nullptr;
    vt::UIBoxCollider* _box = nullptr;
    vt::UISprite* _self = nullptr;
    vt::Animation* _animate = nullptr;
    int _index = 0;
    bool checkOnce = true;

    // Each time the chooser opens: locked, open or already taken.
    void Init();
    // The box's press: its lottery tickets, once.
    void GetReward();
    // The reward itself, once the press guard lets the press act.
    void TakeReward();

    // The 0-based crazy level that opens gift row `levelToActive` (1-based in the table). A value of 1
    // or less means the first level; one past the last level means the last, and is logged.
    static int levelIndexFor(int levelToActive);
    // This box's level, from its row (the first level when the row is missing, logged).
    int levelIndex() const;
    int lotteryReward() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void takeIndex();
    void show();
};
