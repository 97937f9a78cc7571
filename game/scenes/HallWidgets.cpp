/*
 * Makes the hall's interface objects out of engine components, and the keyframe clips that move
 * them. Most widgets start in node(), gain a sprite or label, and then the collider, button,
 * slider or animation that makes them interactive. Larger pieces are put together from smaller
 * ones, so a change to sprite() or button() reaches nearly every window. The class keeps no state
 * of its own: what is shared is the UI atlas and the clips, each built on first use and handed out
 * as const.
 */
#include "game/scenes/HallWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusRing.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HallArt.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using vt::Vec3;

// The position is local, so a widget's coordinates are measured from its parent and it follows
// when the parent moves or scales.
GameObject* HallWidgets::node(std::string_view name, GameObject* parent, Vec2 at) {
    GameObject* o = GameObject::create(std::string(name), parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    return o;
}

// Every label starts with the same dark shadow. A caller wanting another look calls setEffect on
// the returned label, as the ticket shop does for its outlined amounts.
vt::UILabel* HallWidgets::label(GameObject* parent, std::string_view name, std::string text, int size, Vec2 at,
                                Color color, int depth) {
    GameObject* o = node(name, parent, at);
    auto* l = o->addComponent<vt::UILabel>(std::move(text), size);
    l->setColor(color);
    l->setDepth(depth);
    l->setEffect(vt::UILabelEffect::Shadow, Color::rgba(0.05f, 0.0f, 0.08f, 0.75f), Vec2{1.5f, -2.0f});
    return l;
}

vt::UISprite* HallWidgets::sprite(GameObject* parent, std::string_view name, std::string_view spriteName, Vec2 at,
                                  Vec2 size, int depth, Color color) {
    GameObject* o = node(name, parent, at);
    auto* s = o->addComponent<vt::UISprite>(std::string(spriteName));
    s->setSize(size);
    s->setDepth(depth);
    s->setColor(color);
    return s;
}

// The sprite comes first because the button needs it as its target, and the collider and button
// then go on that same object. Children added to the returned button's object therefore belong to
// its face.
vt::UIButton* HallWidgets::button(GameObject* parent, std::string_view name, std::string_view face, Vec2 at, Vec2 size,
                                  int depth) {
    vt::UISprite* s = sprite(parent, name, face, at, size, depth);
    GameObject& o = s->gameObject();
    o.addComponent<vt::UIBoxCollider>();
    auto* b = o.addComponent<vt::UIButton>();
    b->setTarget(s);
    return b;
}

void HallWidgets::focusRing(GameObject* ui) {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // The atlas is shared, so the picture is drawn only if it is not there yet and a second call
    // reuses it.
    if (!atlas.contains("Hall_FocusRing")) {
        // Three rims, from a wide pale glow to a thin white line, inset by 2, 5 and 9. Inset plus
        // radius is 22 each time (2+20, 5+17, 9+13), so the corners are concentric and fit the 22
        // border, leaving only straight edges in the part that stretches. A new radius needs a
        // matching inset or border.
        atlas.add("Hall_FocusRing", 64, 64, [](vt::SpriteCanvas& c) {
            c.strokeRoundedRect(vt::Rect{2, 2, 60, 60}, 20.0f, 6.0f, Color::rgba(1.0f, 0.95f, 0.6f, 0.5f));
            c.strokeRoundedRect(vt::Rect{5, 5, 54, 54}, 17.0f, 4.5f, HallArt::kGold);
            c.strokeRoundedRect(vt::Rect{9, 9, 46, 46}, 13.0f, 1.5f, Color::white());
        }, vt::SpriteBorder{22, 22, 22, 22});
    }
    GameObject* ring = GameObject::create("FocusRing", ui);
    // Over every window of the hall that takes presses, under the loading window.
    ring->addComponent<vt::UIPanel>()->setDepth(55);
    vt::UISprite* look = ring->addComponent<vt::UISprite>("Hall_FocusRing");
    // Only the picture starts switched off; the object itself stays active.
    look->setEnabled(false);
    ring->addComponent<vt::UIFocusRing>()->margin = Vec2{10.0f, 10.0f};
}

// The object is switched off last, and the clip is tied to enabling, so activating the child is
// all a caller does to flash the button. It must be deactivated before it can be activated again
// for the next press.
GameObject* HallWidgets::pressEffect(GameObject* button, Vec2 size) {
    vt::UISprite* s = sprite(button, "effect", HallArt::kEffect, Vec2{0.0f}, size, kEffectDepth,
                             Color::rgba(1.0f, 0.95f, 0.75f, 1.0f));
    s->setSliced(false);
    GameObject& o = s->gameObject();
    auto* anim = o.addComponent<vt::Animation>();
    anim->addClip(pressFlash());
    anim->playOnEnable = "PressFlash";
    o.setActive(false);
    return &o;
}

// The window can be filled while inactive, so builders add its contents before anyone sees them.
GameObject* HallWidgets::window(GameObject* parent, std::string_view name, int depth, bool shown) {
    GameObject* o = node(name, parent);
    o->addComponent<vt::UIPanel>()->setDepth(depth);
    o->setActive(shown);
    return o;
}

vt::UISprite* HallWidgets::backdrop(GameObject* window, std::string_view spriteName, Color color) {
    vt::UISprite* s = sprite(window, "Backdrop", spriteName, Vec2{0.0f},
                             Vec2{vt::UIRoot::kReferenceWidth, vt::UIRoot::kReferenceHeight}, kBackdropDepth, color);
    s->setSliced(false);
    auto* blocker = s->gameObject().addComponent<vt::UIBoxCollider>();
    blocker->fullScreen = true;
    vt::UIScreenFit::fillScreen(&s->gameObject());
    return s;
}

// Build the window's contents on the returned object: the pop scales the frame and its children
// together, while the backdrop, a sibling, keeps its size.
GameObject* HallWidgets::frame(GameObject* window, Vec2 at, Vec2 size) {
    vt::UISprite* s = sprite(window, "Frame", HallArt::kPanel, at, size, kFrameDepth);
    GameObject& o = s->gameObject();
    auto* anim = o.addComponent<vt::Animation>();
    anim->addClip(windowPop());
    anim->playOnEnable = "WindowPop";
    // Unscaled time lets the window open normally even when game time is slowed or stopped.
    anim->unscaledTime = true;
    return &o;
}

vt::UISlider* HallWidgets::slider(GameObject* parent, std::string_view name, Vec2 at, float width) {
    vt::UISprite* bar = sprite(parent, name, HallArt::kBarBack, at, Vec2{width, 22.0f}, kButtonDepth);
    GameObject& o = bar->gameObject();
    // The touch area reaches beyond the drawn bar, by 12 at each end and 13 above and below: a
    // width of 300 gives 324 by 48 around a bar 22 high.
    o.addComponent<vt::UIBoxCollider>(Vec2{0.0f}, Vec2{width + 24.0f, 48.0f});
    // Same size as the bar, so a full value covers it exactly. Bar, fill and thumb take successive
    // depths to keep the thumb on top.
    vt::UISprite* fore = sprite(&o, "Fore", HallArt::kBarFill, Vec2{0.0f}, Vec2{width, 22.0f}, kButtonDepth + 1);
    fore->setSliced(false);
    fore->setFill(vt::UIFill::Horizontal);
    vt::UISprite* thumb = sprite(&o, "Thumb", HallArt::kThumb, Vec2{0.0f}, Vec2{36.0f, 36.0f}, kButtonDepth + 2);
    auto* s = o.addComponent<vt::UISlider>();
    s->setForeground(fore);
    s->setThumb(&thumb->gameObject());
    return s;
}

vt::UILabel* HallWidgets::goldTitle(GameObject* parent, std::string_view name, std::string text, int size, Vec2 at) {
    vt::UILabel* l = label(parent, name, std::move(text), size, at, Color::white());
    l->setGradient(true);
    l->setGradientTop(Color::rgba(1.0f, 0.95f, 0.55f));
    l->setGradientBottom(Color::rgba(1.0f, 0.62f, 0.12f));
    return l;
}

GameObject* HallWidgets::backButton(GameObject* parent, Vec2 at) {
    vt::UIButton* back = button(parent, "BackBtn", HallArt::kButtonRed, at, Vec2{76.0f, 60.0f});
    sprite(&back->gameObject(), "Icon", HallArt::kBack, Vec2{0.0f}, Vec2{32.0f, 32.0f}, kTextDepth);
    pressEffect(&back->gameObject(), Vec2{90.0f, 74.0f});
    return &back->gameObject();
}

vt::UIButton* HallWidgets::plusButton(GameObject* parent, Vec2 at, bool effect) {
    vt::UIButton* plus = button(parent, "PlusBtn", HallArt::kPlus, at, Vec2{38.0f, 38.0f});
    // Replaces the collider's size after button() has made it: the picture stays 38 wide, but
    // presses count 8 further out on each side.
    plus->gameObject().getComponent<vt::UIBoxCollider>()->size = Vec2{54.0f, 54.0f};
    if (effect) pressEffect(&plus->gameObject(), Vec2{58.0f, 58.0f});
    return plus;
}

// List items belong under the returned view, whose panel does the clipping and whose scroll view
// moves them. Pair it with dragArea() if the gaps between items should respond too.
GameObject* HallWidgets::scrollArea(GameObject* parent, std::string_view name, int depth, vt::Rect clip,
                                    vt::UIScrollMovement movement) {
    GameObject* view = node(name, parent);
    auto* panel = view->addComponent<vt::UIPanel>();
    panel->setDepth(depth);
    panel->setClipping(true);
    panel->setClipRegion(clip);
    view->addComponent<vt::UIScrollView>()->movement = movement;
    return view;
}

void HallWidgets::dragArea(GameObject* view, Vec2 at, Vec2 size) {
    // Fully transparent but still carrying a collider, and at the lowest widget depth so that
    // items lie above it.
    vt::UISprite* pad = sprite(view, "DragArea", vt::SpriteAtlas::kWhite, at, size, kBackdropDepth, Color::clear());
    pad->gameObject().addComponent<vt::UIBoxCollider>();
}

void HallWidgets::fadeInOnShow(GameObject* o) {
    auto* fade = o->addComponent<vt::Animation>();
    fade->addClip(panelFadeIn());
    fade->playOnEnable = "PanelFadeIn";
    fade->unscaledTime = true;
}

// The frame must already have an Animation, as one from frame() does, since it is fetched here and
// not added. Nothing plays yet: the caller starts either clip by name. The clips are made anew on
// each call because their keys depend on `fadeIn`.
void HallWidgets::buyDialogClips(GameObject* frame, bool fadeIn) {
    auto* anim = frame->getComponent<vt::Animation>();
    auto show = std::make_shared<vt::AnimationClip>("GameWindow_BuyDialoge_Show");
    show->interpolation = vt::Interpolation::Smooth;
    // Grows from 0.8 past full size to 1.04, then settles at exactly 1.0 so the dialog rests at
    // its built size.
    show->scaleKey(0.0f, Vec3{0.8f}).scaleKey(0.12f, Vec3{1.04f}).scaleKey(0.2f, Vec3{1.0f});
    if (fadeIn) show->alphaKey(0.0f, 0.2f).alphaKey(0.12f, 1.0f);
    anim->addClip(show);
    auto hide = std::make_shared<vt::AnimationClip>("GameWindow_BuyDialoge_Hide");
    hide->interpolation = vt::Interpolation::Smooth;
    // Shrinking and fading end together at 0.15 seconds. The clip only makes the dialog invisible;
    // it does not deactivate it.
    hide->scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.15f, Vec3{0.8f});
    hide->alphaKey(0.0f, 1.0f).alphaKey(0.15f, 0.0f);
    anim->addClip(hide);
}

