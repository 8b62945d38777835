#pragma once
// One record of a workspace description (WorkspaceDescription.h) applied to the workspace: the
// record's text fields read into page and object properties, which the document then takes
// through its typed setters. Position 0 of a record is its kind.
//
//  - Each field is read in the stored order and set only when its text converts to a value the
//    property can take; for an object the first field that does not read ends the record (the
//    fields before it stay set), for the page each field stands on its own.
//  - Positions may leave the page, but by no more than 10^7 twips; sizes run from 0 to the
//    document's sizeLimit(); small integers keep to their ranges (back style, border style 0..1,
//    alignment 0..2); a blank font name keeps the one the object has.
//  - Pictures are named by bare file names inside the workspace's folder; a name with a path
//    separator or a parent-folder step is not applied.

#include <QStringList>
#include <optional>

namespace zelvo {

class WorkspaceDocument;

// Apply one stored record; true when every property was applied. Records beyond
// WorkspaceDocument::kMaxElement objects of a kind load nothing.
//  - GLOBAL: caption, page size, colour, background picture (its file read from the workspace's
//    folder; "NOBG" keeps the page's), border style.
//  - LBL: a text object in the lowest free element, put in front when every field read.
//  - IMG: a picture object in the lowest free element, its picture read from its file; put in
//    front and selected as a click does when every field and the file read.
bool SetGlobal(WorkspaceDocument& workspace, const QStringList& strObj);
bool SetLabel(WorkspaceDocument& workspace, const QStringList& strObj);
bool SetImg(WorkspaceDocument& workspace, const QStringList& strObj);

// The first slot of a stored record that applying it would refuse, as SetGlobal, SetLabel and
// SetImg read it; none when every field reads. Only the names of pictures are checked, not their
// files; an IMG record with an empty name (an object that has no file) reads. A blank font name,
// which reading passes over, counts as refused. An unknown kind is refused at slot 0.
std::optional<int> RefusedSlot(const WorkspaceDocument& workspace, const QStringList& record);

} // namespace zelvo
