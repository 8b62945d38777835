/*
 * Shows Qt dialogs modally and turns what the user did into plain results: a FileDialogResult, a
 * colour number, a path, an answer or an empty optional. The open and save dialogs share
 * settings_, which callers fill through fileSettings() beforehand, and both start where
 * StartFolder says. An accepted open dialog passes its folder to RememberFolder; an accepted save
 * dialog does not, since nothing has been written at that point, and only notes the chosen filter.
 * AskCoverPrint builds its extra tab with FillCoverPrintTab and reads the controls back after the
 * dialog closes.
 */
#include "QtDialogService.h"

#include "platform/kernels/ColorRef.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/FileDialogResults.h"
#include "platform/widgets/LabelTextDialog.h"
#include "platform/widgets/StockSheetView.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvo {

namespace {

// Both loops in ShowColorDialog run to this count, so customColors_ must hold at least this many
// entries; the constructor's list has exactly sixteen.
constexpr int kCustomColorCount = 16;

QColor ToQColor(ColorRef color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

// Only red, green and blue are carried over; the alpha of a QColor is dropped.
ColorRef ToColorRef(const QColor& color) {
    return MakeColorRef(color.red(), color.green(), color.blue());
}

// Filters, title and the remembered filter shared by the open and save dialogs.
void ApplySettings(QFileDialog& dialog, const FileDialogSettings& settings) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowTitle(settings.title);
    const QStringList filters = QtNameFilters(settings.filters);
    // Without filters there is nothing to select, so filterIndex is ignored.
    if (filters.isEmpty()) {
        return;
    }
    dialog.setNameFilters(filters);
    // filterIndex counts from 1: with three filters, 2 selects filters.at(1), while 0 or 4 is out
    // of range and leaves the selection to Qt.
    if (settings.filterIndex >= 1 && settings.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters.at(settings.filterIndex - 1));
    }
}

// Compares paths as text, without resolving links. The root must already be absolute and clean;
// path may be relative and is then taken from the current directory. The added slash keeps
// "/data/ab" from counting as inside "/data/a". "/" needs its own test, because adding a slash to
// it would give "//", which no clean path starts with.
bool IsInside(const QString& path, const QString& root) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return root == QLatin1String("/") || clean == root || clean.startsWith(root + QLatin1Char('/'));
}

} // namespace

// The settings are read once here; afterwards RememberFolder updates lastFolder_ and the stored
// value together.
QtDialogService::QtDialogService()
    : customColors_{0xB89B8B, 0xFED5BC, 0xB7AC73, 0xC6F9C8, 0xFDC2BD, 0xFFF9C8, 0xD2D56C, 0xECA4EC,
                    0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0},
      // The folder of the last run's files, so the dialogs pick up where the user left off.
      lastFolder_(Settings().lastFolder()) {}

bool QtDialogService::IsSystemFolder(const QString& folder) {
    const auto below = [](const QString& path) {
        for (const char* root : {"/proc", "/sys", "/dev"}) {
            const QLatin1String name(root);
            // The slash keeps a folder such as "/development" from matching "/dev".
            if (path == name || path.startsWith(name + QLatin1Char('/'))) {
                return true;
            }
        }
        return false;
    };
    // Cleaning collapses dot segments first, so "/home/../proc" is compared as "/proc".
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Resolves links, so a link in the home folder that points to /proc is caught too. The result
    // is empty for a path that does not exist, which leaves only the test by name. That test is
    // needed in any case: "/proc/self/cwd" resolves to an ordinary folder but is still refused.
    const QString real = QFileInfo(absolute).canonicalFilePath();
    return below(absolute) || (!real.isEmpty() && below(real));
}

// The candidates are tested afresh on each call, so a remembered folder that has since been
// deleted is passed over without being forgotten, and is used again if it comes back.
QString QtDialogService::StartFolder() const {
    for (const QString& folder : {settings_.initialFolder, lastFolder_}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !IsSystemFolder(folder)) {
            return folder;
        }
    }
    return QDir::homePath();
}

// An empty or system folder leaves the earlier one in place. Whether the folder exists is not
// checked here; StartFolder does that when the folder is needed.
void QtDialogService::RememberFolder(const QString& folder) {
    if (!folder.isEmpty() && !IsSystemFolder(folder)) {
        lastFolder_ = folder;
        Settings().setLastFolder(folder);
    }
}

