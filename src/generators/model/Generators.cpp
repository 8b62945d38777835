// Runs a generator with its settings on a page, through the kernels.

#include "generators/model/Generators.h"

#include "generators/kernels/Borders.h"
#include "generators/kernels/CircularGradients.h"
#include "generators/kernels/LinePatterns.h"
#include "generators/kernels/LinearGradients.h"
#include "generators/kernels/PictureCopies.h"
#include "generators/kernels/PixelPatterns.h"
#include "generators/kernels/SinusLines.h"
#include "raster/kernels/RasterCopy.h"

#include <algorithm>
#include <cstring>

namespace zelvo {
namespace {

// Sizes the scratch picture to the page; a new size starts white (the scratch box's cleared
// ground), a kept size keeps what the last run left, which the generators then cover.
void SizeScratch(PixelBuffer& scratch, const PixelBuffer& page) {
    if (scratch.width() != page.width() || scratch.height() != page.height()) {
        scratch = PixelBuffer(page.width(), page.height());
        std::memset(scratch.data(), 0xFF, scratch.size());
    }
}

void ClearScratch(PixelBuffer& scratch) {
    std::memset(scratch.data(), 0xFF, scratch.size());
}

void Background(const GeneratorValues& v, PixelBuffer& scratch) {
    const bool alongWidth = v.value("vertical") != 0;
    switch (v.value("style")) {
    case 0:
        FillEqual(scratch, v.value("color1"));
        break;
    case 1:
        DrawGradient(scratch, v.value("color1"), v.value("color2"), alongWidth);
        break;
    case 2:
        DrawMirroredGradient(scratch, v.value("color1"), v.value("color2"), alongWidth);
        break;
    default:
        DrawGradient3(scratch, v.value("color1"), v.value("color2"), v.value("color3"), alongWidth);
        break;
    }
}

void Circular(const GeneratorValues& v, GeneratorContext& context) {
    const float aspect = static_cast<float>(v.value("aspect")) / 10.0f;
    auto draw = v.value("style") == 0 ? DrawCircularGradient : DrawRingGradient;
    draw(context.scratch, v.value("x"), v.value("y"), v.value("color1"), v.value("color2"),
         v.value("radius"), aspect);
    context.scratchPen = PenStyle::InsideFrame;
}

LinesSettings LinesOf(const GeneratorValues& v) {
    LinesSettings s;
    s.kind = static_cast<LinesKind>(v.value("style"));
    s.color = v.value("color");
    s.offsetX = v.value("x");
    s.offsetY = v.value("y");
    s.lengthX = v.value("length-x");
    s.lengthY = v.value("length-y");
    s.number = v.value("number");
    s.width = v.value("width");
    s.distance = v.value("distance");
    return s;
}

CirclesSettings CirclesOf(const GeneratorValues& v) {
    CirclesSettings s;
    s.color = v.value("color");
    s.centreX = v.value("x");
    s.centreY = v.value("y");
    s.radius = v.value("radius");
    s.aspect10 = v.value("aspect");
    s.number = v.value("number");
    s.width = v.value("width");
    s.distance = v.value("distance");
    s.doubleAspect = v.value("double-aspect") != 0;
    return s;
}

SinusLinesSettings SinusLinesOf(const GeneratorValues& v) {
    SinusLinesSettings s;
    s.distance = v.value("distance");
    s.amplitude = v.value("amplitude");
    s.wavelength10 = v.value("wavelength");
    s.color = v.value("color");
    s.width = v.value("width");
    s.kind = static_cast<SinusKind>(v.value("style"));
    s.vertical = v.value("vertical") != 0;
    return s;
}

BorderSettings BorderOf(const GeneratorValues& v) {
    BorderSettings s;
    s.kind = static_cast<BorderKind>(v.value("style"));
    s.color1 = v.value("color1");
    s.color2 = v.value("color2");
    s.width = v.value("width");
    s.offsetX = v.value("x");
    s.offsetY = v.value("y");
    return s;
}

EchoSettings EchoOf(const GeneratorValues& v) {
    EchoSettings s;
    s.number = v.value("number");
    s.reduced = v.value("reduced");
    s.offsetX = v.value("x");
    s.offsetY = v.value("y");
    s.phasing = v.value("phasing") != 0;
    return s;
}

// The texture at its own size from the top-left corner, one tile past the last whole one in
// each direction so the right and bottom strips are covered too.
void TileTexture(PixelBuffer& scratch, const PixelBuffer& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const int nx = scratch.width() / w;
    const int ny = scratch.height() / h;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            StretchCopy(scratch, texture, {i * w, j * h, w, h});
        }
    }
}

int AlphaOf(const GeneratorValues& v) {
    const int n = std::clamp(v.value("alpha"), 1, static_cast<int>(kBlendLevels.size()));
    return BlendAlpha(n);
}

