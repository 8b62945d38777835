#pragma once
// Pictures for the filter tests, and reference loops written straight from the effects'
// definitions: 1-based at(c, x, y), one pixel at a time, the source (the buffer being written or
// an unchanged copy) exactly as each definition states. The optimised effects must give the
// same bytes; the references are slow on purpose and only run on small pictures.

#include "raster/kernels/PixelBuffer.h"
#include "raster/kernels/RandomSequence.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zelvo::filtertest {

// One pixel as the formulas name its channels; a is the fourth byte.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// A recognisable fourth byte for every pixel, so a test can see that no effect changed it.
std::uint8_t ReservedPattern(int x, int y);

// width x height pixels given row by row (row 1 first), fourth byte from ReservedPattern.
PixelBuffer Picture(int width, int height, std::initializer_list<Rgb> pixels);
// Every pixel the same colour.
PixelBuffer Uniform(int width, int height, Rgb colour);
// Varied content from a seed (all 256 byte values occur in larger pictures).
PixelBuffer Varied(int width, int height, std::uint32_t seed);

Rgb At(const PixelBuffer& buf, int x, int y);
// The fourth bytes of all pixels, in buffer order.
std::vector<std::uint8_t> ReservedBytes(const PixelBuffer& buf);
// "(x, y) r g b" of the first pixel where the two differ, or "" when equal.
std::string FirstDifference(const PixelBuffer& actual, const PixelBuffer& expected);

namespace ref {
// Which buffer the in-place effects read: the definition's own (InPlace) or, to show that the
// distinction matters, the unchanged copy.
enum class Source { InPlace, Copy };

void Threshold(PixelBuffer& buf, std::int32_t t);
void Charcoal(PixelBuffer& buf);
void OrderedDither(PixelBuffer& buf);
void ErrorDiffusion(PixelBuffer& buf, int a);

void Emboss(PixelBuffer& buf, int kBlue, int kGreen, int kRed);
void EmbossHold(PixelBuffer& buf, int keptChannel);
void Engrave(PixelBuffer& buf);
void EngraveMore(PixelBuffer& buf, Source source = Source::Copy);
void Relief(PixelBuffer& buf, Source source = Source::Copy);
void Blur3(PixelBuffer& buf, Source source = Source::InPlace);
void Blur5(PixelBuffer& buf, Source source = Source::InPlace);
void EnchantedEdges(PixelBuffer& buf, int a, Source source = Source::InPlace);
void ConnectedContour(PixelBuffer& buf, Source source = Source::Copy);
void Pixelise(PixelBuffer& buf, int n);
void Diffuse(PixelBuffer& buf, int n, RandomSequence& rng, Source source = Source::InPlace);
void Noise(PixelBuffer& buf, int a, RandomSequence& rng);
void Fog(PixelBuffer& buf, int n, RandomSequence& rng);
} // namespace ref

} // namespace zelvo::filtertest
