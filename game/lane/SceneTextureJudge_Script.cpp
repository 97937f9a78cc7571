/*
 * On Awake keeps one of two lane models and destroys the other, then puts the skin's texture set
 * on the materials. The two steps are independent: missing models are logged, but the textures are
 * still applied.
 */
#include "game/lane/SceneTextureJudge_Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/foundation/GameDate.h"

using namespace vt;

namespace {
constexpr int kSecondModelSkin = 3;
constexpr std::size_t kTexturedMaterials = 5;
}  // namespace

// Set numbers do not follow skin numbers evenly: skin 3 has no set, so skin 2 maps to set 03 but
// skin 4 to set 04.
const SceneTextureJudge_Script::TextureSet* SceneTextureJudge_Script::SetFor(int sceneSkin) const {
    switch (sceneSkin) {
        case 0: return &SceneTexs_01;
        case 1: return &SceneTexs_02;
        case 2: return &SceneTexs_03;
        case 4: return &SceneTexs_04;
        case 5: return &SceneTexs_05;
        case 6: return &SceneTexs_06;
        default: return nullptr;
    }
}

void SceneTextureJudge_Script::Awake() {
    const int skin = GameDate::sceneTexture;
    // 1. One lane model stays.
    if (Roller_Model.size() < 2) {
        // A partly filled list is dropped whole, so index 0 is roller_01 and index 1 is roller_02
        // after the search.
        Roller_Model.clear();
        if (GameObject* model = GameObject::find("Model")) {
            Roller_Model.emplace_back(model->findChild("roller_01"));
            Roller_Model.emplace_back(model->findChild("roller_02"));
        }
    }
    if (Roller_Model.size() >= 2) {
        GameObject* keep = Roller_Model[skin == kSecondModelSkin ? 1 : 0].get();
        GameObject* drop = Roller_Model[skin == kSecondModelSkin ? 0 : 1].get();
        if (keep) keep->setActive(true);
        if (drop) GameObject::destroy(drop);
    } else {
        Log::error("SceneTextureJudge_Script: the lane has no roller_01 and roller_02 under Model");
    }
    // 2. The skin's textures on the lane's materials; the sixth shares the first texture.
    const TextureSet* set = SetFor(skin);
    if (!set) return;
    // The loop below reads indices 0 to 4, so a shorter set is refused before any material
    // changes.
    if (set->size() < kTexturedMaterials) {
        Log::errorf("SceneTextureJudge_Script: the texture set of scene skin %d has %zu textures", skin, set->size());
        return;
    }
    // Stops after six materials or at the end of a shorter list; empty slots are skipped.
    for (std::size_t i = 0; i < SceneMat.size() && i <= kTexturedMaterials; ++i) {
        if (SceneMat[i]) SceneMat[i]->mainTexture = (*set)[i < kTexturedMaterials ? i : 0];
    }
}
