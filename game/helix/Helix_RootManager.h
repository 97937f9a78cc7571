#pragma once
// The helix tower: 21 floor objects ("Loft1" ... "Loft21") turning together under the player's
// horizontal drag. It builds the floors of a level from its level text, writes the floors back out as
// level text, and holds the generator that makes level texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace helix {
struct HelixLevelReading;
}

class Helix_RootManager final : public vt::Behaviour {
public:
    static Helix_RootManager* instance;
    static constexpr int kLoftCount = 21;
    // Degrees across the full screen width per unit of (sensitivity x 10 + 15), and the easing rate.
    static constexpr float kDragDivisor = -0.1f;
    static constexpr float kTurnRate = 3.0f;
    // A and D (a pad's stick) turn the tower this many degrees a second per unit of the turn
    // sensitivity's drag reach, as far as a finger's full-width drag in half a second.
    static constexpr float kKeyTurnPerReach = 20.0f;
    static constexpr float kStickDeadZone = 0.15f;
    // How near a whole degree a saved turn must be to count as that degree.
    static constexpr float kWholeDegreeSlack = 0.01f;

    vt::Vec2 m_mousePos{0.0f};
    float m_startAngle = 0.0f;
    float m_targetAngle = 0.0f;
    std::array<vt::Ref<vt::GameObject>, kLoftCount> _loft{};
    std::string _currentLevelData;

    // A new round: the tower straight, the level of the profile's current helix level built.
    void Reset();
    // Builds the floors from level text; bad pieces are logged and left out.
    void InitLevelData(std::string_view data);
    vt::Vec3 GetCurrentLoftPos(int index) const;
    // The floors as they stand, as level text (also logged).
    std::string SaveData();
    // A batch of generated levels, written to the log.
    std::vector<std::string> RandomLevelData();

    // The tower's turn as the player sees it, in degrees (not wrapped).
    float CurrentAngle() const { return _angle; }
    // Number of floor objects found.
    int LoftCount() const;
    // The level built has floors to play: an empty or unreadable level text (or a missing level
    // table) builds none, and such a level is not played, let alone passed.
    bool LevelPlayable() const { return _floorsBuilt > 0; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FindLofts();
    void GetInputDirection();
    void ApplyAngle();

    float _angle = 0.0f;
    std::size_t _floorsBuilt = 0;
    bool _dragging = false;
    int _dragFinger = -1;
};
