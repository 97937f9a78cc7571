#pragma once
// Hands out the path's boxes from the pool on the same object ("Box" template) and takes them back.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bridge/BoxCenterFlagDirection.h"

namespace vt {
class SpawnPool;
}
class BoxItem;

class BoxItemPoolManager final : public vt::Behaviour {
public:
    static inline BoxItemPoolManager* instance = nullptr;
    static constexpr const char* kTemplateName = "Box";

    // Boxes handed out, in order.
    std::vector<vt::Ref<BoxItem>> listCurrent;

    // A box at local position `startPos`, set up by BoxItem::Init; nullptr (logged) with no pool.
    BoxItem* InitBox(vt::Vec3 startPos, vt::Vec3 endPos, bool flagMove, float timeTween, bool isFront, float scale,
                     BoxCenterFlagDirection dir);
    void DespawnBoxItem(BoxItem* box);
    // Every box back to the pool.
    void retry();

    vt::SpawnPool* pool() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    vt::Ref<vt::SpawnPool> pool_;
};
