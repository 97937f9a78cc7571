/*
 * Lays text out as glyph boxes and hands them to the panel's geometry as textured rectangles.
 * Setters that affect line breaks or text size call relayout(), which stores a new layout, fits
 * the widget to it when it resizes freely and marks the widget changed; those that affect just
 * looks or placement only mark it. When the panel rebuilds, fill() runs emitGlyphs() once per copy
 * of the text.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGeometry.h"

namespace vt {
namespace {

// Alpha comes from the argument; the tint's own alpha is not used. Glyph parts beyond either end
// of the gradient give t outside 0 to 1, so they are clamped to the end colour.
Color shade(Color bottom, Color top, float t, Color tint, float alpha) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {(bottom.r + (top.r - bottom.r) * t) * tint.r, (bottom.g + (top.g - bottom.g) * t) * tint.g,
            (bottom.b + (top.b - bottom.b) * t) * tint.b, (bottom.a + (top.a - bottom.a) * t) * alpha};
}

}  // namespace

void UILabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    relayout();
}

void UILabel::setFontSize(int size) {
    // Sizes set here are at least 1; emitGlyphs() divides by the size.
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void UILabel::setGradient(bool on) {
    if (on == gradient_) return;
    gradient_ = on;
    markChanged();
}

void UILabel::setGradientTop(Color c) {
    if (c == gradientTop_) return;
    gradientTop_ = c;
    markChanged();
}

void UILabel::setGradientBottom(Color c) {
    if (c == gradientBottom_) return;
    gradientBottom_ = c;
    markChanged();
}

void UILabel::setAlignment(UIAlign a) {
    if (a == alignment_) return;
    // Alignment is applied when the glyphs are emitted, so the stored layout still holds.
    alignment_ = a;
    markChanged();
}

void UILabel::setVerticalAlignment(UIVerticalAlign a) {
    if (a == verticalAlignment_) return;
    verticalAlignment_ = a;
    markChanged();
}

void UILabel::setOverflow(UILabelOverflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    relayout();
}

void UILabel::setMaxWidth(float width) {
    width = std::max(0.0f, width);
    if (width == maxWidth_) return;
    maxWidth_ = width;
    relayout();
}

void UILabel::setSpacing(float x, float y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x;
    spacingY_ = y;
    relayout();
}

void UILabel::setEffect(UILabelEffect effect, Color color, Vec2 distance) {
    effect_ = effect;
    effectColor_ = color;
    effectDistance_ = distance;
    markChanged();
}

void UILabel::Awake() {
    UIWidget::Awake();
    relayout();
}

void UILabel::onSizeChanged() {
    // A box wraps at the widget's width, so its lines may break differently now. A freely resizing
    // label sets its own size inside relayout(), and laying out again from here could loop.
    if (overflow_ == UILabelOverflow::Box) relayout();
}

void UILabel::relayout() {
    TextLayout::Settings settings;
    settings.fontSize = fontSize_;
    settings.spacingX = spacingX_;
    settings.spacingY = spacingY_;
    settings.maxWidth = overflow_ == UILabelOverflow::Box ? width() : maxWidth_;
    layout_.layout(UI::font(), text_, settings);
    layoutDirty_ = false;
    // Rounded up so the text fits: 40.2 by 18 becomes 41 by 18.
    if (overflow_ == UILabelOverflow::ResizeFreely) assignSize(glm::ceil(layout_.size()));
    markChanged();
}

const TextLayout& UILabel::layout() {
    if (layoutDirty_) relayout();
    return layout_;
}

Vec2 UILabel::printedSize() { return layout().size(); }

void UILabel::fill(UIGeometry& out, float alpha) {
    // Effects first, so the text lies over them.
    const Vec2 d = effectDistance_;
    // y runs upward, so a positive distance drops the shadow down and to the right: (1, 1) becomes
    // (1, -1).
    if (effect_ == UILabelEffect::Shadow) emitGlyphs(out, alpha, Vec2{d.x, -d.y}, &effectColor_);
    if (effect_ == UILabelEffect::Outline) {
        for (const Vec2 o : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}}) {
            emitGlyphs(out, alpha, o, &effectColor_);
        }
    }
    emitGlyphs(out, alpha, Vec2{0.0f}, nullptr);
}

void UILabel::emitGlyphs(UIGeometry& out, float alpha, Vec2 offset, const Color* flat) {
    const TextLayout& lay = layout();
    Font& font = UI::font();
    SpriteAtlas& atlas = UI::atlas();
    const Rect r = localRect();
    const float blockHeight = lay.size().y;
    // The top edge of the text block. In a rectangle from y 0 to 100 with 40 of text it is 100 for
    // top, 70 for middle and 40 for bottom.
    float blockTop = r.y + r.height;
    if (verticalAlignment_ == UIVerticalAlign::Middle) blockTop = r.y + (r.height + blockHeight) * 0.5f;
    if (verticalAlignment_ == UIVerticalAlign::Bottom) blockTop = r.y + blockHeight;

    const Color tint = color();
    const Color top = gradient_ ? gradientTop_ : Color::white();
    const Color bottom = gradient_ ? gradientBottom_ : Color::white();
    const auto size = static_cast<float>(fontSize_);
    // No page yet, so the first inked glyph sets the texture, replacing whatever the previous
    // widget left.
    int page = -1;
    for (std::size_t li = 0; li < lay.lines().size(); ++li) {
        const TextLayout::Line& line = lay.lines()[li];
        const float lineTop = blockTop - static_cast<float>(li) * lay.lineHeight();
        // Rounded, as x is below, so that centring does not leave a line on a half unit.
        const float baseline = std::round(lineTop - lay.ascent());
        float x = r.x;
        if (alignment_ == UIAlign::Center) x = r.x + (r.width - line.width) * 0.5f;
        if (alignment_ == UIAlign::Right) x = r.x + r.width - line.width;
        x = std::round(x);
        // The gradient spans one font size down from the line's top, whatever the line height.
        const float foot = lineTop - size;
        for (std::size_t gi = line.first; gi < line.first + line.count; ++gi) {
            const TextLayout::Glyph& laid = lay.glyphs()[gi];
            const FontGlyph& g = font.placedGlyph(laid.codePoint, fontSize_);
            if (!g.hasInk || g.page < 0) continue;
            if (g.page != page) {
                page = g.page;
                out.setTexture(atlas.pages()[static_cast<std::size_t>(page)]->texture);
            }
            const Rect where{x + laid.x + g.box.x + offset.x, baseline + g.box.y + offset.y, g.box.width, g.box.height};
            if (flat) {
                out.rect(where, g.uv, Color::rgba(flat->r, flat->g, flat->b, flat->a * alpha));
                continue;
            }
            // At size 24, a glyph 12 tall starting 6 above the foot runs from t 0.25 to 0.75.
            const Color lo = shade(bottom, top, (where.y - foot) / size, tint, alpha);
            const Color hi = shade(bottom, top, (where.y + where.height - foot) / size, tint, alpha);
            out.rect(where, g.uv, lo, hi);
        }
    }
}

}  // namespace vt
