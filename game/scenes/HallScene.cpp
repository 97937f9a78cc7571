#include "game/scenes/HallScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void HallScene::build(vt::SceneBuild& build) {
    build.step([] {
        vt::GameObject* camera = vt::GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<vt::Camera>();
    });
    build.step([] { vt::GameObject::create("Hall"); });
}
