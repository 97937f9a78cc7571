#pragma once
// "GameWindow_Hall", the hall's main window: the ticket counter with its "+", snow and settings
// buttons, the title board, the timed gift, the four mode buttons with their captions and level
// counters, the shop, lottery, rate and more-games buttons, and the banner frame.
namespace vt {
class GameObject;
}

class HallMainWindow {
public:
    static vt::GameObject* build(vt::GameObject* ui);
};