FileDialogResult QtDialogService::ShowOpenDialog(QWidget* owner, int placement) {
    QFileDialog dialog(owner);
    ApplySettings(dialog, settings_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(StartFolder());
    // Has to come before exec(), which does not return until the dialog is closed.
    PlaceOnShow(&dialog, owner, placement);
    if (dialog.exec() != QDialog::Accepted) {
        return OpenDialogResult({});
    }
    FileDialogResult result = OpenDialogResult(dialog.selectedFiles());
    // Tested even after acceptance, so that a result without usable files cannot replace the
    // remembered folder.
    if (!result.cancelled) {
        RememberFolder(result.folder);
    }
    return result;
}

FileDialogResult QtDialogService::ShowSaveDialog(QWidget* owner, const QString& initialName,
                                                 int placement) {
    QFileDialog dialog(owner);
    ApplySettings(dialog, settings_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The option is a negative one: true turns Qt's own question off. ChooseSaveTarget relies on
    // that, because it adds the extension after the dialog closes and must ask about the final
    // name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !AsksBeforeOverwrite(settings_.flags));
    dialog.setDirectory(StartFolder());
    if (!initialName.isEmpty()) {
        dialog.selectFile(initialName);
    }
    PlaceOnShow(&dialog, owner, placement);
    if (dialog.exec() != QDialog::Accepted) {
        return SaveDialogResult({}, 0);
    }
    const int filterIndex = ChosenFilterIndex(settings_.filters, dialog.selectedNameFilter());
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    FileDialogResult result = SaveDialogResult(dialog.selectedFiles().value(0), filterIndex);
    if (!result.cancelled) {
        // Only an index that names a filter is stored, counted from 1 as ApplySettings expects. A
        // cancelled dialog does not get this far, so trying out filters and backing out changes
        // nothing.
        if (filterIndex > 0) {
            settings_.filterIndex = filterIndex;
        }
    }
    return result;
}

std::int32_t QtDialogService::ShowColorDialog(QWidget* owner, int placement, std::int32_t initial) {
    // Qt keeps custom colours for the whole process; ours are this service's, so they are put
    // in before and read back after, whatever happened to Qt's copy in between.
    for (int i = 0; i < kCustomColorCount; ++i) {
        QColorDialog::setCustomColor(i, ToQColor(customColors_.at(i)));
    }
    QColorDialog dialog(owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(ToQColor(initial));
    PlaceOnShow(&dialog, owner, placement);
    // Kept in a variable because the custom colours are read back before the answer is looked at:
    // slots changed in a dialog that is then cancelled are kept as well.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < kCustomColorCount; ++i) {
        customColors_[i] = ToColorRef(QColorDialog::customColor(i));
    }
    // -1 means that no colour was chosen; it cannot be confused with white, which is 0xFFFFFF.
    if (!accepted || !dialog.selectedColor().isValid()) {
        return -1;
    }
    return ToColorRef(dialog.selectedColor());
}

// Holds the user to the root in three steps: the start folder is moved inside it, navigation that
// leaves it is sent back, and the answer is checked once more. An empty result means cancelled or
// outside the root.
QString QtDialogService::BrowseForFolder(const QString& title, const QString& startFolder,
                                         QWidget* owner, bool statusLine, bool newStyle,
                                         bool includeFiles, const QString& root) {
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Listing files does not make them an answer; the Directory mode above still asks for a
    // folder.
    dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
    // The old-style chooser had no button to make folders.
    dialog.setOption(QFileDialog::ReadOnly, !newStyle);

    // An empty root, or one that is not an existing folder, gives an empty rootFolder, and then
    // navigation is not limited. The isDir() test has to come first, since QDir of an empty string
    // means the current directory. The path is cleaned because IsInside expects its root that way.
    const QString rootFolder =
        QFileInfo(root).isDir() ? QDir::cleanPath(QDir(root).absolutePath()) : QString();
    QString start = startFolder.isEmpty() ? QDir::homePath() : startFolder;
    // This also covers the home folder used for an empty startFolder: with the root "/srv" the
    // dialog opens in "/srv".
    if (!rootFolder.isEmpty() && !IsInside(start, rootFolder)) {
        start = rootFolder;
    }
    dialog.setDirectory(start);

    if (!rootFolder.isEmpty()) {
        dialog.setSidebarUrls({QUrl::fromLocalFile(rootFolder)});
        // Qt has no root for its file dialog: whenever the user leaves the root, go back.
        // Deferred, because the dialog is still busy entering the folder when it reports it.
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                         [&dialog, rootFolder](const QString& folder) {
                             // The root itself counts as inside, so going back to it cannot set
                             // off another return.
                             if (!IsInside(folder, rootFolder)) {
                                 // The dialog is the timer's context object, so the call is
                                 // dropped if the dialog is destroyed first.
                                 QTimer::singleShot(0, &dialog, [&dialog, rootFolder] {
                                     dialog.setDirectory(rootFolder);
                                 });
                             }
                         });
    }

    if (statusLine) {
        // Filled with the start folder at once, since the signals below report only later changes.
        auto* label = new QLabel(QStringLiteral("Auswahl: ") + start, &dialog);
        label->setObjectName(QStringLiteral("statusLine"));
        auto show = [label](const QString& path) {
            label->setText(QStringLiteral("Auswahl: ") + path);
        };
        // Highlighting an entry and entering a folder both write to the label, so it shows
        // whichever came last; with includeFiles that can be a file.
        QObject::connect(&dialog, &QFileDialog::currentChanged, label, show);
        QObject::connect(&dialog, &QFileDialog::directoryEntered, label, show);
        // Qt's widget-based dialog has a layout that can be extended, one more reason to avoid the
        // native one. Rows count from 0, so rowCount() is the first free row, and the label spans
        // all columns.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
        } else if (dialog.layout() != nullptr) {
            dialog.layout()->addWidget(label);
        }
    }

    PlaceOnShow(&dialog, owner, kCentreOnOwner);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().value(0);
    // A path typed into the name field can be accepted without its folder ever being entered, so
    // the navigation handler alone is not enough.
    if (!rootFolder.isEmpty() && !IsInside(chosen, rootFolder)) {
        return {};
    }
    return chosen;
}

