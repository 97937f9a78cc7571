#pragma once
// The lottery's windows under the hall's UI root: the wheel with its eight sectors, lights, pointer,
// prize list and pop-up, and the window of lottery tickets, named as HallLotteryController finds them.
namespace vt {
class GameObject;
}

class HallLotteryBuilder {
public:
    static constexpr float kWheelY = 70.0f;
    static constexpr float kWheelSize = 350.0f;
    static constexpr float kChoiceSize = 84.0f;

    static void build(vt::GameObject* ui);
};
