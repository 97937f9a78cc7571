/*
 * Turns level text into floors of pooled segments, turns the whole tower under a finger, keys or
 * stick, and writes the standing floors back as level text. Reset puts the angles to zero, looks
 * up the current level and passes its text to InitLevelData, which fills the floor objects found
 * in Awake. During play, input moves only m_targetAngle; _angle eases after it and ApplyAngle
 * writes it to the transform. SaveData runs the other way, from the floors' children to text.
 */
#include "game/helix/Helix_RootManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/MyMathTools.h"
#include "game/helix/HelixLevelGenerator.h"
#include "game/helix/HelixLevelText.h"
#include "game/helix/Helix_Item.h"
#include "game/helix/Helix_PoolManager.h"

using namespace vt;

Helix_RootManager* Helix_RootManager::instance = nullptr;

void Helix_RootManager::Awake() {
    instance = this;
    FindLofts();
}

void Helix_RootManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer tower that has already
    // registered stays reachable.
    if (instance == this) instance = nullptr;
}

// Names count from 1 and slots from 0, so _loft[0] holds "Loft1". A floor that is not found is
// logged and leaves an empty slot, which the other methods test for before use.
void Helix_RootManager::FindLofts() {
    for (int i = 0; i < kLoftCount; ++i) {
        _loft[static_cast<std::size_t>(i)] = GameUtility::FindDeepChild(&gameObject(), "Loft" + std::to_string(i + 1));
        if (!_loft[static_cast<std::size_t>(i)]) Log::errorf("The helix tower has no floor Loft%d", i + 1);
    }
}

int Helix_RootManager::LoftCount() const {
    int count = 0;
    for (const auto& loft : _loft) count += loft ? 1 : 0;
    return count;
}

void Helix_RootManager::Reset() {
    _angle = m_startAngle = m_targetAngle = 0.0f;
    _dragging = false;
    ApplyAngle();
    // Cleared first, so that a missing table or row leaves empty text instead of the former
    // level's. InitLevelData still runs on it and sets _floorsBuilt anew, which LevelPlayable
    // reads.
    _currentLevelData.clear();
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    // The row key is one less than the level: level 1 is looked up under key 0.
    if (tables && tables->_pHelixModeManager) {
        // A level missing from the table builds an empty tower (the look-up logs it).
        if (const auto* row = tables->_pHelixModeManager->GetItemByKey(GameDate::helixModeCurrentLevel - 1)) {
            _currentLevelData = row->GetLevelData();
        }
    } else {
        Log::error("Helix tower: the level table is not loaded");
    }
    InitLevelData(_currentLevelData);
}

// Only adds segments and takes none off the floors, so those of a former level must be back in the
// pool before this runs.
void Helix_RootManager::InitLevelData(std::string_view data) {
    const helix::HelixLevelReading reading = helix::HelixLevelText::Read(data);
    _floorsBuilt = reading.floors.size();
    Log::debugf("Helix level: %zu floors", reading.floors.size());
    for (const std::string& fault : reading.faults) Log::errorf("Helix level text: %s", fault.c_str());
    Helix_PoolManager* segments = Helix_PoolManager::instance;
    if (!segments) {
        Log::error("Helix tower: no segment pool");
        return;
    }
    for (std::size_t i = 0; i < reading.floors.size(); ++i) {
        GameObject* floor = _loft[i].get();
        if (!floor) continue;
        // One swing direction for the whole floor.
        const bool rotDirRight = MyMathTools::isProbalilityTrue(0.5f);
        for (const helix::HelixSegmentData& s : reading.floors[i]) {
            segments->InitHelix(floor, s.type, s.typeIndex, s.position, s.rotation, s.scale, s.swings, rotDirRight,
                                s.swingStart, s.swingEnd);
        }
    }
}

// The index counts from 0, so 0 gives Loft1. An index out of range or an empty slot gives the
// tower's own position instead.
Vec3 Helix_RootManager::GetCurrentLoftPos(int index) const {
    if (index < 0 || index >= kLoftCount || !_loft[static_cast<std::size_t>(index)]) return gameObject().transform().position();
    return _loft[static_cast<std::size_t>(index)]->transform().position();
}

