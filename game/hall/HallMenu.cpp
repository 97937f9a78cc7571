/*
 * Fills the menu's two labels once at start, wires its two buttons and turns a press into a lane
 * load. Both handlers pass the sceneLoadOnce_ gate, write the static mode flags on GameController
 * and only then call loadLane, which closes the gate and hands the load to a coroutine. Nothing
 * here reopens the gate, so one menu instance starts at most one load.
 */
#include "game/hall/HallMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneNames.h"
#include "game/lane/GameController.h"

void HallMenu::Awake() { instance = this; }

void HallMenu::OnDestroy() {
    // If another menu's Awake has already taken the pointer, clearing it without this check would
    // drop the live one.
    if (instance == this) instance = nullptr;
}

void HallMenu::Start() {
    // Every return to the hall restarts the music at a new pitch.
    if (AudioController::instance) {
        AudioController::instance->musicStop();
        AudioController::instance->musicPlay();
    }
    vt::GameObject& self = gameObject();
    ticketsLabel_ = GameUtility::FindDeepChild<vt::UILabel>(&self, "Hall_TicketsLabel");
    crazyLevelLabel_ = GameUtility::FindDeepChild<vt::UILabel>(&self, "Hall_CrazyLevelLabel");
    if (ticketsLabel_) ticketsLabel_->setText(std::to_string(GameDate::totalTickets));
    // The stored level counts from zero: crazyModeLevel 0 reads "Level 1".
    if (crazyLevelLabel_) crazyLevelLabel_->setText("Level " + std::to_string(GameDate::crazyModeLevel + 1));
    if (auto* classic = GameUtility::FindDeepChild<vt::UIButton>(&self, "Hall_ClassicBtn")) {
        classic->addOnClick([this] { Hall_ClassicBtnClick(); });
    }
    if (auto* crazy = GameUtility::FindDeepChild<vt::UIButton>(&self, "Hall_CrazyBtn")) {
        crazy->addOnClick([this] { Hall_CrazyBtnClick(); });
    }
}

void HallMenu::Hall_ClassicBtnClick() {
    if (!sceneLoadOnce_) return;  // a lane is already loading
    GameController::ClassicMode = true;
    GameController::CrazyMode = false;
    loadLane();
}

void HallMenu::Hall_CrazyBtnClick() {
    if (!sceneLoadOnce_) return;
    GameController::ClassicMode = false;
    GameController::CrazyMode = true;
    loadLane();
}

void HallMenu::loadLane() {
    // Closed before the coroutine starts, so a press during the load can't change the mode flags
    // under it.
    sceneLoadOnce_ = false;
    if (AudioController::instance) AudioController::instance->stopAllClip();
    // Scene skin 7 plays on the Pro lane once that scene exists.
    std::string scene(SceneNames::Game);
    if (GameDate::sceneTexture == 7 && vt::Engine::current().hasScene(SceneNames::GamePro)) {
        scene = std::string(SceneNames::GamePro);
    }
    StartCoroutine(progress_.loadScene(scene, 0.0f));
}
