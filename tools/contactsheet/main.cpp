// contactsheet: puts screenshots side by side on one sheet, each scaled to a common cell and labelled
// under it, with a title over the sheet.
//   contactsheet --out SHEET.png --title TEXT --font FONT.ttf [--cell-height H] [--columns N] LABEL=PICTURE.png ...
// A picture that cannot be read is left out (and named on stderr); a sheet with none is an error.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

struct Picture {
    std::string label;
    std::shared_ptr<vt::Texture> texture;
};

// An RGB sheet, top row first.
struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    void put(int x, int y, const std::uint8_t c[3], float a) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(p[i] + (c[i] - p[i]) * a);
    }
};

// Draws `text` with its baseline at y, starting at x (clipped to `maxWidth`); returns the width.
int drawText(FT_Face face, Sheet& sheet, const std::string& text, int x, int y, int pixels, const std::uint8_t colour[3],
             int maxWidth, bool measureOnly = false) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    int pen = 0;
    for (const unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        if (pen + static_cast<int>(g->advance.x >> 6) > maxWidth) break;
        if (!measureOnly) {
            for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const float a = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
                    if (a > 0.0f) sheet.put(x + pen + g->bitmap_left + static_cast<int>(col), y - g->bitmap_top + static_cast<int>(row), colour, a);
                }
            }
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return pen;
}

// Box-filtered copy of `t` into the cell at (x, y) of size w × h (rows of a texture run bottom up).
void blit(Sheet& sheet, const vt::Texture& t, int x, int y, int w, int h) {
    const auto& px = t.pixels();
    for (int dy = 0; dy < h; ++dy) {
        const int sy0 = dy * t.height() / h, sy1 = std::max(sy0 + 1, (dy + 1) * t.height() / h);
        for (int dx = 0; dx < w; ++dx) {
            const int sx0 = dx * t.width() / w, sx1 = std::max(sx0 + 1, (dx + 1) * t.width() / w);
            unsigned sum[3] = {0, 0, 0};
            unsigned n = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const int row = t.height() - 1 - sy;
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* p = &px[(static_cast<std::size_t>(row) * t.width() + sx) * 4];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++n;
                }
            }
            const std::uint8_t c[3] = {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                                       static_cast<std::uint8_t>(sum[2] / n)};
            sheet.put(x + dx, y + dy, c, 1.0f);
        }
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: contactsheet --out SHEET.png --title TEXT --font FONT.ttf [--cell-height H] [--columns N] "
                 "LABEL=PICTURE.png ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, title, fontPath;
    int cellHeight = 400, columns = 6;
    std::vector<Picture> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--title" && hasValue) {
            title = argv[++i];
        } else if (a == "--font" && hasValue) {
            fontPath = argv[++i];
        } else if (a == "--cell-height" && hasValue) {
            cellHeight = std::clamp(std::atoi(argv[++i]), 50, 2000);
        } else if (a == "--columns" && hasValue) {
            columns = std::clamp(std::atoi(argv[++i]), 1, 40);
        } else if (const auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) != 0) {
            auto texture = vt::Texture::loadFile(a.substr(eq + 1));
            if (texture && texture->width() > 0 && texture->height() > 0) {
                pictures.push_back({a.substr(0, eq), std::move(texture)});
            } else {
                std::fprintf(stderr, "contactsheet: cannot read %s; left out\n", a.substr(eq + 1).c_str());
            }
        } else {
            return usage();
        }
    }
    if (out.empty() || fontPath.empty()) return usage();
    if (pictures.empty()) {
        std::fprintf(stderr, "contactsheet: no picture to put on %s\n", out.c_str());
        return 1;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "contactsheet: cannot read the font %s\n", fontPath.c_str());
        return 1;
    }
    // Every cell has the height asked for and the width of the median picture at that height; a
    // wider picture (the whole page around a canvas) is fitted into the cell.
    std::vector<int> widths;
    for (const Picture& p : pictures) widths.push_back(p.texture->width() * cellHeight / p.texture->height());
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    const int cellWidth = std::max(1, widths[widths.size() / 2]);
    constexpr int kGap = 12, kLabel = 28, kTitle = 48;
    columns = std::min(columns, static_cast<int>(pictures.size()));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    Sheet sheet;
    sheet.width = kGap + columns * (cellWidth + kGap);
    sheet.height = kTitle + rows * (cellHeight + kLabel + kGap) + kGap;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 34);
    const std::uint8_t white[3] = {240, 240, 240}, grey[3] = {170, 170, 170};
    drawText(face, sheet, title, kGap, 34, 24, white, sheet.width - 2 * kGap);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = kGap + col * (cellWidth + kGap), y = kTitle + row * (cellHeight + kLabel + kGap);
        int w = p.texture->width() * cellHeight / p.texture->height(), h = cellHeight;
        if (w > cellWidth) {
            h = std::max(1, cellHeight * cellWidth / w);
            w = cellWidth;
        }
        blit(sheet, *p.texture, x + (cellWidth - w) / 2, y + (cellHeight - h) / 2, w, h);
        const int textWidth = drawText(face, sheet, p.label, 0, 0, 15, grey, cellWidth, true);
        drawText(face, sheet, p.label, x + std::max(0, (cellWidth - textWidth) / 2), y + cellHeight + 20, 15, white, cellWidth);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Texture rows run bottom up: turn the sheet over into one.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const std::uint8_t* s = &sheet.rgb[(static_cast<std::size_t>(y) * sheet.width + x) * 3];
            std::uint8_t* d = &rgba[(static_cast<std::size_t>(sheet.height - 1 - y) * sheet.width + x) * 4];
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    const auto texture = vt::Texture::fromPixels(sheet.width, sheet.height, std::move(rgba));
    return texture && texture->savePng(out) ? 0 : 1;
}
