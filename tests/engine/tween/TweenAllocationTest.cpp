// A steady frame of tweens allocates nothing: records, their lists and small callbacks are all
// reused. Every allocation of this test program passes through the counter below; it counts only
// while a test asks it to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form of new and delete meets the same malloc and free (the library's own nothrow and array
// forms would otherwise pair its allocator with this free).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vt {
namespace {

class TweenAllocation : public testing::TweenWorld {
protected:
    long allocationsDuring(double seconds) {
        g_allocations = 0;
        g_counting = true;
        run(seconds);
        g_counting = false;
        return g_allocations;
    }
};

TEST_F(TweenAllocation, SteadyFramesOfEndlessTweensAllocateNothing) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 60; ++i) objects.push_back(GameObject::create("o"));
    int ticks = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Transform& t = objects[i]->transform();
        Tweens::localMove(t, {1, 2, 3}, 0.5f).setLoops(-1, LoopType::Yoyo).onUpdate([&ticks] { ++ticks; });
        Tweens::localMoveX(t, 4, 0.3f).setLoops(-1, LoopType::Incremental);
        Tweens::localRotate(t, {0, 0, 720}, 1.5f, RotateMode::FullTurn).setLoops(-1);
        Tweens::rotate(t, {0, 90, 0}, 0.7f).setLoops(-1, LoopType::Yoyo);
        Tweens::scale(t, {2, 2, 2}, 0.4f).setLoops(-1, LoopType::Yoyo).setEase(Ease::OutBounce);
    }
    float alpha = 0.0f;
    Tweens::value(0, 1, 0.25f, [&alpha](float a) { alpha = a; }).setLoops(-1, LoopType::Yoyo);
    run(0.5);
    EXPECT_EQ(allocationsDuring(2.0), 0);
    EXPECT_GT(ticks, 0);
}

TEST_F(TweenAllocation, ShortTweensRemadeEveryFrameReuseTheirRecords) {
    // A pop-up punch and a counter are started anew each time the last one ends.
    Transform& t = box();
    std::function<void()> again;
    again = [&t, &again] { Tweens::punchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f).onComplete([&again] { again(); }); };
    again();
    run(1.0);
    const std::size_t capacity = TweenSystem::current().capacity();
    EXPECT_EQ(allocationsDuring(3.0), 0);
    EXPECT_EQ(TweenSystem::current().capacity(), capacity);
}

}  // namespace
}  // namespace vt
