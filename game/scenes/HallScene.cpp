#include "game/scenes/HallScene.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/hall/HallMenu.h"

namespace {

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using vt::Vec3;

constexpr Color kBackground = Color::rgba(0.16f, 0.07f, 0.22f);
constexpr Color kGold = Color::rgba(1.0f, 0.86f, 0.35f);
constexpr Color kOrange = Color::rgba(0.96f, 0.55f, 0.16f);

vt::UILabel* label(GameObject* parent, const char* name, std::string text, int size, Vec2 at, Color color) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    auto* l = o->addComponent<vt::UILabel>(std::move(text), size);
    l->setColor(color);
    l->setDepth(20);
    l->setEffect(vt::UILabelEffect::Shadow, Color::rgba(0, 0, 0, 0.6f), Vec2{2.0f, -2.0f});
    return l;
}

// A rounded button with a caption and a second line, named as the hall's buttons are.
void button(GameObject* parent, const char* name, const char* caption, const char* lineName, std::string line,
            Vec2 at, Color color) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    auto* face = o->addComponent<vt::UISprite>("UI_RoundedRect");
    face->setSize({320.0f, 110.0f});
    face->setColor(color);
    face->setDepth(10);
    o->addComponent<vt::UIBoxCollider>();
    o->addComponent<vt::UIButton>()->setTarget(face);
    label(o, "Caption", caption, 40, {0.0f, 14.0f}, Color::white());
    label(o, lineName, std::move(line), 22, {0.0f, -28.0f}, Color::rgba(1, 1, 1, 0.85f));
}

}  // namespace

void HallScene::build(vt::SceneBuild& build) {
    build.step([] {
        GameObject* camera = GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        auto* cam = camera->addComponent<vt::Camera>();
        cam->backgroundColor = kBackground;
        cam->cullingMask &= ~(1u << vt::UIRoot::kLayer);
    });
    build.step([] {
        GameObject* hall = GameObject::create("Hall");
        vt::UIRoot* root = vt::UIRoot::create("UI Root", hall);
        GameObject* ui = &root->gameObject();
        GameObject* glow = GameObject::create("Hall_Glow", ui);
        auto* glowSprite = glow->addComponent<vt::UISprite>("UI_Circle");
        glowSprite->setSize({620.0f, 620.0f});
        glowSprite->setColor(Color::rgba(0.55f, 0.18f, 0.55f, 0.35f));
        glow->transform().setLocalPosition({0.0f, 170.0f, 0.0f});

        vt::UILabel* title = label(ui, "Hall_Title", "VANTREL", 84, {0.0f, 230.0f}, Color::white());
        title->setGradient(true);
        title->setGradientTop(kGold);
        title->setGradientBottom(kOrange);
        label(ui, "Hall_Subtitle", "arcade ball lane", 26, {0.0f, 165.0f}, Color::rgba(1, 1, 1, 0.7f));
        label(ui, "Hall_TicketsCaption", "Tickets", 24, {-60.0f, 95.0f}, kGold);
        label(ui, "Hall_TicketsLabel", "0", 30, {50.0f, 95.0f}, Color::white());

        button(ui, "Hall_ClassicBtn", "Classic", "Hall_ClassicLine", "Aim for the flashing holes",
               {0.0f, -40.0f}, Color::rgba(0.85f, 0.25f, 0.2f));
        button(ui, "Hall_CrazyBtn", "Crazy Levels", "Hall_CrazyLevelLabel", "Level 1", {0.0f, -180.0f},
               Color::rgba(0.2f, 0.45f, 0.85f));
        label(ui, "Hall_Hint", "Swipe up to roll the ball", 22, {0.0f, -330.0f}, Color::rgba(1, 1, 1, 0.6f));
        hall->addComponent<HallMenu>();
    });
}
