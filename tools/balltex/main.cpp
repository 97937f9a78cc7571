// balltex: writes the ball textures the Pro lane loads, one picture per ball skin, from the same
// drawings the hall shows (build time; nothing is drawn by hand). Usage: balltex ASSETS_DIR
#include <cstdio>
#include <filesystem>

#include "engine/render/Texture.h"
#include "game/foundation/GameDate.h"
#include "game/lane/SceneTexManager_GamePro.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/LaneArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: balltex ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (int skin = 0; skin < GameDate::ballSkinCount; ++skin) {
        const auto texture = skin == 0 ? LaneArt::ballTexture() : HallArt::ballSkin(skin);
        // The game loads each by its resource path, which has no extension.
        if (!texture || !texture->savePng(dir / SceneTexManager_GamePro::BallTexturePath(skin))) return 1;
    }
    return 0;
}
