#pragma once
// Dresses the Pro lane's balls: when the lane opens, the texture of the equipped ball skin is loaded
// and becomes the main texture of the scene's ball material. A skin with no texture, or a texture that
// cannot be loaded, leaves the balls as they were (with one error in the log).
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace vt {
class Material;
}

class SceneTexManager_GamePro final : public vt::Behaviour {
public:
    // The scene's ball material, set by the scene builder.
    std::shared_ptr<vt::Material> BallMat;

    // The texture resource of ball skin `skin`: "BallTex/Shop_Ball_N" for skins 0 to 25 (N = skin + 1),
    // "BallTex_Package_1/Package_Ball_N" for 26 to 31 and "BallTex_Package_2/Package_Ball_N" for 32 to
    // 37 (N counted from 1 in each package); empty for any other value.
    static std::string BallTexturePath(int skin);

protected:
    void Awake() override;
};