// fromUserInput also accepts an address typed without a scheme. True means that the desktop took
// the request, not that the page loaded.
bool QtDialogService::OpenWebPage(const QString& address) {
    return !address.isEmpty() && QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void QtDialogService::ShowMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning,
                    QCoreApplication::applicationName().isEmpty()
                        ? QStringLiteral("Zelvo")
                        : QCoreApplication::applicationName() + QLatin1Char(' ') +
                              QCoreApplication::applicationVersion(),
                    EscapeControls(text, Layout::Kept), QMessageBox::Ok, owner);
    // Messages quote file names and captions, which are never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QuestionAnswer QtDialogService::AskQuestion(QWidget* owner, const QString& text, bool withCancel,
                                            const QuestionLook& look) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) {
        buttons |= QMessageBox::Cancel;
    }
    const QString productTitle = QCoreApplication::applicationName().isEmpty()
                                     ? QStringLiteral("Zelvo")
                                     : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                           QCoreApplication::applicationVersion();
    QMessageBox box(QMessageBox::Question, look.title.isEmpty() ? productTitle : look.title,
                    EscapeControls(text, Layout::Kept), buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Escape, or closing the window, gives the most cautious answer on offer, so it cannot count
    // as Yes.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (look.noByDefault) {
        box.setDefaultButton(QMessageBox::No);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return QuestionAnswer::Yes;
    case QMessageBox::No:
        return QuestionAnswer::No;
    default:
        // A caller that did not ask for a Cancel button does not get Cancel as an answer.
        return withCancel ? QuestionAnswer::Cancel : QuestionAnswer::No;
    }
}

// nullopt means cancelled; an accepted empty text comes back as an empty string, so callers must
// not treat the two alike.
std::optional<QString> QtDialogService::EditLabelText(QWidget* owner, const QString& currentText) {
    LabelTextDialog dialog(owner);
    dialog.setText(currentText);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.sLabelText();
}

QStringList QtDialogService::printerNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString standard = QPrinterInfo::defaultPrinterName();
    // The default is moved only if it was in the list: A, B, C with default B becomes B, A, C. A
    // default that is not listed is not added.
    if (names.removeAll(standard) > 0) {
        names.prepend(standard);
    }
    return names;
}

