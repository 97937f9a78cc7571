#pragma once
// Base of the components that put geometry on screen (mesh renderers, trails). While enabled and
// active in the hierarchy, a render component is on the list the renderer draws from; cameras pick it by
// its object's layer. Within a queue, sortingOrder comes before everything else the renderer sorts by.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Material;
class Mesh;

class RenderComponent : public Component {
public:
    ~RenderComponent() override;

    int sortingOrder = 0;
    int layer() const;

    // What to draw this frame; nullptr for either draws nothing.
    virtual const Mesh* drawMesh() const = 0;
    virtual const Material* drawMaterial() const = 0;
    // Where the mesh's vertices go in the world.
    virtual const Mat4& drawMatrix() const;
    // Once per drawn frame, before any camera draws. `buildGeometry` is false when nothing will be
    // drawn (the null backend), so components that rebuild meshes may skip the work.
    virtual void prepareFrame(bool buildGeometry) { (void)buildGeometry; }

    // Every enabled render component, in no particular order.
    static const std::vector<RenderComponent*>& enabledComponents();

protected:
    RenderComponent() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    void unlist();

    int listSlot_ = -1;
};

}  // namespace vt
