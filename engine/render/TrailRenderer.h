#pragma once
// A ribbon behind a moving object (the ball's trail): the object leaves a point each time it has moved
// `minVertexDistance`, points fade out after `time` seconds of game time, and the ribbon between them
// turns to face the camera that sees the object. Width and colour run from the newest point (start) to
// the oldest (end); colours multiply the material's.
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace vt {

class TrailRenderer final : public RenderComponent {
public:
    TrailRenderer();

    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Gradient colorGradient{Color::white(), Color::rgba(1.0f, 1.0f, 1.0f, 0.0f)};
    float minVertexDistance = 0.05f;
    // While false no points are added; the old ones still fade.
    bool emitting = true;

    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Forgets every point (a pooled ball that jumps back to its start).
    void clear();
    // Points left behind, oldest first (the object itself is the newest end of the ribbon).
    std::size_t pointCount() const { return points_.size(); }
    Vec3 point(std::size_t index) const { return points_[index].position; }

    const Mesh* drawMesh() const override { return &mesh_; }
    const Material* drawMaterial() const override { return material_.get(); }
    const Mat4& drawMatrix() const override { return identity_; }
    void prepareFrame(bool buildGeometry) override;

protected:
    void OnEnable() override;

private:
    struct Point {
        Vec3 position{0.0f};
        float born = 0.0f;
    };
    void rebuild(float now);

    std::vector<Point> points_;
    Mesh mesh_{"Trail"};
    std::shared_ptr<Material> material_;
    Mat4 identity_{1.0f};
};

}  // namespace vt