std::string Helix_RootManager::SaveData() {
    FindLofts();
    Log::debug("--------------------------------");
    std::vector<helix::HelixFloorData> floors;
    // Number of floors up to the last one holding a segment. With floors 1, 2 and 4 filled it ends
    // as 4: the empty floor 3 is kept so that floor 4 keeps its place, and the floors after it are
    // cut.
    std::size_t lastBuilt = 0;
    for (int i = 0; i < kLoftCount; ++i) {
        helix::HelixFloorData floor;
        if (GameObject* loft = _loft[static_cast<std::size_t>(i)].get()) {
            for (std::size_t c = 0; c < loft->childCount(); ++c) {
                GameObject* child = loft->child(c);
                const auto* item = child->getComponent<Helix_Item>();
                if (!item || !child->activeSelf()) continue;
                const Transform& t = child->transform();
                helix::HelixSegmentData s;
                s.type = item->_type == HelixType::Obstacle ? 1 : 0;
                s.typeIndex = item->_typeIndex;
                s.position = t.localPosition().y;
                // The turn as a whole number of degrees from 0 to 360, cut toward zero; a turn a hair
                // below a whole degree (the rounding of the stored rotation) is that degree.
                const float turn = t.localEulerAngles().y;
                const float whole = std::round(turn);
                // For example 89.995 becomes 90 and 89.7 becomes 89. 359.995 rounds to 360, which
                // the next line brings back to 0.
                s.rotation = std::fabs(turn - whole) < kWholeDegreeSlack ? whole : std::trunc(turn);
                if (s.rotation >= 360.0f) s.rotation -= 360.0f;
                s.scale = t.localScale().y;
                s.swings = item->_whetherRotate;
                s.swingStart = item->_startRot;
                s.swingEnd = item->_endRot;
                Log::debugf("Helix floor segment: %s   %s    %s", helix::HelixLevelText::SegmentText(s).c_str(), child->name().c_str(),
                            loft->name().c_str());
                floor.push_back(s);
            }
        }
        if (!floor.empty()) lastBuilt = static_cast<std::size_t>(i) + 1;
        floors.push_back(std::move(floor));
    }
    // Empty floors at the foot are not written: the reader would not count them either.
    floors.resize(lastBuilt);
    std::string text = helix::HelixLevelText::Write(floors);
    Log::debugf("Helix level saved as: %s", text.c_str());
    return text;
}

std::vector<std::string> Helix_RootManager::RandomLevelData() {
    // The range starts at 0, so the cast to unsigned never meets a negative number. The tower
    // itself is left as it is; the levels are only logged and returned.
    std::vector<std::string> levels = helix::GenerateHelixLevels(static_cast<std::uint32_t>(Random::range(0, 1 << 30)));
    for (std::size_t a = 0; a < levels.size(); ++a) Log::debugf("%zu   %s", a, levels[a].c_str());
    return levels;
}

// Outside play the tower stands still, easing included, and the drag is dropped. A finger still
// down when play resumes does nothing until it is pressed anew, because a drag starts only from a
// touch in its Began phase.
void Helix_RootManager::Update() {
    if (GameState::state != GameState::State::InGame) {
        _dragging = false;
        return;
    }
    GetInputDirection();
}

void Helix_RootManager::GetInputDirection() {
    // 1. A new press, not one on a button.
    const Touch* finger = nullptr;
    for (const Touch& t : Input::touches()) {
        // While dragging, only the finger that began the drag is looked for, so a second finger
        // cannot take over. Otherwise the first touch that began this frame is taken.
        if (_dragging ? t.fingerId == _dragFinger : t.phase == TouchPhase::Began) {
            finger = &t;
            break;
        }
    }
    if (finger && !_dragging && !UI::pressStartedOnUI(finger->fingerId)) {
        _dragging = true;
        _dragFinger = finger->fingerId;
        m_mousePos = finger->position;
        // Wraps the angle into 0 to 360 without a visible jump: -30 becomes 330 and 750 becomes
        // 30. Start and target take the same value, so what was left of an earlier easing is
        // dropped and the tower stops under the new press.
        _angle = std::fmod(std::fmod(_angle, 360.0f) + 360.0f, 360.0f);
        m_startAngle = m_targetAngle = _angle;
    }
    // 2. Held: the target follows the finger.
    if (_dragging && finger) {
        const float width = static_cast<float>(std::max(1, Screen::width()));
        // Measured from the press point, not from the last frame, so errors do not add up. At
        // sensitivity 0.5 the reach is 20, and a drag over the full width to the right gives 20 /
        // -0.1 = -200 degrees.
        m_targetAngle = m_startAngle + (finger->position.x - m_mousePos.x) / width * (GameDate::rotateSensitivity * 10.0f + 15.0f) /
                                           kDragDivisor;
        // The frame of the release still moves the target before the drag ends.
        if (finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled) _dragging = false;
    } else {
        _dragging = false;
    }
    // Keys and a pad's stick turn the target the way a finger moving right or left does.
    if (!_dragging) {
        float turn = (Input::getKey(Key::D) ? 1.0f : 0.0f) - (Input::getKey(Key::A) ? 1.0f : 0.0f);
        const float stick = Input::padAxis(PadAxis::LeftX);
        if (std::fabs(stick) > kStickDeadZone) turn = stick;
        if (turn != 0.0f) {
            const float reach = GameDate::rotateSensitivity * 10.0f + 15.0f;
            // The sign follows kDragDivisor, so D turns the same way as a drag to the right. At
            // sensitivity 0.5 that is 20 x 20 = 400 degrees a second, in the negative direction.
            m_targetAngle += turn * reach * kKeyTurnPerReach * Time::deltaTime() * (kDragDivisor < 0.0f ? -1.0f : 1.0f);
        }
    }
    // 3. Ease toward the target as a number, so a fast drag past half a turn still follows the finger.
    _angle += (m_targetAngle - _angle) * std::min(1.0f, kTurnRate * Time::deltaTime());
    ApplyAngle();
}

void Helix_RootManager::ApplyAngle() { gameObject().transform().setLocalEulerAngles(Vec3{0.0f, _angle, 0.0f}); }
