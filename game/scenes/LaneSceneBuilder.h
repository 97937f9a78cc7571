#pragma once
// "Scene_Game", the classic lane: the wooden lane with its side rails and chasing lights, the ramp top,
// the catcher trough, the target field with its seven holes and their score triggers, the bumper posts,
// the back board with the scoreboard and marquee, the ball box below, the background hall, the camera
// with its moves and shakes, the flashing-hole markers, the tutorial plane and the round controller.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/scenes/LaneArt.h"

namespace vt {
class AnimationClip;
class GameObject;
class Material;
class Mesh;
class SceneBuild;
class Texture;
}  // namespace vt

class LaneSceneBuilder {
public:
    static void build(vt::SceneBuild& build);

    // The camera's clips: the opening move, the follow of the last ball, the move back and the shakes.
    static std::vector<vt::AnimationClip> cameraClips();
    // ---- the parts every lane cabinet builds alike, laid out by its own layout ----

    // A lane as its layout gives it.
    struct LaneShape {
        float pitch = 0.0f;           // degrees the lane rises
        float length = 0.0f;          // from its foot to its top, along the slope
        float halfWidth = 0.0f;       // inner half width between the side walls
        float wallHeight = 0.0f;
        float wallThickness = 0.0f;
        float ballRadius = 0.0f;
        float ballRestY = 0.0f;       // ball centre at the start line
        float startZ = 0.0f;          // the start line
        float initPointRight = 0.0f;  // x of "InitPoint_Right"
        vt::Vec3 (*point)(float across, float along) = nullptr;  // a point of the lane's surface
    };

    // The ramp ("xiepo"): the tilted deck, `deck` thick, that balls roll on.
    static void buildRamp(vt::GameObject* root, const LaneShape& lane, float deck, vt::PhysicsMaterial surface);
    // The side walls ("left", "right") that bounce the ball back onto the lane, capped with rails.
    static void buildWalls(vt::GameObject* root, const LaneShape& lane, const std::shared_ptr<vt::Material>& wall,
                           const std::shared_ptr<vt::Material>& cap, vt::PhysicsMaterial surface);
    // The start line's named points and the ramp top ("passbox"), which it gives back.
    static vt::GameObject* buildStartPoints(vt::GameObject* root, const LaneShape& lane);
    // The foot plate where the balls wait.
    static void buildFootPlate(vt::GameObject* root, const LaneShape& lane, const std::shared_ptr<vt::Material>& material);
    // Four rows of chasing lights along the walls' tops: light k from the foot stands at
    // length * (firstAt + spacing * k).
    static void buildLights(vt::GameObject* root, const LaneShape& lane, float firstAt, float spacing,
                            const std::shared_ptr<vt::Material>& bulbOn, const std::shared_ptr<vt::Material>& bulbOff);

    // The hall behind the cabinet: its picture facing the player and its floor.
    struct Backdrop {
        vt::Vec3 at{0.0f};
        std::shared_ptr<vt::Texture> picture;
        vt::Vec2 size{0.0f};
        vt::Vec3 floorAt{0.0f};
        vt::Vec2 floorSize{0.0f};
        vt::Color floorColor = vt::Color::white();
    };
    static void buildBackground(vt::GameObject* root, const Backdrop& backdrop);

    // The camera's three moves: from where the round opens into play, on after the last ball, and
    // back into play at game over.
    struct CameraMoves {
        const char* back = "";
        const char* forward = "";
        const char* overBack = "";
        vt::Vec3 start{0.0f};
        vt::Vec3 play{0.0f};
        vt::Vec3 follow{0.0f};
        float forwardSeconds = 0.0f;
    };
    // The moves, then the shakes every lane shares.
    static std::vector<vt::AnimationClip> cameraClips(const CameraMoves& moves);

    // The main camera under `parent` (none: the scene's root), with its clips, and the sun.
    struct CameraSetup {
        vt::Vec3 at{0.0f};  // in its parent
        vt::Vec3 euler{0.0f};
        float fieldOfView = 50.0f;
        vt::Color background = vt::Color::white();
        vt::Vec3 sunAt{0.0f};
        vt::Vec3 sunEuler{0.0f};
        float sunIntensity = 1.0f;
    };
    static vt::GameObject* buildCamera(vt::GameObject* parent, const CameraSetup& setup, std::vector<vt::AnimationClip> clips);

    // The skin judge that dresses the lane models in the scene skin the player has on.
    static void buildSkinJudge(const std::vector<std::shared_ptr<vt::Material>>& sceneMaterials,
                               const std::vector<vt::Ref<vt::GameObject>>& rollers);
    // The round controller, writing the score on the scoreboard's digit materials.
    static void buildRoundController(const std::vector<std::shared_ptr<vt::Material>>& scoreboard);
};
