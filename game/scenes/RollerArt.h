#pragma once
// The bridge scene's pictures, drawn here in code to match the lane's arcade-at-night look: a dusk
// sky over a sea of clouds, box caps of polished wood with a gold inlay, stone pillars that fade into
// the clouds below, the plank bridge and the glowing centre mark. Drawn once per process.
#include <memory>

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/scenes/TexturePainting.h"

namespace vt {
class Material;
class Mesh;
class Texture;
}  // namespace vt

class RollerArt {
public:
    using Painting = TexturePainting::Painting;
    // The sky, the clouds and the mist take longer to paint than a frame: the bridge scene's steps
    // take them unpainted (`DuringLoad`) and hand these pieces to its load, which paints them on its
    // waiting frames before the scene shows.
    static std::vector<std::function<void()>> paintingSteps();

    static std::shared_ptr<vt::Texture> sky(Painting when = Painting::Now);
    static std::shared_ptr<vt::Texture> clouds(Painting when = Painting::Now);
    static std::shared_ptr<vt::Texture> planks();
    static std::shared_ptr<vt::Texture> boxCap();
    static std::shared_ptr<vt::Texture> pillar();
    static std::shared_ptr<vt::Texture> centreMark();
    // The mist that drifts across the overlay, repeating sideways.
    static std::shared_ptr<vt::Texture> fog(Painting when = Painting::Now);

    // Materials the boxes share (the bridge's is copied by each box, for its own tiling).
    static const std::shared_ptr<vt::Material>& capMaterial();
    static const std::shared_ptr<vt::Material>& pillarMaterial();
    static const std::shared_ptr<vt::Material>& trimMaterial();
    static const std::shared_ptr<vt::Material>& markMaterial();
    static const std::shared_ptr<vt::Material>& bridgeMaterial();
    static const std::shared_ptr<vt::Material>& hintMaterial();

    // A bar one unit long from z = 0 to z = 1, a unit wide, its top face at y = 0 and `thickness`
    // deep, its texture's v running along its length (so tiling keeps the planks' size).
    static std::shared_ptr<vt::Mesh> bar(float thickness, float lift);

    // The dusk colours the sky, the clouds and the pillars' feet blend into.
    static constexpr vt::Color kHaze = vt::Color::rgba(0.42f, 0.24f, 0.46f);
    static constexpr vt::Color kGold = vt::Color::rgba(1.0f, 0.82f, 0.3f);
};
