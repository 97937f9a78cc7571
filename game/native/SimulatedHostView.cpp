/*
 * Draws what the simulated host reports by polling it each frame. create() builds one UI root with
 * two hidden branches, a dimmed advert with its countdown and a toast, and Update() switches them
 * on and off. Toasts and vibrations are found by comparing the host's totals with the numbers seen
 * so far. Both use the same label and timer, so the later one replaces what is on screen.
 */
#include "game/native/SimulatedHostView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/NativeHost.h"
#include "engine/host/SimulatedHost.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace {

// Over the banner's place along the foot of the window, clear of the lane's waiting ball and of the
// round-end windows' buttons (the toast stood over both).
constexpr float kToastFromFoot = 25.0f;
// Added to the text's whole size, so the back reaches 12 units past it at each side and 7 above
// and below.
constexpr vt::Vec2 kToastPadding{24.0f, 14.0f};

}  // namespace

SimulatedHostView* SimulatedHostView::create() {
    vt::UIRoot* root = vt::UIRoot::create("SimulatedHostView");
    root->setCameraDepth(kCameraDepth);
    // The stand-in advert darkens the whole window, whatever its shape, as a real one fills the screen.
    root->letterbox = false;
    vt::GameObject& top = root->gameObject();
    vt::GameObject::dontDestroyOnLoad(&top);
    auto* view = top.addComponent<SimulatedHostView>();

    view->advert_ = vt::GameObject::create("Advert", &top);
    auto* dim = view->advert_->addComponent<vt::UISprite>(std::string(vt::SpriteAtlas::kWhite));
    dim->setSize({4000.0f, 4000.0f});
    dim->setColor(vt::Color::rgba(0.0f, 0.0f, 0.0f, 0.85f));
    vt::GameObject* label = vt::GameObject::create("Countdown", view->advert_);
    view->advertLabel_ = label->addComponent<vt::UILabel>("Advert", 32);
    // Depth 1 draws the countdown over the dimmer, which keeps its default depth.
    view->advertLabel_->setDepth(1);
    view->advert_->setActive(false);

    view->toast_ = vt::GameObject::create("Toast", &top);
    view->toast_->transform().setLocalPosition({0.0f, root->visibleRect().y + kToastFromFoot, 0.0f});
    view->toastBack_ = view->toast_->addComponent<vt::UISprite>(std::string(vt::SpriteAtlas::kWhite));
    view->toastBack_->setColor(vt::Color::rgba(0.1f, 0.1f, 0.12f, 0.9f));
    vt::GameObject* text = vt::GameObject::create("Text", view->toast_);
    view->toastLabel_ = text->addComponent<vt::UILabel>("", 20);
    view->toastLabel_->setMaxWidth(400.0f);
    view->toastLabel_->setDepth(1);
    view->toast_->setActive(false);
    return view;
}

bool SimulatedHostView::advertShown() const { return advert_ && advert_->activeSelf(); }
bool SimulatedHostView::toastShown() const { return toast_ && toast_->activeSelf(); }

void SimulatedHostView::Update() {
    // The host may have been replaced; then there is nothing to show.
    const auto* host = dynamic_cast<const vt::SimulatedHost*>(&vt::NativeHost::current());
    // Unscaled, so the toast and shake timers run on while the game is paused or slowed.
    const float dt = vt::Time::unscaledDeltaTime();

    const std::optional<float> left = host ? host->advertSecondsLeft() : std::nullopt;
    if (left) {
        // Rounded up: 2.1 seconds left reads 3, and 1 stays until the time reaches zero. The text
        // is set only when this whole number changes.
        const int seconds = static_cast<int>(std::ceil(*left));
        if (seconds != advertSecondsShown_) {
            advertLabel_->setText("Advert  " + std::to_string(seconds));
            advertSecondsShown_ = seconds;
        }
        if (!advert_->activeSelf()) advert_->setActive(true);
    } else if (advert_->activeSelf()) {
        advert_->setActive(false);
        // No countdown shows -1, so the next advert writes its label on its first frame.
        advertSecondsShown_ = -1;
    }

    // Only the newest toast is shown: if three arrived since the last frame, all three count as
    // seen and the last one appears.
    if (host && host->toasts().size() > toastsSeen_) {
        toastsSeen_ = host->toasts().size();
        toastLabel_->setText(host->toasts().back());
        // The back is sized after the text is set, because printedSize() measures the label's
        // present text.
        toastBack_->setSize(toastLabel_->printedSize() + kToastPadding);
        toast_->setActive(true);
        toastLeft_ = kToastSeconds;
    }
    // Checked after the toasts, so a vibration reported in the same frame takes over the label and
    // its time.
    if (host && host->vibrations() > vibrationsSeen_) {
        vibrationsSeen_ = host->vibrations();
        toastLabel_->setText("~ vibration ~");
        toastBack_->setSize(toastLabel_->printedSize() + kToastPadding);
        toast_->setActive(true);
        toastLeft_ = kShakeSeconds;
        shakeLeft_ = kShakeSeconds;
    }
    if (toastLeft_ > 0.0f) {
        toastLeft_ -= dt;
        if (toastLeft_ <= 0.0f) toast_->setActive(false);
    }
    float x = 0.0f;
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ -= dt;
        // A few swings a frame apart, dying out.
        const float swing = (vt::Time::frameCount() % 2 == 0) ? 1.0f : -1.0f;
        // The swing shrinks with the time left: at 0.15 of 0.3 seconds it is 4 of the 8 units. The
        // last step gives 0, which leaves the toast centred.
        x = shakeLeft_ > 0.0f ? swing * kShakeUnits * shakeLeft_ / kShakeSeconds : 0.0f;
    }
    const vt::UIRoot* root = gameObject().getComponent<vt::UIRoot>();
    // Read every frame, so the toast follows the foot of the window when its shape changes.
    const float foot = root ? root->visibleRect().y : -vt::UIRoot::kReferenceHeight * 0.5f;
    // A toast of two lines rises so that its foot stays inside the window.
    const float lift = std::max(kToastFromFoot, toastBack_->size().y * 0.5f + 4.0f);
    // A back 60 units high gives a lift of 34 (half its height plus 4) in place of 25.
    toast_->transform().setLocalPosition({x, foot + lift, 0.0f});
}