// The kinds that make a ground of their own in the scratch picture and blend it over the start.
void GroundAndBlend(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
                    GeneratorContext& context) {
    PixelBuffer& scratch = context.scratch;
    SizeScratch(scratch, start);
    switch (v.kind()) {
    case GeneratorKind::Background:
        Background(v, scratch);
        break;
    case GeneratorKind::Circular:
        Circular(v, context);
        break;
    default: // the texture
        if (context.picture != nullptr && !context.picture->empty()) {
            TileTexture(scratch, *context.picture); // the tiles cover every pixel
        } else {
            ClearScratch(scratch);
        }
        break;
    }
    BlendOver(page, scratch, start, AlphaOf(v));
}

// The kinds that draw a pattern over the picture. The pattern is drawn on the page, which starts
// as the picture, and the page is then blended with the picture: where nothing was drawn the two
// are the same and the blend leaves them so, which is the drawn layer blended over the picture
// without a separate copy of it.
void PatternAndBlend(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
                     GeneratorContext& context) {
    page = start;
    switch (v.kind()) {
    case GeneratorKind::Lines:
        DrawLinesPattern(page, LinesOf(v));
        break;
    case GeneratorKind::Circles:
        DrawCirclesPattern(page, CirclesOf(v), context.scratchPen);
        break;
    case GeneratorKind::SinusLines:
        DrawSinusLines(page, SinusLinesOf(v));
        break;
    case GeneratorKind::Border:
        DrawBorder(page, BorderOf(v));
        break;
    default: { // the picture tube
        if (context.picture == nullptr || context.picture->empty()) {
            return; // nothing to stamp: the page stays as it is
        }
        const auto f = v.tubeFrame(context.picture->width(), context.picture->height());
        StretchCopyTransparent(page, *context.picture, {f.left, f.top, f.width, f.height},
                               v.value("mask"));
        break;
    }
    }
    BlendOver(page, page, start, AlphaOf(v));
}

// The pixel patterns and the copies of the picture: the page starts as the picture and changes
// in place; nothing is blended.
void InPlace(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
             GeneratorContext& context) {
    page = start;
    switch (v.kind()) {
    case GeneratorKind::Contour:
        ContourColor(page, v.value("color"));
        break;
    case GeneratorKind::WaveX:
        WaveX(page, v.value("amplitude"), v.value("wavelength"), v.value("style") == 1);
        break;
    case GeneratorKind::WaveY:
        WaveY(page, v.value("amplitude"), v.value("wavelength"), v.value("style") == 1);
        break;
    case GeneratorKind::Echo:
        EchoPicture(page, start, EchoOf(v));
        break;
    case GeneratorKind::Tile:
        TilePicture(page, start, v.value("x"), v.value("y"));
        break;
    case GeneratorKind::Blinds:
        if (v.value("bumped") != 0) {
            BumpedBlinds(page, v.value("distance"), v.value("style") == 1);
        } else {
            Blinds(page, v.value("distance"), v.value("reverse") != 0, v.value("style") == 1);
        }
        break;
    default: // the mosaic
        if (v.value("blurred") == 0) {
            Mosaic(page, v.value("distance"));
        } else if (context.random != nullptr) {
            BlurredMosaic(page, v.value("distance"), *context.random);
        } else {
            RandomSequence fresh;
            BlurredMosaic(page, v.value("distance"), fresh);
        }
        break;
    }
}

} // namespace

void BlendScratch(PixelBuffer& page, const PixelBuffer& scratch, int alphablend) {
    const int n = std::clamp(alphablend, 1, static_cast<int>(kBlendLevels.size()));
    StretchBlend(page, scratch, {0, 0, scratch.width(), scratch.height()}, BlendAlpha(n));
}

void RunGeneratorFrom(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
                      GeneratorContext& context) {
    switch (v.kind()) {
    case GeneratorKind::Background:
    case GeneratorKind::Circular:
    case GeneratorKind::Texture:
        GroundAndBlend(v, start, page, context);
        break;
    case GeneratorKind::Lines:
    case GeneratorKind::Circles:
    case GeneratorKind::SinusLines:
    case GeneratorKind::Border:
    case GeneratorKind::Tube:
        PatternAndBlend(v, start, page, context);
        break;
    default:
        InPlace(v, start, page, context);
        break;
    }
}

void RunGenerator(const GeneratorValues& v, PixelBuffer& page, GeneratorContext& context) {
    const PixelBuffer start = page;
    RunGeneratorFrom(v, start, page, context);
}

void DrawPreviewStrip(PixelBuffer& strip, const GeneratorValues& v) {
    const GeneratorKind kind = v.kind();
    if (kind != GeneratorKind::Background && kind != GeneratorKind::Circular &&
        kind != GeneratorKind::Border) {
        return;
    }
    const int style = v.value("style");
    const bool equal = kind != GeneratorKind::Circular && style == 0;
    const bool mirrored = kind == GeneratorKind::Circular ? style == 1 : style == 2;
    if (equal) {
        FillEqual(strip, v.value("color1"));
    } else if (mirrored) {
        DrawMirroredGradient(strip, v.value("color1"), v.value("color2"), true);
    } else if (kind == GeneratorKind::Background && style == 3) {
        DrawGradient3(strip, v.value("color1"), v.value("color2"), v.value("color3"), true);
    } else {
        DrawGradient(strip, v.value("color1"), v.value("color2"), true);
    }
}

} // namespace zelvo
