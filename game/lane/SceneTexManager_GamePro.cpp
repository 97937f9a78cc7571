/*
 * Turns the equipped skin number into a resource path, reads the encoded picture, decodes it and
 * hands it to the ball material, once, in Awake. The material is touched only in the last step, so
 * an early return leaves its old texture in place.
 */
#include "game/lane/SceneTexManager_GamePro.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/data/TextAsset.h"
#include "game/foundation/GameDate.h"

using namespace vt;

namespace {
constexpr int kShopBalls = 26;
// Size of each of the two packages, which makes 37 the last valid skin number.
constexpr int kPackageBalls = 6;
}  // namespace

// Skins count from 0 but file names from 1, and each package starts again at 1: skin 28 gives 28 -
// 26 + 1 = 3 in the first package, skin 32 gives 1 in the second.
std::string SceneTexManager_GamePro::BallTexturePath(int skin) {
    if (skin >= 0 && skin < kShopBalls) return "BallTex/Shop_Ball_" + std::to_string(skin + 1);
    if (skin >= kShopBalls && skin < kShopBalls + kPackageBalls) {
        return "BallTex_Package_1/Package_Ball_" + std::to_string(skin - kShopBalls + 1);
    }
    if (skin >= kShopBalls + kPackageBalls && skin < kShopBalls + 2 * kPackageBalls) {
        return "BallTex_Package_2/Package_Ball_" + std::to_string(skin - kShopBalls - kPackageBalls + 1);
    }
    return {};
}

void SceneTexManager_GamePro::Awake() {
    const int skin = GameDate::ballTexture;
    const std::string path = BallTexturePath(skin);
    if (path.empty()) {
        Log::errorf("SceneTexManager_GamePro: ball skin %d has no texture; the balls keep theirs", skin);
        return;
    }
    if (!BallMat) {
        Log::error("SceneTexManager_GamePro: the scene gave no ball material");
        return;
    }
    // A missing file is told once, here, rather than by every layer below.
    if (!Resources::exists(path)) {
        Log::errorf("SceneTexManager_GamePro: no ball texture \"%s\" for ball skin %d; the balls keep theirs", path.c_str(), skin);
        return;
    }
    std::shared_ptr<TextAsset> asset;
    // With a resource manager the load goes through it, under the texture scope; without one the
    // raw bytes are wrapped in the same asset type, so the decoding below serves both ways.
    if (ResourceManagerCenter* resources = ResourceManagerCenter::instance) {
        asset = resources->LoadAssetToMemory<TextAsset>(path, ResourceScope::TypeTexture);
    } else if (auto bytes = Resources::loadBytes(path)) {
        asset = std::make_shared<TextAsset>(std::move(*bytes));
    }
    if (!asset) {
        Log::errorf("SceneTexManager_GamePro: ball texture \"%s\" could not be read; the balls keep theirs", path.c_str());
        return;
    }
    // A picture that does not decode is told by the decoder; the balls keep their texture.
    if (std::shared_ptr<Texture> texture = Texture::fromEncoded(asset->bytes(), path)) {
        // Set before the move on the next line, which leaves `texture` empty.
        texture->wrap = TextureWrap::Repeat;
        BallMat->mainTexture = std::move(texture);
    }
}
