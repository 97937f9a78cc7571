#include "game/scenes/BootScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenOverlay.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/AudioName.h"
#include "game/foundation/LoadingController.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/native/AndroidManager.h"
#include "game/native/IOSIAPMgr.h"
#include "game/scenes/LanePoolRoot.h"

namespace {

// Clips that run until the game stops them: the music, the lottery wheel's spin, a ticket counter.
bool loops(AudioName name) {
    return name == AudioName::bg || name == AudioName::lotteryBg || name == AudioName::TicketCountChange;
}

}  // namespace

void BootScene::build(vt::SceneBuild& build, const std::string& startScene) {
    build.step([] {
        vt::GameObject* camera = vt::GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        auto* c = camera->addComponent<vt::Camera>();
        c->backgroundColor = vt::Color::black();
    });
    build.step([startScene] {
        vt::GameObject* boot = vt::GameObject::create("LoadingController");
        auto* loading = boot->addComponent<LoadingController>();
        loading->sceneToLoad = startScene;
        loading->_sceneFadeIn = fadeOverlay();
        loading->_audioController = audioController();
        loading->_allSpawnPoolRoot = poolRoot();
        loading->_dataManager = dataCentre();
        loading->_androidManager = androidManager();
        loading->_iOSIAPMgr = iosPurchaseManager();
    });
}

vt::Prefab BootScene::fadeOverlay() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create("SceneFadeIn", parent);
        auto* overlay = root->addComponent<vt::ScreenOverlay>(vt::Color::clear());
        overlay->order = kFadeOverlayOrder;
        // The game opens with the ordinary fade from black.
        auto* fade = root->addComponent<SceneFadeIn>();
        fade->alpha = 1.0f;
        fade->decreaseValue = SceneFadeIn::kNormalStep;
        return root;
    };
}

vt::Prefab BootScene::audioController() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create("AudioController", parent);
        root->addComponent<AudioController>();
        for (int i = 0; i < kAudioNameCount; ++i) {
            const auto name = static_cast<AudioName>(i);
            const std::string child(audioChildName(name));
            vt::GameObject* holder = vt::GameObject::create(child, root);
            auto* source = holder->addComponent<vt::AudioSource>();
            source->setClip(vt::AudioClip::load("audio/" + child + ".wav"));
            source->loop = loops(name);
            // The music never yields its voice to an effect.
            source->priority = name == AudioName::bg ? 0 : 128;
        }
        return root;
    };
}

// The lane's pools and their templates.
vt::Prefab BootScene::poolRoot() { return LanePoolRoot::poolRoot(); }

vt::Prefab BootScene::dataCentre() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create("DataManager", parent);
        root->addComponent<ResourceManagerCenter>();
        return root;
    };
}

vt::Prefab BootScene::androidManager() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create(std::string(AndroidManager::kObjectName), parent);
        root->addComponent<AndroidManager>();
        return root;
    };
}

vt::Prefab BootScene::iosPurchaseManager() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create(std::string(IOSIAPMgr::kObjectName), parent);
        root->addComponent<IOSIAPMgr>();
        return root;
    };
}
