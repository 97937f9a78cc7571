#pragma once
// A component whose alpha an Animation's alpha keys drive instead of the renderers' materials (a UI
// panel fading in, a blinking marker's own field). Put it on the animated object itself.
namespace vt {

class AlphaAnimatable {
public:
    virtual ~AlphaAnimatable() = default;
    virtual void setAnimatedAlpha(float alpha) = 0;
};

}  // namespace vt
