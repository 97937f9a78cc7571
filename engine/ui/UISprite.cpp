/*
 * Turns a named atlas picture into textured geometry for its panel. The setters store a value and
 * mark the widget changed only when it differs, so setting the same value again costs no rebuild.
 * When the panel rebuilds, the name is resolved to an atlas entry, the atlas places it on a page,
 * and the pieces are sent out: a fan of triangles for a radial fill, otherwise one rectangle or up
 * to nine, each cropped to the part the fill keeps.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGeometry.h"

namespace vt {
namespace {

// The part of `piece` inside `keep`, with its texture rectangle cut to match.
bool cut(Rect& piece, Rect& uv, const Rect& keep) {
    const float x0 = std::max(piece.x, keep.x);
    const float y0 = std::max(piece.y, keep.y);
    const float x1 = std::min(piece.x + piece.width, keep.x + keep.width);
    const float y1 = std::min(piece.y + piece.height, keep.y + keep.height);
    // Rectangles that only touch count as apart; both arguments are then left as they were.
    if (x1 <= x0 || y1 <= y0) return false;
    const float su = piece.width > 0.0f ? uv.width / piece.width : 0.0f;
    const float sv = piece.height > 0.0f ? uv.height / piece.height : 0.0f;
    // Must come before piece is overwritten, since it measures from the old corner. A piece 100
    // wide with uv.width 0.5, kept to its first 40, gives su 0.005 and a new uv width of 0.2.
    uv = Rect{uv.x + (x0 - piece.x) * su, uv.y + (y0 - piece.y) * sv, (x1 - x0) * su, (y1 - y0) * sv};
    piece = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void UISprite::setSpriteName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    // The revision check alone would not notice a new name, so the cached entry is dropped here.
    sprite_ = nullptr;
    markChanged();
}

void UISprite::setSliced(bool on) {
    if (on == sliced_) return;
    sliced_ = on;
    markChanged();
}

void UISprite::setFill(UIFill fill) {
    if (fill == fill_) return;
    fill_ = fill;
    markChanged();
}

void UISprite::setFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on an already full sprite changes nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    markChanged();
}

void UISprite::setFillInvert(bool invert) {
    if (invert == fillInvert_) return;
    fillInvert_ = invert;
    markChanged();
}

const AtlasSprite& UISprite::resolve() {
    SpriteAtlas& atlas = UI::atlas();
    // The cached pointer is reused only while the atlas revision it was looked up at still holds.
    if (!sprite_ || resolvedRevision_ != atlas.revision()) {
        sprite_ = &atlas.sprite(name_);
        resolvedRevision_ = atlas.revision();
    }
    return *sprite_;
}

Vec2 UISprite::pictureSize() {
    const AtlasSprite& s = resolve();
    return Vec2{static_cast<float>(s.width), static_cast<float>(s.height)};
}

void UISprite::sizeToPicture() { setSize(pictureSize()); }

void UISprite::fill(UIGeometry& out, float alpha) {
    SpriteAtlas& atlas = UI::atlas();
    const AtlasSprite& s = atlas.place(resolve());
    // A negative page cannot index the page list, so nothing is drawn.
    if (s.page < 0) return;
    out.setTexture(atlas.pages()[static_cast<std::size_t>(s.page)]->texture);
    Color c = color();
    // Replaces the colour's alpha instead of multiplying, because the alpha passed in already
    // includes it.
    c.a = alpha;
    const Rect r = localRect();
    // Also keeps the divisions by width and height below away from zero.
    if (r.width <= 0.0f || r.height <= 0.0f) return;

    if (fill_ == UIFill::Radial360) {
        if (fillAmount_ <= 0.0f) return;
        const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const float hw = r.width * 0.5f;
        const float hh = r.height * 0.5f;
        // Angles run clockwise from straight up, so this is the angle of the top right corner: 45
        // degrees for a square.
        const float corner = std::atan2(hw, hh);
        const float end = fillAmount_ * 2.0f * math::kPi;
        auto onEdge = [&](float a) {
            const Vec2 d{std::sin(a), std::cos(a)};
            // The ray stops at whichever edge it meets first; one parallel to an edge gets a huge
            // distance, so the other edge decides.
            const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
            const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
            return centre + d * std::min(tx, ty);
        };
        // Room for the start, four corners and the end.
        Vec2 points[6];
        std::size_t n = 0;
        points[n++] = onEdge(0.0f);
        // Corners go in by rising angle, as the fan needs. A square at 0.5 ends at 180 degrees,
        // passes two corners and yields four points, so three triangles.
        for (const float a : {corner, math::kPi - corner, math::kPi + corner, 2.0f * math::kPi - corner}) {
            if (a < end) points[n++] = onEdge(a);
        }
        points[n++] = onEdge(std::min(end, 2.0f * math::kPi));
        auto uvOf = [&](Vec2 p) {
            return Vec2{s.uv.x + (p.x - r.x) / r.width * s.uv.width, s.uv.y + (p.y - r.y) / r.height * s.uv.height};
        };
        const Color colors[3] = {c, c, c};
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Vec2 tri[3] = {centre, points[i], points[i + 1]};
            // Mirrored before the texture coordinates are taken, so the shape flips but the
            // picture does not.
            if (fillInvert_) {
                for (Vec2& p : tri) p.x = 2.0f * centre.x - p.x;
            }
            const Vec2 uvs[3] = {uvOf(tri[0]), uvOf(tri[1]), uvOf(tri[2])};
            out.polygon(tri, uvs, colors, 3);
        }
        return;
    }

    // The part of the rectangle the fill keeps.
    Rect keep = r;
    if (fill_ == UIFill::Horizontal) {
        // At 0.25 a rectangle 200 wide keeps 50, starting 150 further right when inverted.
        keep.width = r.width * fillAmount_;
        if (fillInvert_) keep.x = r.x + r.width - keep.width;
    } else if (fill_ == UIFill::Vertical) {
        keep.height = r.height * fillAmount_;
        if (fillInvert_) keep.y = r.y + r.height - keep.height;
    }
    if (keep.width <= 0.0f || keep.height <= 0.0f) return;

    const SpriteBorder& b = s.border;
    if (!sliced_ || !b.any()) {
        Rect piece = r;
        Rect uv = s.uv;
        if (cut(piece, uv, keep)) out.rect(piece, uv, c);
        return;
    }
    // Nine pieces; borders shrink together when the widget is smaller than they are.
    const auto sw = static_cast<float>(s.width);
    const auto sh = static_cast<float>(s.height);
    float left = static_cast<float>(b.left);
    float right = static_cast<float>(b.right);
    float bottom = static_cast<float>(b.bottom);
    float top = static_cast<float>(b.top);
    // Borders of 30 and 30 in a width of 40 become 20 and 20, leaving an empty middle that the
    // loop skips.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
    const float us[4] = {s.uv.x, s.uv.x + s.uv.width * static_cast<float>(b.left) / sw,
                         s.uv.x + s.uv.width * (sw - static_cast<float>(b.right)) / sw, s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y, s.uv.y + s.uv.height * static_cast<float>(b.bottom) / sh,
                         s.uv.y + s.uv.height * (sh - static_cast<float>(b.top)) / sh, s.uv.y + s.uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
            // The fill crops after slicing, so corners keep their size while a bar grows.
            if (cut(piece, uv, keep)) out.rect(piece, uv, c);
        }
    }
}

}  // namespace vt
