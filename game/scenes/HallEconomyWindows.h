#pragma once
// The hall's shop, lottery wheel and ticket shop: their windows under the hall's UI root and their
// controllers on the hall's root object (beside MainSceneUIController, after it).
namespace vt {
class GameObject;
}

class HallEconomyWindows {
public:
    static void build(vt::GameObject* hall, vt::GameObject* ui);
};
