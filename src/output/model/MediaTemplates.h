#pragma once
// The page sizes of the cases and discs covers are printed for, with the guides each needs: the
// folds of a spine, the rims of a printable disc. A template only sets the page's size; its guides
// are found again from that size (PageTemplate), so a project file keeps no more than it did.
//
// Sizes are millimetres; the page takes them in twips, 1 mm = 1440 / 25.4 twips, rounded to a
// whole twip, halves to even (MillimetresToTwips in platform/model/Units). Guides are drawn like
// the disc outline, on the screen only (PageView): never exported, printed or checked as content.
//
// The templates: "cd-front" 120 x 120 mm; "cd-inlay" 151 x 118 mm with a 6.5 mm spine at either
// end; "disc" and "disc-small-hub", 118 x 118 mm pages for a 118 mm disc with a 41 mm or 22 mm
// hole; "dvd-wrap" 273 x 183 mm and "dvd-slim" 260 x 183 mm with a 14 mm or 7 mm spine centred.

#include "platform/model/Units.h"

#include <QRectF>
#include <QString>
#include <span>
#include <vector>

namespace zelvo {

// One guide on the page, in millimetres from the page's top-left corner.
struct MediaGuide {
    enum class Kind { Vertical, Horizontal, Circle };
    Kind kind = Kind::Vertical;
    double at = 0.0;       // Vertical: x; Horizontal: y
    double diameter = 0.0; // Circle: centred on the page
};

struct MediaTemplate {
    const char* key;     // stable name for the command line and settings ("cd-front")
    const char* caption; // as the menu shows it ("CD jewel case front (120 x 120 mm)")
    double widthMm;
    double heightMm;
    std::vector<MediaGuide> guides;
    // A printable disc: its outer rim and the hole, in millimetres (0 when not a disc).
    double discOuterMm = 0.0;
    double discHoleMm = 0.0;

    bool isDiscLabel() const { return discOuterMm > 0.0; }
};

// Every template, in the order the menu lists them.
std::span<const MediaTemplate> MediaTemplates();

// The template by its key; null for none.
const MediaTemplate* FindMediaTemplate(const QString& key);

// The template whose size, in whole twips, is the page's (each side rounded to a whole twip);
// null for a custom size. Of two templates of one size the first listed is taken.
const MediaTemplate* PageTemplate(float pageWidthTwips, float pageHeightTwips);
// Every template of the page's size, in list order: the two disc labels share theirs, so a page
// of that size shows the guides of both and the "&Page" list marks both.
std::vector<const MediaTemplate*> PageTemplates(float pageWidthTwips, float pageHeightTwips);

} // namespace zelvo
