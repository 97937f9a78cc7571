#pragma once
// The tickets pop-up of a flashing ticket hole, showing the tickets won.
#include "game/lane/PopupPoolManager.h"

class TicketsPoolManager final : public PopupPoolManager {
public:
    static TicketsPoolManager* instance;
    static constexpr float DELAY = 1.0f;

    TicketsPoolManager() : PopupPoolManager("Tickets", "InGame_Show_Ticket_E", DELAY) {}

    vt::GameObject* InitEffect(int count);
    // Takes every pop-up back at once; their timers never fire.
    void retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
