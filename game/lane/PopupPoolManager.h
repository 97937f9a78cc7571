#pragma once
// A pool manager of one timed reward pop-up: each InitEffect shows a new pop-up of its template at the
// pool's place, with its picture and count, and takes it back after a fixed delay of game time.
#include <string>

#include "game/lane/LanePoolManager.h"

namespace vt {
class GameObject;
}

class PopupPoolManager : public LanePoolManager {
public:
    const std::string& templateName() const { return templateName_; }
    const std::string& spriteName() const { return spriteName_; }
    float delay() const { return delay_; }

protected:
    PopupPoolManager(std::string templateName, std::string spriteName, float delay)
        : templateName_(std::move(templateName)), spriteName_(std::move(spriteName)), delay_(delay) {}

    vt::GameObject* ShowPopup(int count);

private:
    std::string templateName_;
    std::string spriteName_;
    float delay_ = 1.0f;
};
