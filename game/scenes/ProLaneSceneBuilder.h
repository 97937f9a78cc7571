#pragma once
// "Scene_Game_Pro", the Pro lane: the hall's top cabinet, in its own tournament skin. A longer, flatter
// lane with its side walls and chasing lights throws onto the same target field, scoreboard and
// markers the classic lane has; its top stretch is clear, so the holes below its raised top show
// through. The ball-return rail along its right side brings the waiting balls back into view; the
// camera stands further back and has its own moves. The round controller and the lane screen are the
// classic lane's.
#include <vector>

namespace vt {
class AnimationClip;
class SceneBuild;
}  // namespace vt

class ProLaneSceneBuilder {
public:
    static void build(vt::SceneBuild& build);

    // The camera's clips: "MoveBack", "MoveForward", "GameOverMoveBack" and the three shakes.
    static std::vector<vt::AnimationClip> cameraClips();
};
