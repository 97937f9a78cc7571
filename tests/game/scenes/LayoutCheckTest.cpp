// The layout check: every window of every scene, shown on the window shapes players use (the
// reference phone, a tall phone, a landscape desktop window), is looked over as a player would look
// at it. No label's text may spill out of its box (a boxed label's own box, or the button or picture
// it is written on), no button may lie outside the screen or outside the card it stands on, and no
// two buttons of one window may overlap. A fault is reported by shape, window and widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "tests/game/GameSceneFixture.h"

namespace vt::testing {
namespace {

struct Shape {
    int width;
    int height;
};
// The gallery's desktop shapes: the reference phone, a tall phone, a landscape window.
constexpr Shape kShapes[] = {{480, 800}, {720, 1600}, {1024, 768}};
constexpr const char* kScenes[] = {"Scene_Hall", "Scene_Game", "Scene_Game_Pro", "Scene_RollerMode", "Scene_Helix"};
// Steps a shown window is given to open (its opening pop runs 34 frames) and to fit the screen.
constexpr int kOpeningFrames = 40;
// How far a piece may stand past its bounds, in screen pixels, before it is a fault: the
// anti-aliased rim of a face or a glyph.
constexpr float kSlack = 2.0f;

bool isWindowName(const std::string& name) { return name.rfind("GameWindow_", 0) == 0; }

// Screen-pixel rectangle of `r` in the space of `object`.
Rect screenRect(const GameObject& object, Rect r) {
    const UIRoot* root = ui_hierarchy::rootOf(object);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec3 world = object.transform().transformPoint(Vec3{corner.x, corner.y, 0.0f});
        const Vec3 ui = root->transform().inverseTransformPoint(world);
        const Vec2 s = root->uiToScreen(Vec2{ui.x, ui.y});
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The pressable rectangle of a button (its collider, else its widget).
Rect buttonRect(const GameObject& o) {
    if (const auto* c = o.getComponent<UIBoxCollider>()) return screenRect(o, c->localRect());
    return screenRect(o, o.getComponent<UIWidget>()->localRect());
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}
float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack ? w * h : 0.0f;
}
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// What a player sees of a rectangle drawn below `o`: the part inside every clipping panel above it
// (a scrolled list shows only what lies in its window).
Rect visiblePart(const GameObject& o, Rect r) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        const auto* panel = p->getComponent<UIPanel>();
        if (panel && panel->clipping()) r = intersection(r, screenRect(*p, panel->clipRect()));
    }
    return r;
}
// A card is a window's framed backdrop or a framed panel on it.
bool isCardName(const std::string& name) {
    return name.find("Frame") != std::string::npos || name.find("Panel") != std::string::npos || name.find("Card") != std::string::npos;
}
GameObject* findDeep(GameObject* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        if (GameObject* found = findDeep(o->child(i), name)) return found;
    }
    return nullptr;
}
std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x" << std::lround(r.height) << ")";
    return s.str();
}

// The nearest window at or above `o`.
const GameObject* windowOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (isWindowName(p->name())) return p;
    }
    return nullptr;
}

