#pragma once
// "Scene_Game", the classic lane: the wooden lane with its side rails and chasing lights, the ramp top,
// the catcher trough, the target field with its seven holes and their score triggers, the bumper posts,
// the back board with the scoreboard and marquee, the ball box below, the background hall, the camera
// with its moves and shakes, the flashing-hole markers, the tutorial plane and the round controller.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace vt {
class AnimationClip;
class GameObject;
class Material;
class Mesh;
class SceneBuild;
}  // namespace vt

class LaneSceneBuilder {
public:
    static void build(vt::SceneBuild& build);

    // The camera's clips: the opening move, the follow of the last ball, the move back and the shakes.
    static std::vector<vt::AnimationClip> cameraClips();
    // The target field's surface: a plate with the seven holes cut out, in the field's own space (x
    // across, z up its slope, facing +y). Both the drawn mesh and the collision mesh use it.
    static std::shared_ptr<vt::Mesh> fieldMesh();
    // The solid field outside the holes' tiles as rectangles (x0, x1, u0, u1) in the field's space,
    // long up the slope: the boxes the ball rolls on.
    static std::vector<vt::Vec4> fieldStrips();

    // What every lane cabinet shares, the Pro lane's too: the target field with its holes, triggers,
    // bumpers, trough and ball box ("Target"), and the back board's scoreboard, marquee, flashing-hole
    // markers and tutorial plane ("Cabinet"), dressed in `sceneMaterials` (the six scene materials
    // in the order the classic lane has them). Gives back the eight scoreboard materials.
    static std::vector<std::shared_ptr<vt::Material>> buildScoringField(
        const std::vector<std::shared_ptr<vt::Material>>& sceneMaterials);
};
