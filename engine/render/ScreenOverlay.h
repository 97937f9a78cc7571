#pragma once
// A texture drawn over the whole screen, after every camera, tinted (the fade between scenes is one:
// black at a growing alpha). Overlays draw in rising `order`, then in the order they were enabled; an
// overlay with alpha 0 costs nothing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {

class ScreenOverlay final : public Component {
public:
    ScreenOverlay() = default;
    explicit ScreenOverlay(Color tintColor, std::shared_ptr<Texture> tex = nullptr)
        : tint(tintColor), texture(std::move(tex)) {}
    ~ScreenOverlay() override;

    Color tint = Color::white();
    std::shared_ptr<Texture> texture;  // nullptr draws the tint alone
    int order = 0;

    // Enabled overlays in drawing order.
    static void collect(std::vector<const ScreenOverlay*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enabledStamp_ = 0;
};

}  // namespace vt