// A widget's name with the path below its window, so the report leads a person to it.
std::string pathIn(const GameObject& window, const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p && p != &window; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

class LayoutCheckTest : public GameSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Every fault of one shown window.
    void checkWindow(const GameObject& window, const std::string& where, std::vector<std::string>& faults) {
        std::vector<GameObject*> shown;
        collect(const_cast<GameObject&>(window), shown);
        const Rect screen{0.0f, 0.0f, static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
        // The cards: pictures of the window smaller than the screen, largest first.
        std::vector<std::pair<const GameObject*, Rect>> cards;
        for (const GameObject* o : shown) {
            const auto* sprite = o->getComponent<UISprite>();
            if (!sprite || !sprite->enabled() || sprite->finalAlpha() < 0.05f || o->getComponent<UIButton>() || !isCardName(o->name())) {
                continue;
            }
            const Rect r = visiblePart(*o, screenRect(*o, sprite->localRect()));
            if (r.width < screen.width * 0.95f && r.height < screen.height * 0.95f && r.width > 120.0f && r.height > 120.0f) {
                cards.emplace_back(o, r);
            }
        }
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return a.second.width * a.second.height > b.second.width * b.second.height; });

        std::vector<std::pair<const GameObject*, Rect>> buttons;
        for (const GameObject* o : shown) {
            if (const auto* label = o->getComponent<UILabel>(); label && label->enabled() && !label->text().empty()) {
                checkLabel(window, *o, *const_cast<UILabel*>(label), where, faults);
            }
            const auto* button = o->getComponent<UIButton>();
            const auto* collider = o->getComponent<UIBoxCollider>();
            // A full-screen catcher (a shade that takes a tap anywhere) is the window's backdrop.
            if (!button || !collider || !collider->enabled() || collider->fullScreen) continue;
            // A button wholly out of sight (a dialog parked off screen until it slides in, an entry
            // scrolled out of its list) is not laid out wrong; what shows of one must be in place.
            const Rect r = visiblePart(*o, buttonRect(*o));
            if (r.width <= kSlack || r.height <= kSlack || intersection(r, screen).width <= kSlack || intersection(r, screen).height <= kSlack) {
                continue;
            }
            ++buttonsChecked_;
            if (!inside(r, screen)) {
                faults.push_back(where + ": button " + pathIn(window, *o) + " " + describe(r) + " lies outside the screen");
            }
            // The card it stands on: the largest of the window's cards it touches.
            for (const auto& [card, cr] : cards) {
                if (overlapArea(r, cr) <= 0.0f) continue;
                if (!inside(r, cr)) {
                    faults.push_back(where + ": button " + pathIn(window, *o) + " " + describe(r) + " stands past the edge of its card " +
                                     pathIn(window, *card) + " " + describe(cr));
                }
                break;
            }
            if (windowOf(*o) == &window) buttons.emplace_back(o, r);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                if (overlapArea(buttons[i].second, buttons[j].second) > 0.0f) {
                    faults.push_back(where + ": buttons " + pathIn(window, *buttons[i].first) + " " + describe(buttons[i].second) +
                                     " and " + pathIn(window, *buttons[j].first) + " " + describe(buttons[j].second) + " overlap");
                }
            }
        }
    }

    int buttonsChecked_ = 0;
    int windowsChecked_ = 0;

    // A boxed label keeps its text inside its box; a label that sizes itself to its text keeps it on
    // the button or picture it is written on.
    void checkLabel(const GameObject& window, const GameObject& o, UILabel& label, const std::string& where,
                    std::vector<std::string>& faults) {
        const Vec2 printed = label.printedSize();
        if (label.overflow() == UILabelOverflow::Box) {
            if (printed.x > label.width() + 1.0f || printed.y > label.height() + 1.0f) {
                std::ostringstream s;
                s << where << ": label " << pathIn(window, o) << " \"" << label.text() << "\" needs " << std::lround(printed.x) << "x"
                  << std::lround(printed.y) << " in its box of " << std::lround(label.width()) << "x" << std::lround(label.height());
                faults.push_back(s.str());
            }
            return;
        }
        const GameObject* parent = o.parent();
        if (!parent || isWindowName(parent->name())) return;
        const auto* face = parent->getComponent<UISprite>();
        if (!face || !face->enabled() || !parent->getComponent<UIButton>()) return;
        const Rect text = screenRect(o, label.localRect());
        const Rect box = screenRect(*parent, face->localRect());
        if (!inside(text, box)) {
            faults.push_back(where + ": label " + pathIn(window, o) + " \"" + label.text() + "\" " + describe(text) +
                             " spills out of its button " + describe(box));
        }
    }

    // Shows each window of the scene in turn (and what it stands in), checks it and hides it again.
    std::vector<std::string> checkScene(const std::string& scene, const Shape& shape) {
        std::vector<GameObject*> windows;
        engine.forEachObject([&](GameObject& o) {
            if (isWindowName(o.name()) && ui_hierarchy::rootOf(o)) windows.push_back(&o);
        });
        std::vector<std::string> faults;
        for (GameObject* window : windows) {
            std::vector<std::pair<GameObject*, bool>> restore;
            for (GameObject* p = window; p; p = p->parent()) restore.emplace_back(p, p->activeSelf());
            for (auto it = restore.rbegin(); it != restore.rend(); ++it) it->first->setActive(true);
            driver.step(kOpeningFrames);
            std::ostringstream where;
            where << shape.width << "x" << shape.height << " " << scene << " " << window->name();
            if (window->activeInHierarchy()) {
                ++windowsChecked_;
                checkWindow(*window, where.str(), faults);
            }
            for (const auto& [o, was] : restore) o->setActive(was);
            driver.step();
        }
        EXPECT_FALSE(windows.empty()) << scene << " has no window";
        return faults;
    }
};

