// Runs a generator with its settings on a page, through the kernels.

#include "generators/model/Generators.h"

#include "generators/kernels/Borders.h"
#include "generators/kernels/CircularGradients.h"
#include "generators/kernels/LinePatterns.h"
#include "generators/kernels/LinearGradients.h"
#include "generators/kernels/PictureCopies.h"
#include "generators/kernels/PixelPatterns.h"
#include "generators/kernels/SinusLines.h"
#include "generators/model/GeneratorFields.h"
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

void Background(const BackgroundFields& f, PixelBuffer& scratch) {
    switch (f.style) {
    case BackgroundStyle::Equal:
        FillEqual(scratch, f.color1);
        break;
    case BackgroundStyle::Linear1:
        DrawGradient(scratch, f.color1, f.color2, f.vertical);
        break;
    case BackgroundStyle::Linear2:
        DrawMirroredGradient(scratch, f.color1, f.color2, f.vertical);
        break;
    default:
        DrawGradient3(scratch, f.color1, f.color2, f.color3, f.vertical);
        break;
    }
}

void Circular(const CircularFields& f, GeneratorContext& context) {
    const float aspect = static_cast<float>(f.aspect10) / 10.0f;
    auto draw = f.ring ? DrawRingGradient : DrawCircularGradient;
    draw(context.scratch, f.x, f.y, f.color1, f.color2, f.radius, aspect);
    context.scratchPen = PenStyle::InsideFrame;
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

// The constant source alpha of an alphablend slider position.
int AlphaOf(int position) {
    const int n = std::clamp(position, 1, static_cast<int>(kBlendLevels.size()));
    return BlendAlpha(n);
}

// The kinds that make a ground of their own in the scratch picture and blend it over the start.
void GroundAndBlend(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
                    GeneratorContext& context) {
    PixelBuffer& scratch = context.scratch;
    SizeScratch(scratch, start);
    int alpha = 0;
    switch (v.kind()) {
    case GeneratorKind::Background: {
        const auto f = v.fields<BackgroundFields>();
        Background(f, scratch);
        alpha = f.alpha;
        break;
    }
    case GeneratorKind::Circular: {
        const auto f = v.fields<CircularFields>();
        Circular(f, context);
        alpha = f.alpha;
        break;
    }
    default: // the texture
        if (context.picture != nullptr && !context.picture->empty()) {
            TileTexture(scratch, *context.picture); // the tiles cover every pixel
        } else {
            ClearScratch(scratch);
        }
        alpha = v.fields<TextureFields>().alpha;
        break;
    }
    BlendOver(page, scratch, start, AlphaOf(alpha));
}

// The kinds that draw a pattern over the picture. The pattern is drawn on the page, which starts
// as the picture, and the page is then blended with the picture: where nothing was drawn the two
// are the same and the blend leaves them so, which is the drawn layer blended over the picture
// without a separate copy of it.
void PatternAndBlend(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
                     GeneratorContext& context) {
    page = start;
    int alpha = 0;
    switch (v.kind()) {
    case GeneratorKind::Lines: {
        const auto f = v.fields<LinesFields>();
        DrawLinesPattern(page, f.lines);
        alpha = f.alpha;
        break;
    }
    case GeneratorKind::Circles: {
        const auto f = v.fields<CirclesFields>();
        DrawCirclesPattern(page, f.circles, context.scratchPen);
        alpha = f.alpha;
        break;
    }
    case GeneratorKind::SinusLines: {
        const auto f = v.fields<SinusLinesFields>();
        DrawSinusLines(page, f.lines);
        alpha = f.alpha;
        break;
    }
    case GeneratorKind::Border: {
        const auto f = v.fields<BorderFields>();
        DrawBorder(page, f.border);
        alpha = f.alpha;
        break;
    }
    default: { // the picture tube
        if (context.picture == nullptr || context.picture->empty()) {
            return; // nothing to stamp: the page stays as it is
        }
        const auto f = v.fields<TubeFields>();
        const auto frame = v.tubeFrame(context.picture->width(), context.picture->height());
        StretchCopyTransparent(page, *context.picture,
                               {frame.left, frame.top, frame.width, frame.height}, f.mask);
        alpha = f.alpha;
        break;
    }
    }
    BlendOver(page, page, start, AlphaOf(alpha));
}

// The pixel patterns and the copies of the picture: the page starts as the picture and changes
// in place; nothing is blended.
void InPlace(const GeneratorValues& v, const PixelBuffer& start, PixelBuffer& page,
             GeneratorContext& context) {
    page = start;
    switch (v.kind()) {
    case GeneratorKind::Contour:
        ContourColor(page, v.fields<ContourFields>().color);
        break;
    case GeneratorKind::WaveX:
    case GeneratorKind::WaveY: {
        const auto f = v.fields<WaveFields>();
        auto wave = v.kind() == GeneratorKind::WaveX ? WaveX : WaveY;
        wave(page, f.amplitude, f.wavelength10, f.absolute);
        break;
    }
    case GeneratorKind::Echo:
        EchoPicture(page, start, v.fields<EchoSettings>());
        break;
    case GeneratorKind::Tile: {
        const auto f = v.fields<TileFields>();
        TilePicture(page, start, f.tilesX, f.tilesY);
        break;
    }
    case GeneratorKind::Blinds: {
        const auto f = v.fields<BlindsFields>();
        if (f.bumped) {
            BumpedBlinds(page, f.distance, f.vertical);
        } else {
            Blinds(page, f.distance, f.reverse, f.vertical);
        }
        break;
    }
    default: { // the mosaic
        const auto f = v.fields<MosaicFields>();
        if (!f.blurred) {
            Mosaic(page, f.distance);
        } else if (context.random != nullptr) {
            BlurredMosaic(page, f.distance, *context.random);
        } else {
            RandomSequence fresh;
            BlurredMosaic(page, f.distance, fresh);
        }
        break;
    }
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

// The strip shows the colours of the style's ground (the circular gradients as the linear and
// mirrored ones, the borders' gradients likewise) along its width.
void DrawPreviewStrip(PixelBuffer& strip, const GeneratorValues& v) {
    switch (v.kind()) {
    case GeneratorKind::Background: {
        auto f = v.fields<BackgroundFields>();
        f.vertical = true;
        Background(f, strip);
        break;
    }
    case GeneratorKind::Circular: {
        const auto f = v.fields<CircularFields>();
        auto draw = f.ring ? DrawMirroredGradient : DrawGradient;
        draw(strip, f.color1, f.color2, true);
        break;
    }
    case GeneratorKind::Border: {
        const BorderSettings f = v.fields<BorderFields>().border;
        if (f.kind == BorderKind::Equal) {
            FillEqual(strip, f.color1);
        } else {
            auto draw = f.kind == BorderKind::Gradient2 ? DrawMirroredGradient : DrawGradient;
            draw(strip, f.color1, f.color2, true);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace zelvo
