#pragma once
// The shop's windows under the hall's UI root: the shop with its three tabs and lists, the buy
// dialog, the ball packages' window and the ball preview, named as HallShopController finds them.
namespace vt {
class GameObject;
}

class HallShopBuilder {
public:
    // The views of the ball list and the height of one row.
    static constexpr int kBallViews = 6;
    static constexpr float kRowHeight = 96.0f;
    static constexpr float kSceneRowHeight = 110.0f;

    static void buildShop(vt::GameObject* ui);
    static void buildDialogs(vt::GameObject* ui);
};
