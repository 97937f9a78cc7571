#pragma once
// Dresses the lane in the equipped scene skin: skin 3 uses the second lane model, every other skin the
// first (the unused one is destroyed), and skins 0, 1, 2, 4, 5 and 6 put their texture set on the
// lane's six materials. Skins 3 and 7 keep the textures the lane was built with.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class Material;
class Texture;
}  // namespace vt

class SceneTextureJudge_Script final : public vt::Behaviour {
public:
    using TextureSet = std::vector<std::shared_ptr<vt::Texture>>;

    // "roller_01" and "roller_02", the two children of "Model".
    std::vector<vt::Ref<vt::GameObject>> Roller_Model;
    TextureSet SceneTexs_01;
    TextureSet SceneTexs_02;
    TextureSet SceneTexs_03;
    TextureSet SceneTexs_04;
    TextureSet SceneTexs_05;
    TextureSet SceneTexs_06;
    std::vector<std::shared_ptr<vt::Material>> SceneMat;

    // The texture set of a scene skin, or nullptr for the skins that keep the built textures.
    const TextureSet* SetFor(int sceneSkin) const;

protected:
    void Awake() override;
};
