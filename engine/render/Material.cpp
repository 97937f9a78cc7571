/*
 * Makes materials from three presets and derives the drawing order and batching decisions from
 * their fields.
 */
#include "engine/render/Material.h"

namespace vt {

std::shared_ptr<Material> Material::unlit(Color c, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(c, Shading::Unlit, BlendMode::Opaque);
    m->mainTexture = std::move(texture);
    return m;
}

std::shared_ptr<Material> Material::lit(Color c, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(c, Shading::Lit, BlendMode::Opaque);
    m->mainTexture = std::move(texture);
    return m;
}

std::shared_ptr<Material> Material::transparent(Color c, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(c, Shading::Unlit, BlendMode::Transparent);
    m->mainTexture = std::move(texture);
    return m;
}

// An explicit queue wins over the blend mode; with 0, an additive material lands in 3000 just as a
// transparent one does.
int Material::queue() const {
    if (renderQueue != 0) return renderQueue;
    return blend == BlendMode::Opaque ? render_queue::kGeometry : render_queue::kTransparent;
}

// Textures match by address, not content. Depth writing and queue compare as resolved values, so
// an opaque material with queue 0 still matches one set to 2000.
bool Material::batchesWith(const Material& other) const {
    return &texture() == &other.texture() && shading == other.shading && blend == other.blend &&
           cull == other.cull && depthTest == other.depthTest && writesDepth() == other.writesDepth() &&
           queue() == other.queue();
}

}  // namespace vt