// The static is filled once by the lambda, so all buttons share one clip; const keeps any of them
// from changing it for the rest.
std::shared_ptr<const vt::AnimationClip> HallWidgets::pressFlash() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("PressFlash");
        c->interpolation = vt::Interpolation::Smooth;
        c->scaleKey(0.0f, Vec3{0.85f}).scaleKey(0.2f, Vec3{1.15f});
        // The flash fades as it grows and ends at alpha 0, so it leaves nothing on the button
        // although its object is still active.
        c->alphaKey(0.0f, 0.9f).alphaKey(0.2f, 0.0f);
        return c;
    }();
    return clip;
}

std::shared_ptr<const vt::AnimationClip> HallWidgets::windowPop() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("WindowPop");
        c->interpolation = vt::Interpolation::Smooth;
        // The last scale key has to stay at 1.0, or every frame would come to rest at the wrong
        // size.
        c->scaleKey(0.0f, Vec3{0.86f}).scaleKey(0.12f, Vec3{1.03f}).scaleKey(0.2f, Vec3{1.0f});
        return c;
    }();
    return clip;
}

std::shared_ptr<const vt::AnimationClip> HallWidgets::panelFadeIn() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("PanelFadeIn");
        c->alphaKey(0.0f, 0.01f).alphaKey(0.3f, 1.0f);
        return c;
    }();
    return clip;
}

