#pragma once
// The pure parts of the file dialogs: turning the paths a dialog returned into the result record
// callers read, and turning our filter records into the name filters Qt's dialog understands.
//
// Open and save results differ on purpose: an open result's folder has NO trailing separator
// ("/home/a"), a save result's folder HAS one ("/home/a/"). Callers were written against that
// difference, so open joins folder + "/" + name and save joins folder + name.
//
// Qt reads the patterns of a name filter only from its last parentheses, separated by spaces,
// and matches them case-sensitively on Linux. Our descriptions already carry their own
// parentheses and ';' lists ("Cover Project (*.zlv)"), so each Qt filter repeats the patterns in
// an extra pair of parentheses that the dialog hides (QFileDialog::HideNameFilterDetails).

#include "platform/widgets/DialogService.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zelvo {

// Result of an open dialog from the absolute paths it returned, in the dialog's order.
// No paths means cancelled.
FileDialogResult OpenDialogResult(const QStringList& chosenPaths);

// Result of a save dialog from the one path it returned and the 1-based filter chosen.
// An empty path means cancelled (filter index 0).
FileDialogResult SaveDialogResult(const QString& chosenPath, int filterIndex);

// "*.bmp" -> "*.[bB][mM][pP]": letters outside existing [] sets match either case.
QString CaseInsensitivePattern(const QString& pattern);

// Description exactly as given, then " (" + the patterns, case-insensitive and space-separated
// + ")". A filter without patterns matches everything ("*").
QString QtNameFilter(const FileFilter& filter);
QStringList QtNameFilters(const QVector<FileFilter>& filters);

// The 1-based index of the filter a dialog reports as selected, or 0 when it is none of ours.
// With HideNameFilterDetails Qt reports the shown description, otherwise the whole Qt filter;
// both are recognised.
int ChosenFilterIndex(const QVector<FileFilter>& filters, const QString& selectedNameFilter);

// True when the save dialog itself must ask before overwriting: flags 0 stand for
// dialog_flags::SaveDefaultFlags, which carry OverwritePrompt.
bool AsksBeforeOverwrite(std::uint32_t flags);

} // namespace zelvo
