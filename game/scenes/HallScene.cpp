#include "game/scenes/HallScene.h"

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UIRoot.h"
#include "game/foundation/GameDate.h"
#include "game/hall/MainSceneUIController.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"
#include "game/scenes/HallBallPackages.h"
#include "game/scenes/HallEconomyWindows.h"
#include "game/scenes/HallLevelChooser.h"
#include "game/scenes/HallMainWindow.h"
#include "game/scenes/HallOverlays.h"
#include "game/scenes/HallSetWindow.h"
#include "game/scenes/LaneArt.h"

using vt::GameObject;

namespace {
// What the build steps hand on to the next.
struct Parts {
    // Null until the first step has run; "chooser" stays null until the second.
    GameObject* hall = nullptr;
    GameObject* ui = nullptr;
    GameObject* chooser = nullptr;
};
}  // namespace

void HallScene::build(vt::SceneBuild& build) {
    auto parts = std::make_shared<Parts>();
    build.step([parts] {
        GameObject* camera = GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        auto* cam = camera->addComponent<vt::Camera>();
        cam->backgroundColor = HallArt::kBackdrop;
        cam->cullingMask &= ~((1u << vt::UIRoot::kLayer) | (1u << HallBallPackages::kLayer));
        HallArt::registerSprites();
        parts->hall = GameObject::create("Hall");
        vt::UIRoot* root = vt::UIRoot::create("UI Root", parts->hall);
        // The whole window is the hall's: on a taller or wider one the backdrops cover it and the
        // top bar and banner keep to its edges, the rest centred.
        root->letterbox = false;
        parts->ui = &root->gameObject();
        HallMainWindow::build(parts->ui);
        HallOverlays::buildSnow(parts->ui);
    });
    build.step([parts] {
        HallSetWindow::build(parts->ui);
        HallOverlays::buildRateDialoge(parts->ui);
        HallOverlays::buildLoading(parts->ui);
        HallOverlays::buildMaskAndAdNotice(parts->ui);
        HallWidgets::focusRing(parts->ui);
        parts->chooser = HallLevelChooser::build(parts->ui);
    });
    build.step([parts] { HallLevelChooser::buildGrid(parts->chooser); });
    build.step([parts] { HallLevelChooser::buildGifts(parts->chooser); });
    // The windows of the shop, the lottery wheel and the ticket shop are built here, under the same
    // UI root (parts->ui), before the controller that finds them.
    build.step([parts] {
        HallBallPackages::build();
        auto* controller = parts->hall->addComponent<MainSceneUIController>();
        controller->ballMat = LaneArt::ballMaterial();
        controller->ballTex.reserve(GameDate::ballSkinCount);
        controller->ballTex.push_back(LaneArt::ballTexture());
        for (int i = 1; i < GameDate::ballSkinCount; ++i) controller->ballTex.push_back(HallArt::ballSkin(i));
        controller->ballPreView = vt::Material::unlit(vt::Color::white(), controller->ballTex[0]);
        controller->ballPreView->name = "BallPreView";
        HallEconomyWindows::build(parts->hall, parts->ui);
    });
}
