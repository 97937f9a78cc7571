#pragma once
// "Scene_Helix": the turning tower of 21 floors with its pole and the goal at its foot, the ring
// segment and splash-mark pools, the bouncing ball with its trail, the following camera, the overlay
// with the bounce, breaking-floor and score effects, and the round controller.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace vt {
class Mesh;
class SceneBuild;
}  // namespace vt

class HelixSceneBuilder {
public:
    static void build(vt::SceneBuild& build);

    // The mesh of a segment template, in the segment's own space: normal templates 0-3, then the
    // obstacle templates at list positions 4 and 5. Drawn and collided with alike, so it covers exactly
    // the arc the level rules give the template.
    static std::shared_ptr<vt::Mesh> segmentMesh(int listPosition);
    // The floors' colours, one drawn for each round.
    static std::vector<vt::Color> floorColours();
};
