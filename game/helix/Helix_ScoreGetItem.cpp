/*
 * Shows the points on a label that Init makes opaque again for each reuse, after which Update
 * lifts and fades it by a fixed amount per frame.
 */
#include "game/helix/Helix_ScoreGetItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

using namespace vt;

UILabel* Helix_ScoreGetItem::Label() {
    if (!_label) _label = gameObject().getComponentInChildren<UILabel>(true);
    return _label.get();
}

void Helix_ScoreGetItem::Init(int scoreGet) {
    if (UILabel* label = Label()) {
        label->setAlpha(1.0f);
        label->setText("+" + std::to_string(scoreGet));
    }
}

// Reads only the label already found, so the text is empty before Init or Update has looked it up.
std::string Helix_ScoreGetItem::Text() const { return _label ? _label->text() : std::string(); }

void Helix_ScoreGetItem::Update() {
    Transform& t = gameObject().transform();
    t.setLocalPosition(t.localPosition() + Vec3{0.0f, kRisePerFrame, 0.0f});
    if (UILabel* label = Label()) label->setAlpha(std::max(0.0f, label->alpha() - kFadePerFrame));
}
