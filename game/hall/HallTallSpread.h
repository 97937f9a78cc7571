#pragma once
// The hall's main window on a window taller than the reference screen (a tall phone): the middle of
// the window (the title board, the mode buttons and the bottom row) spreads over the extra height
// instead of leaving bands of empty sky above and below it, and the mode buttons grow taller. The bars
// pinned to the window's top and foot are left to their own fit; the objects it moves are named by
// the builder. On the reference shape, or a wider one, nothing moves.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class UISprite;
}  // namespace vt

class HallTallSpread final : public vt::Behaviour {
public:
    // The most the middle spreads (a 1.3 spread stretches the reference layout's 800 units to 1040).
    static constexpr float kMostSpread = 1.3f;
    // How much of the spread the mode buttons take in height.
    static constexpr float kButtonGrowth = 0.5f;

    // Children of the window that spread with the window's height, and those of them that grow too.
    std::vector<std::string> spreadNames;
    std::vector<std::string> growNames;
    // Children that keep their place on another one (a title on its board): {child, the one it is on}.
    std::vector<std::pair<std::string, std::string>> onNames;

    // The spread for a window of this many UI units high (1 for the reference height or less).
    static float spreadFor(float visibleHeight);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Part {
        vt::Ref<vt::GameObject> object;
        vt::Vec3 base{0.0f};
        float anchorY = 0.0f;  // the height whose spread moves it: its own, or that of what it is on
        vt::Ref<vt::UISprite> face;
        vt::Vec2 baseSize{0.0f};
    };
    void apply();

    std::vector<Part> parts_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};