namespace {

// The "Cover" tab of the print dialog: the paper, the crop marks and, on a label stock, the
// sheet whose labels a click chooses and the labels' outlines.
struct CoverPrintTab {
    // The tab owns these widgets as their parent, so the pointers are valid only while it lives.
    QComboBox* paper = nullptr;
    QCheckBox* cropMarks = nullptr;
    // This and sheet stay null without a label stock; AskCoverPrint tests sheet for both.
    QCheckBox* outlines = nullptr;
    StockSheetView* sheet = nullptr;
};

CoverPrintTab FillCoverPrintTab(QWidget& tab, const CoverPrintChoice& initial) {
    CoverPrintTab controls;
    auto* layout = new QVBoxLayout(&tab);
    controls.cropMarks = new QCheckBox(QStringLiteral("Crop marks"), &tab);
    controls.cropMarks->setChecked(initial.cropMarks);
    // The cover's paper is chosen here: with a CUPS printer Qt's own page setup starts at the
    // printer's default paper whatever the printer is given, which would lose the choice.
    controls.paper = new QComboBox(&tab);
    const LabelStock& stock = initial.stock;
    if (!stock.isNull()) {
        // The stock's own paper (the caller gives it), and its labels in place of crop marks.
        controls.paper->addItem(initial.paper.name(), QVariant::fromValue(initial.paper));
        // Disabled, but its single entry stays current, so AskCoverPrint reads the paper in the
        // same way in either case.
        controls.paper->setEnabled(false);
        // Keeps its initial tick, which is passed through unchanged into the result.
        controls.cropMarks->setEnabled(false);
    } else {
        controls.paper->addItem(QStringLiteral("A4"),
                                QVariant::fromValue(QPageSize(QPageSize::A4)));
        controls.paper->addItem(QStringLiteral("Letter"),
                                QVariant::fromValue(QPageSize(QPageSize::Letter)));
        if (initial.paper.id() == QPageSize::A4) {
            controls.paper->setCurrentIndex(0);
        } else if (initial.paper.id() == QPageSize::Letter) {
            controls.paper->setCurrentIndex(1);
        } else {
            // Any other starting paper becomes a third entry, at index 2, so that opening the
            // dialog does not silently change it.
            controls.paper->addItem(initial.paper.name(), QVariant::fromValue(initial.paper));
            controls.paper->setCurrentIndex(2);
        }
    }
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(new QLabel(QStringLiteral("Paper:"), &tab));
    paperRow->addWidget(controls.paper, 1);
    layout->addLayout(paperRow);
    layout->addWidget(controls.cropMarks);
    if (stock.isNull()) {
        layout->addStretch();
        return controls;
    }
    controls.outlines = new QCheckBox(QStringLiteral("Outlines"), &tab);
    controls.outlines->setChecked(initial.outlines);
    layout->addWidget(controls.outlines);
    layout->addWidget(new QLabel(stock.name(), &tab));
    controls.sheet = new StockSheetView(&tab);
    controls.sheet->setClickable(true);
    controls.sheet->setStock(stock);
    // An empty list means that no labels were chosen beforehand, not that none should be filled.
    controls.sheet->setPositions(initial.positions.empty() ? Settings().stockStartPositions(stock)
                                                           : initial.positions);
    layout->addWidget(controls.sheet, 1);
    return controls;
}

} // namespace

// Changes neither initial nor printSettings_; a caller that wants the choice kept must store it.
std::optional<CoverPrintChoice> QtDialogService::AskCoverPrint(QWidget* owner,
                                                               const CoverPrintChoice& initial) {
    QPrinter printer(QPrinter::HighResolution);
    if (!initial.printer.isEmpty()) {
        printer.setPrinterName(initial.printer);
    }
    printer.setPageSize(initial.paper);
    printer.setCopyCount(initial.copies);
    QPrintDialog dialog(&printer, owner);
    // The cover itself places its copies on the sheet; collation means nothing there.
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // Must be declared after the dialog. The dialog can become the tab's parent, and locals are
    // destroyed in reverse order, so the tab goes first and detaches itself; the other way round,
    // the dialog would delete an object on the stack.
    QWidget tab;
    tab.setWindowTitle(QStringLiteral("Cover"));
    const CoverPrintTab controls = FillCoverPrintTab(tab, initial);
    dialog.setOptionTabs({&tab});
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    CoverPrintChoice choice;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    // At most one of printer and pdfFile is filled, which tells the caller where the output goes.
    choice.printer = toFile ? QString() : printer.printerName();
    choice.pdfFile = toFile ? printer.outputFileName() : QString();
    choice.paper = controls.paper->currentData().value<QPageSize>();
    choice.copies = std::max(1, printer.copyCount());
    choice.cropMarks = controls.cropMarks->isChecked();
    choice.stock = initial.stock;
    // Without a stock, positions and outlines keep the defaults of a new CoverPrintChoice, not the
    // values in initial.
    if (controls.sheet != nullptr) {
        choice.positions = controls.sheet->positions();
        choice.outlines = controls.outlines->isChecked();
    }
    return choice;
}

} // namespace zelvo
