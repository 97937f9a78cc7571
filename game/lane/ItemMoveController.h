#pragma once
// A reward pop-up of the lane (extra ball, fire, score bonus, tickets): its picture and, when it has
// one, the count it shows. Its motion and fading come from its template's own animation.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace vt {
class UILabel;
class UISprite;
}  // namespace vt

class ItemMoveController final : public vt::Behaviour {
public:
    vt::Ref<vt::UILabel> count;
    vt::Ref<vt::UISprite> _itemSprite;

    // Shows `_sName` at the pool's own place, with `num` on the count label when there is one.
    void Reset(int num, const std::string& _sName);

protected:
    void Awake() override;
};
