#pragma once
// Draws a shared mesh with a shared material at its object's transform. `material()` gives this
// renderer its own instance (a copy of the shared material, made on first use) so that changing its
// colour or alpha leaves the other renderers alone; `sharedMaterial()` is what they all share.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace vt {

class MeshRenderer final : public RenderComponent {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The shared material, or this renderer's instance once it has one.
    const std::shared_ptr<Material>& sharedMaterial() const { return instance_ ? instance_ : shared_; }
    // Shares `material` again, dropping any instance.
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one the first time it is asked for (a
    // default material when there is none).
    Material& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }

    const Mesh* drawMesh() const override { return mesh_.get(); }
    const Material* drawMaterial() const override { return sharedMaterial().get(); }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
};

}  // namespace vt
