#pragma once
// UTF-8 text in the labels' font at a pixel size, tinted by the widget's colour and, with the gradient
// on, shaded from `gradientTop` at the top of each line to `gradientBottom` at its foot. By default the
// label takes the size of its text (wrapping at `maxWidth` when that is set); in a box it keeps its
// size, wraps at its width and aligns the text inside it.
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UITextAlignment.h"
#include "engine/ui/UIWidget.h"

namespace vt {

enum class UILabelOverflow : std::uint8_t { ResizeFreely, Box };
// A copy of the text drawn under it: a drop shadow offset by the effect distance, or an outline of
// four copies offset each way.
enum class UILabelEffect : std::uint8_t { None, Shadow, Outline };

class UILabel final : public UIWidget {
public:
    UILabel() { relayout(); }
    explicit UILabel(std::string text, int fontSize = 24) : text_(std::move(text)), fontSize_(fontSize) { relayout(); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    bool gradient() const { return gradient_; }
    void setGradient(bool on);
    Color gradientTop() const { return gradientTop_; }
    void setGradientTop(Color c);
    Color gradientBottom() const { return gradientBottom_; }
    void setGradientBottom(Color c);

    UIAlign alignment() const { return alignment_; }
    void setAlignment(UIAlign a);
    UIVerticalAlign verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(UIVerticalAlign a);

    UILabelOverflow overflow() const { return overflow_; }
    void setOverflow(UILabelOverflow o);
    // Where lines wrap when the label sizes itself; 0 keeps every line whole.
    float maxWidth() const { return maxWidth_; }
    void setMaxWidth(float width);
    float spacingX() const { return spacingX_; }
    float spacingY() const { return spacingY_; }
    void setSpacing(float x, float y);

    UILabelEffect effect() const { return effect_; }
    void setEffect(UILabelEffect effect, Color color = Color::black(), Vec2 distance = Vec2{1.0f, 1.0f});
    Color effectColor() const { return effectColor_; }
    Vec2 effectDistance() const { return effectDistance_; }

    // The size of the text as laid out.
    Vec2 printedSize();
    const TextLayout& layout();

    void fill(UIGeometry& out, float alpha) override;

protected:
    void Awake() override;
    void onSizeChanged() override;

private:
    void relayout();
    // The glyph pieces moved by `offset`; `flat` draws them all in that colour instead of the label's.
    void emitGlyphs(UIGeometry& out, float alpha, Vec2 offset, const Color* flat);

    std::string text_;
    int fontSize_ = 24;
    bool gradient_ = false;
    Color gradientTop_ = Color::white();
    Color gradientBottom_ = Color::rgba(0.7f, 0.7f, 0.7f, 1.0f);
    UIAlign alignment_ = UIAlign::Center;
    UIVerticalAlign verticalAlignment_ = UIVerticalAlign::Middle;
    UILabelOverflow overflow_ = UILabelOverflow::ResizeFreely;
    float maxWidth_ = 0.0f;
    float spacingX_ = 0.0f;
    float spacingY_ = 0.0f;
    UILabelEffect effect_ = UILabelEffect::None;
    Color effectColor_ = Color::black();
    Vec2 effectDistance_{1.0f, 1.0f};
    bool layoutDirty_ = true;
    TextLayout layout_;
};

}  // namespace vt
