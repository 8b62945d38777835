#pragma once
// Flip and mirror: the first six entries of the "&Deformation" menu. They turn the page over or
// make it symmetric about its centre line.
//
// Contract:
// - Work in place on the buffer and move whole colours (blue, green and red together); the
//   fourth byte of every pixel stays where it is with its value, as with every other effect.
// - The size never changes; the pixels of a 1-pixel-wide (or -high) picture stay as they are for
//   the X (or Y) commands, and so does the middle column (row) of an odd width (height) for the
//   mirrors.
// - The mirrors draw the half from the middle to the edge, one to one, into the other half: with
//   W / 2 rounded down, "Mirror X reversed" gives column x (1-based, x <= W / 2) the colour of
//   column W + 1 - x, so the right half survives and the result is symmetric; "Mirror X" first
//   flips, which amounts to keeping the left half and giving column W + 1 - x the colour of
//   column x. The Y commands do the same with rows (reversed: the bottom half survives).

#include "raster/kernels/PixelBuffer.h"

#include <span>
#include <string_view>

namespace zelvo {

// Left to right: column x takes the colour of column W + 1 - x.
void FlipX(PixelBuffer& buf);
// Top to bottom: row y takes the colour of row H + 1 - y.
void FlipY(PixelBuffer& buf);
// Keeps the left half; the right half becomes its mirror image.
void MirrorX(PixelBuffer& buf);
// Keeps the right half; the left half becomes its mirror image.
void MirrorXReversed(PixelBuffer& buf);
// Keeps the top half; the bottom half becomes its mirror image.
void MirrorY(PixelBuffer& buf);
// Keeps the bottom half; the top half becomes its mirror image.
void MirrorYReversed(PixelBuffer& buf);

// The six commands in menu order, with their captions, for the menu builder.
struct FlipCommand {
    std::string_view caption;
    void (*run)(PixelBuffer& buf);
};
std::span<const FlipCommand> FlipCommands();

} // namespace zelvo
