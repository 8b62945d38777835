#pragma once
// Where the four edge handles of the selected object sit, and what one size tick does with them.
// Pure functions over twips; the workspace window's mouse handlers only record the pointer, and
// its TimSizer tick applies ResizeBySizer.
//
// Handles: Sizer(0) top, Sizer(1) right, Sizer(2) bottom, Sizer(3) left, each centred on its edge
// and lying outside the object. A tick moves one edge only, and only while that edge would not
// cross the opposite one, so the smallest size reachable is 0. There are no corner handles, no
// proportional sizing and no snapping.

#include "workspace/model/WorkspaceDocument.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zelvo {

// The handles' size, in twips.
constexpr float kSizerSize = 135.0f;
// The handles' numbers, as ActiveSizer holds them.
enum class SizerEdge : std::int16_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

using SizerRects = std::array<ObjectRect, 4>;

// The handles placed around an object ("select as a click does").
SizerRects PlaceSizers(const ObjectRect& object, float sizerWidth = kSizerSize,
                       float sizerHeight = kSizerSize);

struct SizerStep {
    ObjectRect object; // the object's new position and size
    ObjectRect sizer;  // the active handle's new place
};

// One size tick: handle `activeSizer` follows the recorded pointer (sizerX, sizerY: the pointer on
// the page minus 65 twips each way) and the object's edge follows the handle. Nothing when the
// edge would cross the opposite one or activeSizer is not 0..3.
std::optional<SizerStep> ResizeBySizer(const SizerRects& sizers, std::int16_t activeSizer,
                                       float sizerX, float sizerY, const ObjectRect& object);

} // namespace zelvo
