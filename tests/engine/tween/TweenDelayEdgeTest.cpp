// A tween's delay that is used up exactly by a frame ends on that frame: the tween starts there,
// takes its start value there and is applied there, not one frame late.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace vt {
namespace {

using testing::TweenWorld;
using testing::kStep;

class TweenDelayEdge : public TweenWorld {};

TEST_F(TweenDelayEdge, ADelayOfWholeFramesStartsTheTweenOnItsLastFrame) {
    for (const int frames : {1, 2, 3}) {
        SCOPED_TRACE(frames);
        box().setLocalPosition(Vec3{0.0f});
        int updates = 0;
        int firstUpdateFrame = 0;
        int frame = 0;
        Tweens::localMoveX(box(), 4, 1)
            .setEase(Ease::Linear)
            .setDelay(static_cast<float>(frames * kStep))
            .onUpdate([&] {
                if (++updates == 1) firstUpdateFrame = frame;
            });
        for (frame = 1; frame <= frames; ++frame) engine.frame(kStep);
        EXPECT_EQ(firstUpdateFrame, frames) << "it started on the frame its delay ran out";
        EXPECT_EQ(updates, 1);
        // Moved by someone else after it started: it goes on from where it started, not from there.
        box().setLocalPosition({2.0f, 0.0f, 0.0f});
        engine.frame(kStep);
        EXPECT_NEAR(box().localPosition().x, 4.0f * static_cast<float>(kStep), 1e-5f);
        run(1.0);
        EXPECT_FLOAT_EQ(box().localPosition().x, 4.0f);
    }
}

}  // namespace
}  // namespace vt
