/*
 * Builds the boot scene in two steps: first the camera and the title, then the LoadingController
 * with the start scene's name and the templates of the long-lived objects. A template is a
 * function that makes its object under a parent when it is run, so build() only hands them over
 * and creates none of those objects itself. What the controller does not receive here it does not
 * get from this scene, so a new long-lived object needs both a template and a field set in the
 * second step.
 */
#include "game/scenes/BootScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UISprite.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/AudioName.h"
#include "game/foundation/LoadingController.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/native/AndroidManager.h"
#include "game/native/IOSIAPMgr.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"
#include "game/scenes/LanePoolRoot.h"

namespace {

// Clips that run until the game stops them: the music, the lottery wheel's spin, a ticket counter.
bool loops(AudioName name) {
    return name == AudioName::bg || name == AudioName::lotteryBg || name == AudioName::TicketCountChange;
}

}  // namespace

// The game's title on the hall's backdrop, shown from the first frame while the boot works.
void BootScene::buildTitle() {
    // The sprites have to be in the atlas before the widgets below use their names. A later call
    // for the hall adds nothing, as HallArt::add skips names already there.
    HallArt::registerSprites();
    vt::UIRoot* root = vt::UIRoot::create("Boot UI");
    // The backdrop covers a window of any shape; the title stays centred.
    root->letterbox = false;
    vt::GameObject* ui = &root->gameObject();
    using W = HallWidgets;
    vt::UISprite* bg = W::sprite(ui, "Background", HallArt::kBackground, vt::Vec2{0.0f}, vt::Vec2{480.0f, 800.0f}, -10);
    // The picture is stretched whole, since it is registered without a border to slice it by.
    bg->setSliced(false);
    vt::UIScreenFit::fillScreen(&bg->gameObject());
    W::sprite(ui, "TitleBoard", HallArt::kMarquee, vt::Vec2{0.0f, 60.0f}, vt::Vec2{360.0f, 124.0f})->setSliced(false);
    vt::UILabel* title = W::label(ui, "Title", "VANTREL", 72, vt::Vec2{0.0f, 70.0f}, vt::Color::white());
    title->setGradient(true);
    title->setGradientTop(vt::Color::rgba(1.0f, 0.95f, 0.55f));
    title->setGradientBottom(vt::Color::rgba(1.0f, 0.62f, 0.12f));
    title->setEffect(vt::UILabelEffect::Outline, vt::Color::rgba(0.35f, 0.12f, 0.0f, 1.0f), vt::Vec2{2.0f, 2.0f});
    W::label(ui, "Subtitle", "ARCADE BALL LANE", 18, vt::Vec2{0.0f, 22.0f}, vt::Color::rgba(0.75f, 0.9f, 1.0f));
    W::label(ui, "Footer", "flick  -  score  -  climb", 16, vt::Vec2{0.0f, -300.0f}, vt::Color::rgba(1.0f, 0.88f, 0.55f, 0.7f));
}

void BootScene::build(vt::SceneBuild& build, const std::string& startScene) {
    build.step([] {
        vt::GameObject* camera = vt::GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        auto* c = camera->addComponent<vt::Camera>();
        c->backgroundColor = HallArt::kBackdrop;
        // Takes the UI layer out of this camera's mask. The UI root draws that layer, and the
        // title would otherwise be drawn by both.
        c->cullingMask &= ~(1u << vt::UIRoot::kLayer);
        buildTitle();
    });
    // The name is captured by value, so the step does not depend on the caller's string still
    // being there when it runs.
    build.step([startScene] {
        vt::GameObject* boot = vt::GameObject::create("LoadingController");
        auto* loading = boot->addComponent<LoadingController>();
        loading->sceneToLoad = startScene;
        // From here on the fields receive templates, not objects: fadeOverlay() and its neighbours
        // return at once with a function, and its body runs only when the controller calls it.
        loading->_sceneFadeIn = fadeOverlay();
        loading->_audioController = audioController();
        loading->_allSpawnPoolRoot = poolRoot();
        loading->_dataManager = dataCentre();
        loading->_androidManager = androidManager();
        loading->_iOSIAPMgr = iosPurchaseManager();
    });
}

// Like the other templates written out here, this one captures nothing, so each run builds a fresh
// object under the parent it is given.
vt::Prefab BootScene::fadeOverlay() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create("SceneFadeIn", parent);
        // The overlay starts clear, in step with the fade's alpha of 0 below, so no frame covers
        // the title.
        auto* overlay = root->addComponent<vt::ScreenOverlay>(vt::Color::clear());
        overlay->order = kFadeOverlayOrder;
        // The boot's title shows from the first frame; the hall fades in over it.
        auto* fade = root->addComponent<SceneFadeIn>();
        fade->alpha = 0.0f;
        fade->decreaseValue = SceneFadeIn::kNormalStep;
        return root;
    };
}

// Gives each AudioName a child with a source of its own, so clips can sound together and each
// keeps its own loop flag and priority. One text from audioChildName() names both the child and
// its .ogg file, so renaming a child means renaming the file too.
vt::Prefab BootScene::audioController() {
    return [](vt::GameObject* parent) {
        vt::GameObject* root = vt::GameObject::create("AudioController", parent);
        root->addComponent<AudioController>();
        // The cast below needs the AudioName values to run from 0 to kAudioNameCount - 1 without a
        // gap; a new clip has to raise the count to get a source.
        for (int i = 0; i < kAudioNameCount; ++i) {
            const auto name = static_cast<AudioName>(i);
            const std::string child(audioChildName(name));
            vt::GameObject* holder = vt::GameObject::create(child, root);
            auto* source = holder->addComponent<vt::AudioSource>();
            source->setClip(vt::AudioClip::load("audio/" + child + ".ogg"));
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
        // The name comes from the manager's own constant, so object and class cannot drift apart;
        // the iOS template does the same.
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
