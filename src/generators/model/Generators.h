#pragma once
// Runs a generator on a page as the dialogs' "Show me" and "OK" do once the page holds the
// picture the dialog found (restoring it and the undo snapshot are the caller's). The dialogs,
// `zelvo-cli gen`, the benchmarks and the shipped textures all call this one function, so the
// same settings always give the same bytes.
//
// What each kind does to the page:
// - background, circular: the generated ground into the scratch picture (sized to the page), then
//   blended over the page with the alphablend value.
// - lines, circles, sinus lines, border, picture tube: the pattern drawn over a copy of the page,
//   blended over the page; so only the pattern shows, with opacity alphablend x 10 %.
// - texture: the scratch picture tiled with the texture at its own size from the top-left corner,
//   then blended.
// - contour, waves, blinds, mosaic: the pixel pattern in place on the page; nothing blended.
// - echo, tile: copies of the page as it was drawn onto the page.
// The blend is BlendScratch: the constant source alpha BlendAlpha(n) for the slider position n.

#include "generators/model/GeneratorSettings.h"
#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"
#include "raster/kernels/RasterShapes.h"

namespace zelvo {

// What a run uses besides the page and its settings. It lives as long as the editor (or the
// command) does: the scratch picture, the pen style the scratch picture has been left with (a
// circular gradient leaves it at the inside-frame style, which then places the circles
// pattern's wide outlines), the random draws of the blurred mosaic, and the picture of the
// texture or tube (none loaded: the texture's layer is the scratch picture's cleared ground, and
// the tube draws nothing).
struct GeneratorContext {
    PixelBuffer scratch;
    PenStyle scratchPen = PenStyle::Solid;
    RandomSequence* random = nullptr; // the blurred mosaic needs it; nullptr: a fresh sequence
    const PixelBuffer* picture = nullptr;
};

void RunGenerator(const GeneratorValues& values, PixelBuffer& page, GeneratorContext& context);
// The same run on `start`, the page as the dialog found it, with the result in `page` (which
// takes start's size; its contents before do not matter). `start` must not be `page`. This saves
// putting the picture back on the page first: the editor starts from its kept picture directly.
void RunGeneratorFrom(const GeneratorValues& values, const PixelBuffer& start, PixelBuffer& page,
                      GeneratorContext& context);

// BlendScratch: the scratch picture over the page at (0, 0), its own size, with the constant
// alpha of slider position n (1..10).
void BlendScratch(PixelBuffer& page, const PixelBuffer& scratch, int alphablend);

// The preview strips of the background and border dialogs: the chosen colours in the chosen
// style, left to right, drawn into `strip` (its size kept).
void DrawPreviewStrip(PixelBuffer& strip, const GeneratorValues& values);

} // namespace zelvo
