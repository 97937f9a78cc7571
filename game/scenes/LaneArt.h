#pragma once
// The lane scene's pictures and surfaces, all drawn here in code: the six scene-skin texture sets
// (lane wood, cabinet, target field, back board, trim), the scoreboard's LED digits and captions, the
// hole numbers, the bulbs, the trails of the eight scene skins, the tutorial arrow, the background hall
// and the ball. Pictures are drawn once per process and shared by every lane scene built after.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/scenes/TexturePainting.h"

namespace vt {
class Material;
class Texture;
}  // namespace vt

class LaneArt {
public:
    static constexpr int kTextureSets = 6;     // scene skins 0, 1, 2, 4, 5, 6
    static constexpr int kSetTextures = 5;     // lane, cabinet, field, back board, trim
    static constexpr int kDigitTextures = 11;  // 0..9 and the multiplier sign
    static constexpr int kSceneSkins = 8;

    using TextureSet = std::vector<std::shared_ptr<vt::Texture>>;

    // Painting every picture of the lane at once takes far longer than a frame. A lane scene's steps
    // therefore take the big pictures (the texture sets and the hall behind the lane) unpainted
    // (`DuringLoad`: blank textures, filled in place later) and hand `paintingSteps` to the load,
    // which paints one picture a frame while it waits, its own first (the classic lane's, `pro`
    // false, or the Pro lane's), all before the scene shows. `Now` paints before returning. A picture
    // already painted costs nothing.
    using Painting = TexturePainting::Painting;
    static std::vector<std::function<void()>> paintingSteps(bool pro);

    // Set `index` (0..5) in the order of the skins it dresses: 0, 1, 2, 4, 5, 6.
    static const TextureSet& sceneTextureSet(int index, Painting when = Painting::Now);
    static const std::vector<std::shared_ptr<vt::Texture>>& digitTextures();
    // A caption in the scoreboard's lettering (digits, A-Z, space), light on clear.
    static std::shared_ptr<vt::Texture> caption(const std::string& text, vt::Color color, int scale = 2);
    // The same lettering for a caption shown only a few pixels tall (the scoreboard's): one texel a
    // dot and smoothed, so a stroke that falls between screen pixels blends in rather than dropping
    // out (a point-sampled B shown five pixels tall loses its middle bar and reads as D).
    static std::shared_ptr<vt::Texture> smallCaption(const std::string& text, vt::Color color);
    static std::shared_ptr<vt::Texture> background(Painting when = Painting::Now);
    static std::shared_ptr<vt::Texture> tutorialArrow();
    static std::shared_ptr<vt::Texture> ballTexture();
    static std::shared_ptr<vt::Texture> glowDisc();
    // The material every classic ball shares (the hall puts the equipped ball skin on it).
    static const std::shared_ptr<vt::Material>& ballMaterial();
    // The six scene materials (lane, cabinet, field, back board, trim, second deck) named as the skin
    // judge knows them, on `textures` (the second deck shares the lane's texture).
    static std::vector<std::shared_ptr<vt::Material>> sceneMaterials(const TextureSet& textures);
    // One trail material per scene skin.
    static std::vector<std::shared_ptr<vt::Material>> trailMaterials();
    // The accent colour of a scene skin (bulbs, trail, hole rims).
    static vt::Color accent(int sceneSkin);

    // ---- the Pro lane (scene skin 7), which keeps its own looks whatever the skins do ----
    // Its texture set, in the order of the others: ebony lane, carbon cabinet with chrome stripes,
    // tournament-blue field, graphite back board, chrome trim.
    static const TextureSet& proTextureSet(Painting when = Painting::Now);
    // The hall behind the Pro cabinet: a darker tournament floor under spotlights.
    static std::shared_ptr<vt::Texture> proBackground(Painting when = Painting::Now);
    // The material of the Pro lane's balls and rail balls ("BallMat" of that scene): the ball skin's
    // texture goes on it when the Pro lane opens.
    static const std::shared_ptr<vt::Material>& proBallMaterial();
};
