#pragma once
// The document objects of a workspace page: the page itself, text objects and picture objects.
// Plain values; the workspace (WorkspaceDocument) owns them and keeps their invariants.
// Positions and sizes are twips relative to the page's top-left corner; colours are COLORREFs.

#include "platform/kernels/ColorRef.h"
#include "platform/model/LabelStock.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace zelvo {

enum class ObjectKind { Text, Picture };

// An object is identified by its kind and its element number (1, 2, ...; 0 is the template).
struct ObjectRef {
    ObjectKind kind = ObjectKind::Text;
    int index = 0;

    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

struct PageProperties {
    float width = 6420.0f;
    float height = 6420.0f;
    ColorRef backColor = kWhite;
    QImage picture; // drawn at the top-left corner at its own size; the page keeps its size
    QString tag;    // full path of the background picture's file; empty when none
    std::int16_t borderStyle = 1; // 0 none, 1 single
    // The label product the cover is printed on; null for plain paper. Kept in the project's
    // further archive entry, not in the description.
    LabelStock stock;

    friend bool operator==(const PageProperties&, const PageProperties&) = default;
};

// True when two pictures show the same: same size, format and pixels, and the same scale. Cheap
// when they share their pixels; otherwise one pass over both.
inline bool SamePicture(const QImage& a, const QImage& b) {
    return a == b && a.devicePixelRatio() == b.devicePixelRatio() &&
           a.dotsPerMeterX() == b.dotsPerMeterX() && a.dotsPerMeterY() == b.dotsPerMeterY();
}

// Font sizes of text objects, in points. A project may hold any size above 0 up to the largest;
// "Less size" stops at the smallest, so that pressing it never reaches a size no font has.
inline constexpr float kMinFontSize = 1.0f;
inline constexpr float kMaxFontSize = 2048.0f;

// True for a font size a text object can take and a project can hold.
inline bool IsFontSize(float points) {
    return points > 0.0f && points <= kMaxFontSize;
}

// The size after "More size" (+1) or "Less size" (-1): one point further, but never past the
// smallest or the largest size; a size already beyond that limit stays as it is.
inline float SteppedFontSize(float points, float step) {
    const float next = points + step;
    if (step > 0.0f) {
        return next <= kMaxFontSize ? next : std::max(points, kMaxFontSize);
    }
    return next >= kMinFontSize ? next : std::min(points, kMinFontSize);
}

// A text object. The defaults are those of the hidden template element 0.
struct TextObject {
    int index = 0;
    bool visible = false;
    QString caption = QStringLiteral("Label1"); // may hold line breaks
    float left = 0.0f;
    float top = 0.0f;
    float width = 1080.0f;
    float height = 435.0f;
    std::int16_t backStyle = 1; // 0 transparent, 1 opaque
    QString fontName = QStringLiteral("Tahoma");
    float fontSize = 8.25f; // points
    bool autoSize = false;  // the object takes the size of its text
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    bool fontStrikethru = false;
    std::int16_t alignment = 0;   // 0 left, 1 right, 2 centre
    std::int16_t borderStyle = 0; // 0 none, 1 single
    ColorRef backColor = 0x00E0E0E0;
    ColorRef foreColor = kSysWindowText;
    QString tag; // free text kept with the project

    friend bool operator==(const TextObject&, const TextObject&) = default;
};

// A picture object. The defaults are those of the hidden template element 0.
struct PictureObject {
    int index = 0;
    bool visible = false;
    QImage picture;
    float left = 0.0f;
    float top = 0.0f;
    float width = 900.0f;
    float height = 900.0f;
    std::int16_t borderStyle = 1; // 0 none, 1 single
    bool stretch = false; // off: the object takes its picture's size whenever a picture arrives
    QString tag;          // full path of the object's picture file; empty when it has none

    friend bool operator==(const PictureObject&, const PictureObject&) = default;
};

} // namespace zelvo
