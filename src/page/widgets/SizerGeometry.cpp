/*
 * Computes, in twips, where the four edge handles of an object go and how one handle's move
 * changes the object. ResizeBySizer takes the fixed opposite edge from the handle facing the
 * active one, so the handles passed in must match the object's present place.
 */
#include "SizerGeometry.h"

namespace zelvo {

// For an object at 1000, 1000 sized 2000 by 1000, the top handle goes to left 1932.5, top 865, and
// the right one to left 3000, top 1432.5.
SizerRects PlaceSizers(const ObjectRect& o, float sizerWidth, float sizerHeight) {
    const float w = sizerWidth;
    const float h = sizerHeight;
    SizerRects s;
    s[0] = {o.left + o.width / 2.0f - w / 2.0f, o.top - h, w, h};
    s[2] = {o.left + o.width / 2.0f - w / 2.0f, o.top + o.height, w, h};
    s[1] = {o.left + o.width, o.top + o.height / 2.0f - h / 2.0f, w, h};
    s[3] = {o.left - w, o.top + o.height / 2.0f - h / 2.0f, w, h};
    return s;
}

std::optional<SizerStep> ResizeBySizer(const SizerRects& s, std::int16_t activeSizer, float sizerX,
                                       float sizerY, const ObjectRect& object) {
    SizerStep step{object, {}};
    switch (static_cast<SizerEdge>(activeSizer)) {
    case SizerEdge::Top:
        // In that example the bottom handle's top is 2000, so sizerY may reach 1865; the object's
        // top is then 2000 and its height 0.
        if (!(sizerY <= s[2].top - s[2].height)) {
            return std::nullopt;
        }
        step.sizer = s[0];
        step.sizer.top = sizerY;
        step.object.top = sizerY + s[0].height;
        step.object.height = s[2].top - step.object.top;
        break;
    case SizerEdge::Right:
        // The facing handle's inner edge is the object's left edge, so a pointer exactly on it
        // gives width 0.
        if (!(sizerX >= s[3].left + s[3].width)) {
            return std::nullopt;
        }
        step.sizer = s[1];
        step.sizer.left = sizerX;
        step.object.left = s[3].left + s[3].width;
        step.object.width = sizerX - step.object.left;
        break;
    case SizerEdge::Bottom:
        if (!(sizerY >= s[0].top + s[0].height)) {
            return std::nullopt;
        }
        step.sizer = s[2];
        step.sizer.top = sizerY;
        step.object.top = s[0].top + s[0].height;
        step.object.height = sizerY - step.object.top;
        break;
    case SizerEdge::Left:
        if (!(sizerX <= s[1].left - s[1].width)) {
            return std::nullopt;
        }
        step.sizer = s[3];
        step.sizer.left = sizerX;
        step.object.left = sizerX + s[3].width;
        step.object.width = s[1].left - step.object.left;
        break;
    default:
        return std::nullopt;
    }
    return step;
}

} // namespace zelvo
