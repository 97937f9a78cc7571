/*
 * Manages a private material clone that, once made, hides the shared one until setSharedMaterial()
 * discards it.
 */
#include "engine/render/MeshRenderer.h"

namespace vt {

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material& MeshRenderer::material() {
    if (!instance_) instance_ = shared_ ? shared_->clone() : std::make_shared<Material>();
    return *instance_;
}

}  // namespace vt
