#pragma once
// The cover checked before it goes to paper: what will not print as it looks on screen. Each
// finding names its object in plain words, so a list of them can be read without the page.
//
// The rules, for visible objects only (hidden ones never print):
//  - OffPage: the object lies wholly off the page; nothing of it prints, and no other rule is
//    applied to it.
//  - DiscHole / DiscRim, on a disc label's page (its size is a disc template's): the object's
//    rectangle overlaps the hole, or lies partly inside and partly outside the disc's outer rim.
//    The disc is centred on the page.
//  - NearEdge: a text object reaches within 3 mm of the page's edge (a trim may cut it), or
//    crosses the edge.
//  - LowResolution: a picture prints below 150 dpi. A picture's resolution is its pixels over
//    the inches it takes on the page (stretched: the object's size; else its pixels at the page's
//    twips per pixel), the smaller of the two axes, rounded to a whole dpi.
//  - MissingPicture: the page's background or a picture object names a picture file (its tag)
//    but shows no picture: the file is missing (the project did not hold it) or cannot be read.
//    Checked for the background first, before the objects.
//  - HiddenText: a text object lies wholly under an opaque picture in front of it: every pixel
//    of its rectangle is covered by the picture as it is drawn (stretched over the object, or at
//    its own size clipped to the object). A picture is opaque when it has no alpha channel or
//    every one of its pixels is opaque.
//  - On a label stock (the page names one), its real shape replaces the disc template's guides
//    and the page's edge: the label's extent centred on the page, as it prints. OffPage: the
//    object lies wholly off the label's shape ("lies wholly off the label"); DiscHole: the
//    object's rectangle overlaps a disc's hole as cut; NearEdge: a text object reaches within
//    3 mm of the label's edge (the outer rim, a card's edges, the hole's edge) or crosses it
//    (over the hole it is told as DiscHole alone, and only the outer edges count beside).
//    LowResolution as above: the cover prints at its true size.
// Findings come in the objects' stacking order (back to front), each object's in the order of
// the kinds.

#include "workspace/model/PageObjects.h"

#include <QString>
#include <optional>
#include <vector>

namespace zelvo {

class WorkspaceDocument;

// How close to the page's edge text may come, and the least resolution a picture may print at.
inline constexpr double kTextTrimMarginMm = 3.0;
inline constexpr int kLeastPictureDpi = 150;

struct CoverFinding {
    enum class Kind {
        DiscHole,
        DiscRim,
        NearEdge,
        LowResolution,
        OffPage,
        MissingPicture,
        HiddenText
    };
    std::optional<ObjectRef> object; // the object the finding is about; none for the page
    Kind kind = Kind::OffPage;
    QString message; // "Picture 2 will print at 25 dpi (below 150 dpi)."

    friend bool operator==(const CoverFinding&, const CoverFinding&) = default;
};

std::vector<CoverFinding> CheckCover(const WorkspaceDocument& document);

// The MissingPicture findings alone, in the same order: what a page opened from a project lacks
// ("Picture 2: its picture file "1.tmp" is missing.").
std::vector<CoverFinding> MissingPictureFindings(const WorkspaceDocument& document);

// The object as findings name it: Text "Label 1" (the first line of its caption, shortened when
// long; Text 3 when it has none) or Picture 2.
QString CoverObjectName(const WorkspaceDocument& document, ObjectRef ref);

// The resolution a picture object prints at, rounded to a whole dpi; none without a picture or
// with an empty size.
std::optional<int> PrintedPictureDpi(const PictureObject& picture, float twipsPerPixel);

} // namespace zelvo
