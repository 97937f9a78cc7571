/*
 * Places a splash mark at each bounce point with a random turn about the vertical axis, and takes
 * the front mark of the list back when there are too many.
 */
#include "game/helix/Helix_ShadowPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/MyMathTools.h"

using namespace vt;

Helix_ShadowPoolManager* Helix_ShadowPoolManager::instance = nullptr;

void Helix_ShadowPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_ShadowPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* Helix_ShadowPoolManager::InitShadowEffect(Vec3 pos) {
    GameObject* mark = SpawnListed("HelixShadow");
    if (!mark) return nullptr;
    Transform& t = mark->transform();
    t.setPosition(pos);
    t.setEulerAngles(Vec3{0.0f, MyMathTools::RandomValue(-360.0f, 360.0f), 0.0f});
    t.setLocalScale(Vec3{kMarkScale});
    // Tested after the new mark is spawned, so the tenth mark sends one back and nine stay. One is
    // enough, since each call adds only one.
    if (currentCount() > kMaxMarks) {
        Log::debug("Helix shadows: the pool is over its size; taking the oldest mark back");
        TakeBack(listCurrent.front().get());
    }
    return mark;
}

void Helix_ShadowPoolManager::Reset() { TakeBackAll(); }
