#pragma once
// "Print project" of the Object Editor: after the user confirms, its two pages go on one landscape
// sheet (EditorSheet.h) to the system's default printer, the first DialogService::printerNames()
// lists. A system without a printer is told so
// and may save the sheet as a PDF document instead, drawn by the same drawing. A sheet that
// cannot be printed or written says so; nothing is reported as done that was not.

#include "text/model/EditorPage.h"

#include <QString>

class QWidget;

namespace zelvo {

class DialogService;

// The whole command: the question, then the printer or the PDF offer.
void PrintEditorProject(const EditorPages& pages, DialogService& dialogs, QWidget* owner);

// The sheet as a one-page landscape PDF document at `path`, pages converted at tx, ty twips per
// pixel. False with the reason when the file cannot be written; the file is then left as it was.
bool WriteEditorSheetPdf(const EditorPages& pages, const QString& path, float tx, float ty,
                         QString* reason);

} // namespace zelvo
