#pragma once
// The plan view of the helix segment templates: which part of the ring each one covers, in degrees of
// its own turn about the tower axis (a segment turned by r covers [r, r + span)). The scene's segment
// meshes are built to these spans; the level checks use them to prove every floor can be passed.
//   normal templates 0-3: a ring with one gap, [r, r + 360 - gap) solid, the last `gap` degrees open;
//                         template 3 has the widest gap and opens every level;
//   obstacle template 0:  a raised block standing on the ring (0.24 up, 0.85 high), 30 degrees wide;
//   obstacle template 1:  a red stretch of ring at floor height, 40 degrees wide.

namespace helix {

class HelixSegmentShapes {
public:
    static constexpr int kNormalTemplates = 4;
    static constexpr int kObstacleTemplates = 2;
    static constexpr float kNormalGapDeg[kNormalTemplates] = {50.0f, 45.0f, 40.0f, 60.0f};
    static constexpr float kObstacleArcDeg[kObstacleTemplates] = {30.0f, 40.0f};
    // The arc of ring the falling ball needs free (its width with a margin, at the ring's radius).
    static constexpr float kBallArcDeg = 15.0f;

    static constexpr float NormalGap(int typeIndex) { return kNormalGapDeg[typeIndex]; }
    static constexpr float ObstacleArc(int typeIndex) { return kObstacleArcDeg[typeIndex]; }
};

}  // namespace helix
