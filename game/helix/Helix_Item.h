#pragma once
// One segment of a tower floor: a piece of ring the ball bounces on, or an obstacle. It switches its
// collider off once the ball has dropped to its height (the ball never lands again on a floor it has
// passed), and a swinging segment turns to and fro between its two swing ends during play.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/helix/HelixType.h"

namespace vt {
class Collider;
}

class Helix_Item final : public vt::Behaviour {
public:
    // Degrees a swinging segment turns per second, and how near an end counts as reached.
    static constexpr float kSwingSpeed = 15.0f;
    static constexpr float kSwingEndTolerance = 1.0f;
    // The ball at or below the segment's height plus this has passed it.
    static constexpr float kPassedHeight = 0.15f;

    HelixType _type = HelixType::Normal;
    int _typeIndex = 0;
    bool _whetherRotate = false;
    float _startRot = 0.0f;
    float _endRot = 0.0f;
    bool _flagRotToLeft = false;
    bool _flagRotToRight = false;
    vt::Ref<vt::Collider> _meshCollider;

    void InitData(int type, int typeIndex, float pos, float rot, float scale, bool whetherRotate, bool rotDirRight,
                  float startRot, float endRot);

    // The smallest turn, in degrees (0 to 180), between two angles.
    static float AngleApart(float a, float b);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};
