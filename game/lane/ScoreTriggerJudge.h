#pragma once
// The trigger volume below a hole: a ball that leaves it has dropped through the hole and is scored,
// once, with the hole's number (1 to 8).
#include "engine/core/Behaviour.h"

class ScoreTriggerJudge final : public vt::Behaviour {
public:
    int index = 0;

    void OnTriggerExit(vt::Collider& other) override;
};
