#pragma once
// The scoring end of a lane cabinet, which the classic lane and the Pro lane share: the target field
// with its seven holes, their score triggers and chutes, the bumper posts, the funnel guides, the
// catcher trough and the ball box below ("Target"); the back board's scoreboard and marquee, the
// flashing-hole markers and the tutorial plane ("Cabinet").
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace vt {
class Material;
class Mesh;
}  // namespace vt

class LaneFieldBuilder {
public:
    // The walls' surface, which the lane's side walls share with the field's.
    static constexpr vt::PhysicsMaterial kWallSurface{0.1f, 0.35f};

    // The lane's materials: the six scene materials (lane, cabinet, field, back board, trim, and the
    // second lane model's deck, which shares the lane's texture), the bulbs lit and unlit, the holes'
    // black and the side glass.
    struct Looks {
        std::vector<std::shared_ptr<vt::Material>> scene;
        std::shared_ptr<vt::Material> bulbOn;
        std::shared_ptr<vt::Material> bulbOff;
        std::shared_ptr<vt::Material> hole;
        std::shared_ptr<vt::Material> glass;
    };
    // The classic lane's looks, in the first scene skin and the equipped skin's accent.
    static Looks makeLooks();

    // "Target", dressed in `looks`.
    static void buildTarget(const Looks& looks);
    // "Cabinet", dressed in `looks`; gives back the eight scoreboard materials.
    static std::vector<std::shared_ptr<vt::Material>> buildCabinet(const Looks& looks);
    // Both, dressed in `sceneMaterials` (the six scene materials in the order the classic lane has
    // them); gives back the eight scoreboard materials.
    static std::vector<std::shared_ptr<vt::Material>> buildScoringField(
        const std::vector<std::shared_ptr<vt::Material>>& sceneMaterials);

    // The target field's surface: a plate with the seven holes cut out, in the field's own space (x
    // across, z up its slope, facing +y). Both the drawn mesh and the collision mesh use it.
    static std::shared_ptr<vt::Mesh> fieldMesh();
    // The solid field outside the holes' tiles as rectangles (x0, x1, u0, u1) in the field's space,
    // long up the slope: the boxes the ball rolls on.
    static std::vector<vt::Vec4> fieldStrips();
};
