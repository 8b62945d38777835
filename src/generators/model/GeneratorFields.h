#pragma once
// What a run of each generator reads, as typed fields: the kernels' own settings where a kernel
// takes a struct, with the alphablend beside them. Each row of the settings tables
// (GeneratorSettings.cpp) names the field it fills, so a run reads `fields.lines.offsetX`, never a
// value looked up by its command-line name; GeneratorValues::fields<T>() fills one.

#include "generators/kernels/Borders.h"
#include "generators/kernels/LinePatterns.h"
#include "generators/kernels/PictureCopies.h"
#include "generators/kernels/SinusLines.h"
#include "platform/kernels/ColorRef.h"

namespace zelvo {

// Which of the background dialog's first pane's grounds.
enum class BackgroundStyle { Equal = 0, Linear1 = 1, Linear2 = 2, Linear3 = 3 };

struct BackgroundFields {
    BackgroundStyle style = BackgroundStyle::Equal;
    ColorRef color1 = 0;
    ColorRef color2 = 0;
    ColorRef color3 = 0;
    bool vertical = false; // "Vertical gradient": the colours change along the width
    int alpha = 5;         // slider position 1..10
};

struct CircularFields {
    bool ring = false; // "Circular gradient #2"
    ColorRef color1 = 0;
    ColorRef color2 = 0;
    int x = 0;
    int y = 0;
    int radius = 10;
    int aspect10 = 10; // the aspect x 10
    int alpha = 5;
};

struct LinesFields {
    LinesSettings lines;
    int alpha = 5;
};

struct CirclesFields {
    CirclesSettings circles;
    int alpha = 5;
};

struct ContourFields {
    ColorRef color = 0;
};

// Both waves.
struct WaveFields {
    int amplitude = 1;
    int wavelength10 = 10; // the wavelength x 10
    bool absolute = false;
};

struct TileFields {
    int tilesX = 1;
    int tilesY = 1;
};

struct BlindsFields {
    int distance = 2;
    bool vertical = false;
    bool reverse = false;
    bool bumped = false;
};

struct MosaicFields {
    int distance = 1;
    bool blurred = false;
};

struct SinusLinesFields {
    SinusLinesSettings lines;
    int alpha = 5;
};

struct BorderFields {
    BorderSettings border;
    int alpha = 5;
};

struct TextureFields {
    int alpha = 5;
};

struct TubeFields {
    ColorRef mask = 0;
    int scaleX = 100; // per cent
    int scaleY = 100;
    int x = 0; // the placement frame's left
    int y = 0; // and top
    int alpha = 5;
    bool lockScales = true; // the dialog and `gen` move both scales together
};

} // namespace zelvo
