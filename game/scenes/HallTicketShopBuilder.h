#pragma once
// The ticket shop's window under the hall's UI root, named as HallTicketShopController finds it.
namespace vt {
class GameObject;
}

class HallTicketShopBuilder {
public:
    static void build(vt::GameObject* ui);
};