std::shared_ptr<const vt::AnimationClip> HallWidgets::giftShake() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("GiftShake", vt::AnimationWrap::Loop);
        c->relative = true;
        c->interpolation = vt::Interpolation::Smooth;
        // Swings of 14, 12, 9 and 6 degrees die away within half a second, then the gift rests
        // until 1.6. The level key at 0.5 holds that rest; without it the last swing would drift
        // back slowly over 1.2 seconds. First and last keys match, so the loop restarts without a
        // jump.
        c->rotationKey(0.0f, Vec3{0.0f})
            .rotationKey(0.1f, Vec3{0.0f, 0.0f, 14.0f})
            .rotationKey(0.2f, Vec3{0.0f, 0.0f, -12.0f})
            .rotationKey(0.3f, Vec3{0.0f, 0.0f, 9.0f})
            .rotationKey(0.4f, Vec3{0.0f, 0.0f, -6.0f})
            .rotationKey(0.5f, Vec3{0.0f})
            .rotationKey(1.6f, Vec3{0.0f});
        c->scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.25f, Vec3{1.1f}).scaleKey(0.5f, Vec3{1.0f}).scaleKey(1.6f, Vec3{1.0f});
        return c;
    }();
    return clip;
}

std::shared_ptr<const vt::AnimationClip> HallWidgets::burst() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("Burst");
        c->interpolation = vt::Interpolation::Smooth;
        // Most of the growth comes in the first 0.35 seconds, then it slows while a quarter turn
        // runs the full second. Alpha stays at 0.9 or more until 0.6 and only then drops to
        // nothing.
        c->scaleKey(0.0f, Vec3{0.3f}).scaleKey(0.35f, Vec3{1.4f}).scaleKey(1.0f, Vec3{1.6f});
        c->rotationKey(0.0f, Vec3{0.0f}).rotationKey(1.0f, Vec3{0.0f, 0.0f, 90.0f});
        c->alphaKey(0.0f, 1.0f).alphaKey(0.6f, 0.9f).alphaKey(1.0f, 0.0f);
        return c;
    }();
    return clip;
}
