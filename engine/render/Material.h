#pragma once
// How a surface is drawn: colour (with alpha), main texture with tiling and offset, lit or unlit,
// opaque, alpha blended or additive, and where it falls in the drawing order. Renderers share materials
// through shared_ptr; a renderer that needs its own copy asks for an instance (MeshRenderer::material).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {

enum class Shading : std::uint8_t { Unlit, Lit };
enum class BlendMode : std::uint8_t { Opaque, Transparent, Additive };
enum class CullMode : std::uint8_t { Back, Front, Off };

namespace render_queue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace render_queue

class Material {
public:
    Material() = default;
    explicit Material(Color c, Shading s = Shading::Unlit, BlendMode b = BlendMode::Opaque)
        : color(c), shading(s), blend(b) {}

    static std::shared_ptr<Material> unlit(Color c, std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Material> lit(Color c, std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Material> transparent(Color c, std::shared_ptr<Texture> texture = nullptr);

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;  // nullptr samples white
    Vec2 mainTextureScale{1.0f, 1.0f};     // tiling
    Vec2 mainTextureOffset{0.0f, 0.0f};
    Shading shading = Shading::Unlit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    // Opaque surfaces write depth; blended ones never do, whatever this says.
    bool depthWrite = true;
    // 0 takes the queue from the blend mode: geometry for opaque, transparent for the others. Lower
    // queues draw first; queues from render_queue::kTransparent on are sorted as transparent.
    int renderQueue = 0;

    int queue() const;
    bool isTransparent() const { return queue() >= render_queue::kTransparent; }
    bool writesDepth() const { return depthWrite && blend == BlendMode::Opaque; }
    const Texture& texture() const { return mainTexture ? *mainTexture : *Texture::white(); }

    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    // True when two materials draw with the same state and differ at most in colour, tiling and offset,
    // which a batch bakes into its vertices.
    bool batchesWith(const Material& other) const;
};

}  // namespace vt