TEST_P(LayoutCheckTest, NoTextOrButtonFallsOutOfPlaceInAnyWindow) {
    const std::string scene = GetParam();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
        engine.setScreenSize(shape.width, shape.height);
        boot(scene, [] { GameDate::showTutorial = true; });
        driver.step(60);
        buttonsChecked_ = windowsChecked_ = 0;
        for (const std::string& fault : checkScene(scene, shape)) ADD_FAILURE() << fault;
        // The check looked at something: a scene's windows and the buttons on them.
        EXPECT_GT(windowsChecked_, 2);
        EXPECT_GT(buttonsChecked_, 4);
        TearDown();
        SetUp();
    }
}

// The check finds each kind of fault, and names its shape, window and widget: a caption too long for
// its button, a button pushed off the screen, a button pushed past its card, two buttons on top of each
// other.
TEST_F(LayoutCheckTest, ItNamesEachKindOfFaultItFinds) {
    engine.setScreenSize(480, 800);
    boot("Scene_Hall");
    driver.step(60);
    GameObject* rate = nullptr;
    engine.forEachObject([&](GameObject& o) {
        if (o.name() == "GameWindow_RateDialoge") rate = &o;
    });
    ASSERT_NE(rate, nullptr);
    GameObject* confirm = findDeep(rate, "ConfirmBtn");
    GameObject* cancel = findDeep(rate, "CancelBtn");
    ASSERT_TRUE(confirm && cancel);
    GameObject* caption = nullptr;
    for (std::size_t i = 0; i < confirm->childCount(); ++i) {
        if (confirm->child(i)->getComponent<UILabel>()) caption = confirm->child(i);
    }
    ASSERT_NE(caption, nullptr);
    caption->getComponent<UILabel>()->setText("RATE THIS WONDERFUL GAME RIGHT NOW PLEASE");
    cancel->transform().setLocalPosition(confirm->transform().localPosition() + Vec3{12.0f, 6.0f, 0.0f});
    const std::vector<std::string> faults = checkScene("Scene_Hall", Shape{480, 800});
    const auto reported = [&](const std::vector<std::string>& words) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return f.find(w) != std::string::npos; });
        });
    };
    EXPECT_TRUE(reported({"480x800 Scene_Hall GameWindow_RateDialoge", "label", "RATE THIS WONDERFUL", "spills out"}));
    EXPECT_TRUE(reported({"480x800 Scene_Hall GameWindow_RateDialoge", "ConfirmBtn", "CancelBtn", "overlap"}));

    // Off the card's edge, and off the screen.
    confirm->transform().setLocalPosition(confirm->transform().localPosition() + Vec3{-150.0f, 0.0f, 0.0f});
    cancel->transform().setLocalPosition(Vec3{300.0f, 0.0f, 0.0f});
    const std::vector<std::string> moved = checkScene("Scene_Hall", Shape{480, 800});
    const auto movedReported = [&](const std::string& a, const std::string& b) {
        return std::any_of(moved.begin(), moved.end(), [&](const std::string& f) {
            return f.find(a) != std::string::npos && f.find(b) != std::string::npos && f.find("GameWindow_RateDialoge") != std::string::npos;
        });
    };
    EXPECT_TRUE(movedReported("ConfirmBtn", "past the edge of its card"));
    EXPECT_TRUE(movedReported("CancelBtn", "outside the screen"));
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LayoutCheckTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param).substr(6); });

}  // namespace
}  // namespace vt::testing
