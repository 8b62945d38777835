// The main window's commands: what each menu key, toolbar position, size-box key and font-box
// choice does to the active workspace, and the procedures other windows call.

#include "MainWindow.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/PreviewWindow.h"
#include "app/widgets/ToolBars.h"
#include "editor/model/BufferFiles.h"
#include "output/model/Snapshot.h"
#include "platform/kernels/Limits.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/FileAccess.h"
#include "platform/model/PictureLoader.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/BalloonTip.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "platform/widgets/ToolBar.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/PageObjects.h"
#include "workspace/widgets/RulerWidget.h"
#include "workspace/widgets/WorkspaceWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

namespace zelvo {

namespace {

// The blank template box PicTmp: 900 x 900 twips, white.
constexpr float kTemplateSide = 900.0f;
// Used for both the top and the left of a new label or picture, so new objects start at the same
// spot.
constexpr float kNewObjectPlace = 100.0f;

// Copies a file over another through a temporary file in the target's folder.
// Only a regular file is copied: a pipe would block the open, and a device may never end.
bool CopyOver(const QString& from, const QString& to) {
    QFile source(from);
    QString reason;
    if (!OpenRegularFile(source, &reason)) {
        return false;
    }
    // The copy is written beside the target, so an existing target stays whole until the new
    // content is complete, and the last step is a rename within one folder.
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile copy(part);
    bool copied = copy.open(QIODevice::WriteOnly);
    // Copies up to 1 MiB (1 << 20 bytes) at a time. An empty read before the end counts as a
    // failure, which also keeps the loop from running on without progress; so does a write that
    // takes fewer bytes than were read. An empty source gives an empty copy.
    while (copied && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        copied = !chunk.isEmpty() && copy.write(chunk) == chunk.size();
    }
    // Data still held in the buffer may fail to reach the disk, so that is found out before the
    // old target is removed.
    copied = copied && copy.flush();
    copy.close();
    if (!copied) {
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the target has to go first.
    QFile::remove(to);
    return QFile::rename(part, to);
}

// The extension must be four characters long and in lower case, dot included: "Cover.ZLV" matches
// ".zlv", while one of another length can never match a longer path.
bool EndsWithNoCase(const QString& path, const char* extension) {
    return path.right(4).toLower() == QLatin1String(extension);
}

} // namespace

// --- dispatch tables -----------------------------------------------------------------------------

void MainWindow::RunMenuKey(const QString& key) {
    if (key == QLatin1String("Addpicture")) {
        // Adding the object also selects it, and OpenPicToOBJ fills the selected picture object,
        // so the order matters. If the file dialog is cancelled, the new empty object stays on the
        // page.
        RunGeneralButton(general_bar::AddObject);
        OpenPicToOBJ();
    } else if (key == QLatin1String("Opencover")) {
        OpenCover();
    } else if (key == QLatin1String("Savecurrentside1") || key == QLatin1String("SavePicture")) {
        SaveCurrentSide(curWorkspace_);
    } else if (key == QLatin1String("Exit")) {
        close();
    } else if (key == QLatin1String("NewObj")) {
        RunGeneralButton(general_bar::AddObject);
    } else if (key == QLatin1String("EditObj") || key == QLatin1String("ObjectEditor")) {
        RunGeneralButton(general_bar::EditObject);
    } else if (key == QLatin1String("AddLabel")) {
        RunGeneralButton(general_bar::AddLabel);
    } else if (key == QLatin1String("Colorbackground") || key == QLatin1String("COLOR")) {
        SetColorBackground();
    } else if (key == QLatin1String("Picturebackground") || key == QLatin1String("PIC")) {
        SetPictureBackground();
    } else if (key == QLatin1String("Clearbackground")) {
        RunGeneralButton(general_bar::ClearBackground);
    } else if (key == QLatin1String("mnuPreview")) {
        RunEditorButton(editor_bar::Preview);
    } else if (key == QLatin1String("HelpTopic") || key == QLatin1String("Support")) {
        // The pages are the help; when nothing can show them the user is told where they are.
        const QString page =
            key == QLatin1String("HelpTopic") ? Identity().sHelpPage : Identity().sSupportPage;
        if (!dialogs_.OpenWebPage(page)) {
            dialogs_.ShowMessage(this, tr("No web browser or help viewer could be started to "
                                          "show the page \"%1\".")
                                           .arg(page));
        }
    } else if (key == QLatin1String("About")) {
        ShowAbout();
    }
    // The object keys ("Delete", "Text", "Picture", ...) are the workspace popup's commands.
}

// Serves the toolbar positions and also several menu keys, which RunMenuKey sends here so that
// both do the same. An unknown position does nothing.
void MainWindow::RunGeneralButton(int position) {
    switch (position) {
    case general_bar::Deselect:
        if (WorkspaceWindow* workspace = activeWorkspace()) {
            workspace->Deselect();
        }
        break;
    case general_bar::AddObject:
        cmdPicture_Click(false);
        break;
    case general_bar::EditObject:
        // The Object Editor opens here once it exists.
        break;
    case general_bar::AddLabel:
        AddLabelObject();
        break;
    case general_bar::Background:
        SetColorBackground();
        break;
    case general_bar::ClearBackground:
        ClearBackGround(curWorkspace_);
        break;
    default:
        break;
    }
}

void MainWindow::RunSizeButton(int position) {
    // Either apply button sets both sides, because ApplyPageSize reads both boxes.
    if (position == size_bar::ApplyWidth || position == size_bar::ApplyHeight) {
        ApplyPageSize();
    } else if (position == size_bar::Refresh) {
        // "Refresh" always sizes the start-up workspace.
        if (WorkspaceWindow* first = Workspaces(0)) {
            setPageSizeFromBoxes(first);
        }
    }
    refreshActiveImage();
}

void MainWindow::ApplyPageSize() {
    if (WorkspaceWindow* workspace = activeWorkspace()) {
        setPageSizeFromBoxes(workspace);
    }
}

// Gives the side to use from the box's text. A text that is no number keeps the current side
// without a word; a number out of range keeps it too, but with a message and the box set back. At
// 15 twips per pixel the least side is 15, so a typed 10 is refused.
float MainWindow::pageSideFromBox(QLineEdit* box, const QString& side, float current,
                                  float twipsPerPixel) {
    // A text that is not a number leaves that side as it is.
    const auto value = ParseSingle(box != nullptr ? box->text() : QString());
    if (!value) {
        return current;
    }
    // Every page is drawn and saved as a picture: at least one pixel, at most the largest
    // picture side.
    const float least = PixelsToTwips(1.0f, twipsPerPixel);
    const float most = PixelsToTwips(static_cast<float>(kMaxPictureSide), twipsPerPixel);
    // Both limits are themselves allowed. A value that is not a number in the floating-point sense
    // fails both comparisons and is refused as well.
    if (*value >= least && *value <= most) {
        return *value;
    }
    dialogs_.ShowMessage(this, QStringLiteral("The page %1 %2 cannot be used: a page side must be "
                                              "from %3 twips (1 pixel) to %4 twips (%5 pixels).")
                                   .arg(side, box->text(), FormatGeneral(least, 7),
                                        FormatGeneral(most, 7), QString::number(kMaxPictureSide)));
    box->setText(FormatRounded(current, 2)); // the box shows the side the page kept
    return current;
}

// Each side is judged by itself: a refused width keeps the old width while a good height still
// takes effect. The scrollbars and the page's place are worked out afterwards, as they follow the
// new size.
void MainWindow::setPageSizeFromBoxes(WorkspaceWindow* workspace) {
    WorkspaceDocument& document = workspace->document();
    const float tpp = document.twipsPerPixel();
    const float width =
        pageSideFromBox(txtWidthF_, QStringLiteral("width"), document.page().width, tpp);
    const float height =
        pageSideFromBox(txtHeightF_, QStringLiteral("height"), document.page().height, tpp);
    document.setPageSize(width, height);
    workspace->ArrangeScrollbars();
    workspace->PlacePage();
}

// Gives the index of the selected object if it is of the wanted kind and still in the document,
// otherwise 0. Callers take 0 as "nothing to work on", and after any other result they use
// activeWorkspace() without a null check, which holds because this method has just found it.
int MainWindow::selectedIndex(ObjectKind kind) const {
    const WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return 0;
    }
    const auto& selected = workspace->document().SelectedItem();
    if (!selected || selected->kind != kind) {
        return 0;
    }
    // The selection may name an object the document no longer holds, so it is looked up before its
    // index is given out.
    const bool loaded = kind == ObjectKind::Text
                            ? workspace->document().label(selected->index) != nullptr
                            : workspace->document().image(selected->index) != nullptr;
    return loaded ? selected->index : 0;
}

void MainWindow::RunTextButton(int position) {
    // The buttons work on the selected label only; with a picture selected, or nothing, the press
    // is ignored.
    const int index = selectedIndex(ObjectKind::Text);
    if (index == 0) {
        return;
    }
    WorkspaceDocument& document = activeWorkspace()->document();
    // Each button's change goes through editLabel, so the document makes the change itself rather
    // than having its label written to from outside.
    const auto edit = [&document, index](auto&& change) { document.editLabel(index, change); };
    using namespace text_bar;
    switch (position) {
    case BackStyle:
        // Switches between 0 and 1; any value other than 1 becomes 1.
        edit([](TextObject& t) { t.backStyle = t.backStyle == 1 ? 0 : 1; });
        break;
    case AutoSize:
        edit([](TextObject& t) { t.autoSize = !t.autoSize; });
        break;
    case MoreSize:
        edit([](TextObject& t) { t.fontSize = SteppedFontSize(t.fontSize, 1.0f); });
        break;
    case LessSize:
        edit([](TextObject& t) { t.fontSize = SteppedFontSize(t.fontSize, -1.0f); });
        break;
    case Bold:
        edit([](TextObject& t) { t.fontBold = !t.fontBold; });
        break;
    case Italic:
        edit([](TextObject& t) { t.fontItalic = !t.fontItalic; });
        break;
    case Underline:
        edit([](TextObject& t) { t.fontUnderline = !t.fontUnderline; });
        break;
    case Strikeout:
        edit([](TextObject& t) { t.fontStrikethru = !t.fontStrikethru; });
        break;
    case LeftAlign:
        // The alignment numbers do not follow the order of the buttons: left is 0, right is 1 and
        // centre is 2.
        edit([](TextObject& t) { t.alignment = 0; });
        break;
    case CenterAlign:
        edit([](TextObject& t) { t.alignment = 2; });
        break;
    case RightAlign:
        edit([](TextObject& t) { t.alignment = 1; });
        break;
    case Border:
        edit([](TextObject& t) { t.borderStyle = t.borderStyle == 0 ? 1 : 0; });
        break;
    case BackgroundColor:
    case FontColor: {
        const std::int32_t color = dialogs_.ShowColorDialog(this, kCentreOnScreen);
        // -1 means that no colour was chosen. It is tested while the value is still signed, before
        // the cast to ColorRef.
        if (color != -1) {
            const auto value = static_cast<ColorRef>(color);
            if (position == BackgroundColor) {
                edit([value](TextObject& t) { t.backColor = value; });
            } else {
                edit([value](TextObject& t) { t.foreColor = value; });
            }
        }
        break;
    }
    default:
        break;
    }
}

void MainWindow::RunFontBoxChoice(const QString& box, const QString& text) {
    const int index = selectedIndex(ObjectKind::Text);
    if (index == 0) {
        return;
    }
    WorkspaceDocument& document = activeWorkspace()->document();
    // Any box other than "cboFont" is taken as the size box. A size that does not parse, or that
    // IsFontSize turns down, leaves the label as it was, without a message.
    if (box == QLatin1String("cboFont")) {
        document.editLabel(index, [&text](TextObject& t) { t.fontName = text; });
    } else if (const auto size = ParseSingle(text); size && IsFontSize(*size)) {
        document.editLabel(index, [value = *size](TextObject& t) { t.fontSize = value; });
    }
}

void MainWindow::RunPictureButton(int position) {
    // As with the text buttons, only a selected object of the right kind is changed; the workspace
    // below is then known to exist.
    const int index = selectedIndex(ObjectKind::Picture);
    if (index == 0) {
        return;
    }
    WorkspaceWindow* workspace = activeWorkspace();
    switch (position) {
    case picture_bar::Picture:
        workspace->AddPicture();
        break;
    case picture_bar::Resize:
        // The "Resize" button only switches the stretch setting; it does not change the object's
        // sides here.
        workspace->document().editImage(index, [](PictureObject& p) { p.stretch = !p.stretch; });
        break;
    case picture_bar::Border:
        workspace->document().editImage(
            index, [](PictureObject& p) { p.borderStyle = p.borderStyle == 0 ? 1 : 0; });
        break;
    default:
        break;
    }
}

void MainWindow::RunEditorButton(int position) {
    if (tlbrEditor_ == nullptr) {
        return;
    }
    switch (position) {
    case editor_bar::Rules: {
        // This button does not switch itself: the new state is the opposite of the present one and
        // is set on the button and then on all used workspaces, not just the active one. The
        // borders button below works the same way.
        const bool show = !tlbrEditor_->IsPressed(editor_bar::Rules);
        tlbrEditor_->SetPressed(editor_bar::Rules, show);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Slots not in use are passed over before their window is asked for.
            if (WorkspaceWindow* workspace = WorkspaceUsed(slot) ? Workspaces(slot) : nullptr) {
                workspace->rulerUp()->setVisible(show);
                workspace->rulerDown()->setVisible(show);
            }
        }
        break;
    }
    case editor_bar::Borders: {
        const bool single = !tlbrEditor_->IsPressed(editor_bar::Borders);
        tlbrEditor_->SetPressed(editor_bar::Borders, single);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (WorkspaceWindow* workspace = WorkspaceUsed(slot) ? Workspaces(slot) : nullptr) {
                // The pressed state becomes border style 1, the released one 0.
                workspace->document().setPageBorderStyle(single ? 1 : 0);
            }
        }
        break;
    }
    case editor_bar::Preview:
        ShowPreview();
        // Runs even if ShowPreview found no active workspace and showed nothing.
        refreshActiveImage();
        break;
    case editor_bar::SaveCurrentSide:
        SaveCurrentSide(curWorkspace_);
        break;
    case editor_bar::DiskMap:
        // The button has switched itself.
        SetEnaAllDiskMap(tlbrEditor_->IsPressed(editor_bar::DiskMap));
        RunDiskMapCommand();
        break;
    default:
        break;
    }
}

// Tells whether the typed text may go into a size box; a refusal also shows a balloon at the box.
// Text of several characters must be digits throughout, so "120" passes while "12a" and "1.5" do
// not.
bool MainWindow::AcceptSizeBoxKey(QLineEdit* box, const QString& typed) {
    // Digits, and the editing keys that type a control character (Backspace, Delete, Tab,
    // Return): only other characters are refused.
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const bool editingKey = typed.size() == 1 && typed.at(0).category() == QChar::Other_Control;
    // The test for empty text is needed because all_of is true for an empty range. The digits are
    // compared with 0 to 9 directly, since QChar::isDigit would also accept the digits of other
    // scripts.
    if (editingKey || (!typed.isEmpty() && std::all_of(typed.begin(), typed.end(), digit))) {
        return true;
    }
    if (box != nullptr) {
        // One balloon, made on first need and owned by the window, serves all boxes; Attach moves
        // it to the box at hand.
        if (cTextBoxBalloon1_ == nullptr) {
            cTextBoxBalloon1_ = new BalloonTip(this);
        }
        cTextBoxBalloon1_->Attach(box);
        cTextBoxBalloon1_->SetIcon(1);
        cTextBoxBalloon1_->SetText(QStringLiteral("Numbers Only."));
        cTextBoxBalloon1_->Show();
    }
    return false;
}

// --- objects -------------------------------------------------------------------------------------

void MainWindow::AddLabelObject() {
    WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    // The index the document gives also numbers the caption, so the label with index 3 starts as
    // "Label 3".
    const int index = document.addLabel();
    document.editLabel(index, [index](TextObject& t) {
        t.top = kNewObjectPlace;
        t.left = kNewObjectPlace;
        t.caption = QStringLiteral("Label ") + QString::number(index);
    });
    document.bringToFront(ObjectRef{ObjectKind::Text, index});
}

// Adds an empty picture object with a file name of its own, brings it to the front and selects it.
// The parameter is not used, so both values do the same.
void MainWindow::cmdPicture_Click(bool /*bAddPicFromOBJEditor*/) {
    WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    const int index = document.addImage();
    const QString file = document.UniqueTmpFileName();
    // The blank picture is measured in twips: at 15 twips per pixel its 900 twips make 60 pixels a
    // side.
    const QImage blank =
        SnapshotBlank(kTemplateSide, kTemplateSide, Qt::white, document.twipsPerPixel());
    QString reason;
    // Nothing is written while the document has no temporary folder, and that case gives no
    // warning either.
    if (!document.sTmpDir().isEmpty() && !WriteWindowsBitmap(blank, file, &reason)) {
        // The object still appears; only its file is missing, as for any failed internal step.
        qWarning("new picture object file %s: %s", qPrintable(file), qPrintable(reason));
    }
    document.editImage(index, [&file](PictureObject& p) {
        p.top = kNewObjectPlace;
        p.left = kNewObjectPlace;
        p.picture = QImage();
        // The tag holds the path of the object's own picture file. AddPicFromOBJEditor later
        // copies over this path and loads the picture from it.
        p.tag = file;
    });
    const ObjectRef ref{ObjectKind::Picture, index};
    document.bringToFront(ref);
    // Needed by the commands that follow on from here, such as OpenPicToOBJ, which find their
    // object through the selection.
    workspace->SelectObject(ref);
    document.Sets(index);
}

void MainWindow::OpenPicToOBJ() {
    // The settings are a reference into the dialog service, so the filters and title are set
    // before each dialog rather than relied on from the last one.
    FileDialogSettings& settings = dialogs_.fileSettings();
    settings.filters = {MediaFileFilter()};
    settings.title = QStringLiteral("Select Picture");
    const FileDialogResult result = dialogs_.ShowOpenDialog(this, kCentreOnOwner);
    if (result.cancelled || result.count < 1) {
        return;
    }
    // Looked up after the dialog has closed, so the picture goes into the object selected at that
    // moment.
    const int index = selectedIndex(ObjectKind::Picture);
    if (index == 0) {
        return;
    }
    WorkspaceDocument& document = activeWorkspace()->document();
    // The chosen names are counted from 1, so name(1) is the first.
    const QString chosen = QDir(result.folder).filePath(result.name(1));
    QString reason;
    // A refused file leads to a message with the reason that the document filled in.
    if (!WhileBusy([&] { return document.putPictureFileIntoObject(index, chosen, &reason); })) {
        dialogs_.ShowMessage(this, QStringLiteral("The picture ") + chosen +
                                       QStringLiteral(" could not be used: ") + reason);
    }
}

void MainWindow::AddPicFromOBJEditor() {
    const int index = selectedIndex(ObjectKind::Picture);
    if (index == 0) {
        return;
    }
    WorkspaceDocument& document = activeWorkspace()->document();
    const QString own = document.image(index)->tag;
    // The editor's file replaces the object's own file, and the picture is loaded again only once
    // the copy has worked. An object without a tag has no file to copy over and is left alone, as
    // it is after a failed copy, without a message.
    if (!own.isEmpty() && CopyOver(document.addTmpFilePath(), own)) {
        document.loadImageFromTag(index);
    }
}

void MainWindow::UpdateSource(const QString& sPic) {
    const int index = selectedIndex(ObjectKind::Picture);
    if (index == 0) {
        return;
    }
    // Loaded before the object is touched, so a file that cannot be read leaves the old picture in
    // place. Only the picture is set here; the tag stays as it is.
    PictureLoadResult loaded = LoadPicture(sPic);
    if (loaded.ok()) {
        activeWorkspace()->document().setImagePicture(index, loaded.image);
    }
}

void MainWindow::ShowFrmEditorTextEdit() {
    // The text editor window opens here once it exists.
}

// --- background ----------------------------------------------------------------------------------

void MainWindow::SetColorBackground() {
    const std::int32_t color = dialogs_.ShowColorDialog(this, kCentreOnScreen);
    WorkspaceWindow* workspace = activeWorkspace();
    if (color == -1 || workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    document.ClearBackGround(); // no picture, no file named
    // Set after the clearing, so the chosen colour is what the page ends up with.
    document.setPageBackColor(static_cast<ColorRef>(color));
}

void MainWindow::SetPictureBackground() {
    FileDialogSettings& settings = dialogs_.fileSettings();
    settings.filters = {MediaFileFilter()};
    settings.title = QStringLiteral("Select Picture");
    const FileDialogResult result = dialogs_.ShowOpenDialog(this, kCentreOnOwner);
    // Fetched once the dialog has closed, so the picture goes to the workspace active then.
    WorkspaceWindow* workspace = activeWorkspace();
    if (result.cancelled || result.count < 1 || workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    document.ClearBackGround();
    const QString chosen = QDir(result.folder).filePath(result.name(1));
    const QString target = document.backgroundFilePath();
    if (!CopyOver(chosen, target)) {
        dialogs_.ShowMessage(this, QStringLiteral("The picture ") + chosen +
                                       QStringLiteral(" could not be copied."));
        return;
    }
    // The page takes its picture from its own file as a stored record would give it.
    const PageProperties& page = document.page();
    // Passes the page's present caption, sides and colour along with the new file, so that only
    // the picture changes. Nine significant digits are enough to bring any float back exactly, so
    // the sides do not drift on their way through text. The file is given by name only, without
    // its folder.
    document.SetGlobal({QStringLiteral("GLOBAL"), document.caption(),
                        QString::number(static_cast<double>(page.width), 'g', 9),
                        QString::number(static_cast<double>(page.height), 'g', 9),
                        QString::number(page.backColor), QFileInfo(target).fileName()});
    workspace->RefreshImage();
}

void MainWindow::ClearBackGround(int lChild) {
    // A slot without a window is passed over in silence.
    if (WorkspaceWindow* workspace = Workspaces(lChild)) {
        workspace->ClearBackGround();
    }
}

void MainWindow::ClearWorkspace() {
    WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return;
    }
    WorkspaceDocument& document = workspace->document();
    // The objects are listed first and removed afterwards, because removing one while walking
    // through labels() or images() would change the container under the loop.
    std::vector<ObjectRef> loaded;
    for (const auto& [index, label] : document.labels()) {
        loaded.push_back({ObjectKind::Text, index});
    }
    for (const auto& [index, image] : document.images()) {
        loaded.push_back({ObjectKind::Picture, index});
    }
    for (const ObjectRef& ref : loaded) {
        document.removeObject(ref);
    }
    workspace->Deselect(); // no handles around objects that are gone
    // Uses the workspace's own slot number, so the background cleared belongs to the page just
    // emptied.
    ClearBackGround(workspace->slot());
}

// Applies one state to all used slots; RunEditorButton passes the state the button already shows.
void MainWindow::SetEnaAllDiskMap(bool bVal) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (WorkspaceWindow* workspace = WorkspaceUsed(slot) ? Workspaces(slot) : nullptr) {
            workspace->SetDiskMap(bVal);
        }
    }
}

// --- project files and export --------------------------------------------------------------------

bool MainWindow::saveProject(WorkspaceWindow* workspace, const QString& path) {
    QString reason;
    const bool saved =
        WhileBusy([&] { return SaveWorkspace(workspace->document(), path, &reason); });
    if (!saved) {
        dialogs_.ShowMessage(this, QStringLiteral("The cover could not be saved as ") + path +
                                       QStringLiteral(": ") + reason);
        return false;
    }
    // Reached only after a successful save. confirmClose reads this flag, so a failed save must
    // leave it set.
    workspace->document().setModified(false);
    return true;
}

void MainWindow::SaveCurrentSide(int slot) {
    // May be null; that is checked together with the dialog's result below, before the workspace
    // is used.
    WorkspaceWindow* workspace = Workspaces(slot);
    FileDialogSettings& settings = dialogs_.fileSettings();
    // The picture types follow the project, so their numbers stay 2 and 3.
    settings.filters = {{QStringLiteral("CD Cover (*.zlv)"), QStringLiteral("*.zlv")},
                        {QStringLiteral("Bmp Image File (*.bmp)"), QStringLiteral("*.bmp")},
                        {QStringLiteral("Png Image File (*.png)"), QStringLiteral("*.png")}};
    settings.title = QStringLiteral("Save");
    settings.flags = dialog_flags::SaveCallerFlags;
    const FileDialogResult result = dialogs_.ShowSaveDialog(this, QString(), kCentreOnOwner);
    // Refreshes the shown image of the active workspace after a cancelled dialog and at the end of
    // a save, failed or not.
    const auto finish = [this] { refreshActiveImage(); };
    if (result.cancelled || result.count < 1 || workspace == nullptr) {
        finish();
        return;
    }
    // In the order of the dialog's filters, so filter number n uses entry n - 1.
    static constexpr const char* kExtensions[] = {".zlv", ".bmp", ".png"};
    // Filter numbers run from 1 to 3; any other is taken as 1, the project type.
    const int type = result.filterIndex >= 1 && result.filterIndex <= 3 ? result.filterIndex : 1;
    QString path = result.folder + result.name(1);
    // The type chosen in the dialog decides, not the typed ending: with the PNG type "disc"
    // becomes "disc.png" and "disc.bmp" becomes "disc.bmp.png".
    if (!EndsWithNoCase(path, kExtensions[type - 1])) {
        path += QLatin1String(kExtensions[type - 1]);
    }
    // Asked after the extension has been added, so the question is about the file that will really
    // be written. Any answer but Yes ends the save.
    if (QFileInfo::exists(path) &&
        dialogs_.AskQuestion(
            this,
            QStringLiteral("The file ") + path +
                QStringLiteral(" is already existing, would you like to replace it?"),
            false) != QuestionAnswer::Yes) {
        return; // the file stays as it is
    }
    bool saved = false;
    if (type == 1) {
        saved = saveProject(workspace, path);
    } else {
        // A picture export does not go through saveProject, so the cover still counts as modified
        // and confirmClose will still ask about it.
        QString reason;
        saved = WhileBusy(
            [&] { return WriteImageFile(Snapshot(workspace->document()), path, &reason); });
        if (!saved) {
            dialogs_.ShowMessage(this, QStringLiteral("The picture could not be saved as ") + path +
                                           QStringLiteral(": ") + reason);
        }
    }
    // Only a folder that took the file is offered again: one where saving failed (such as /proc)
    // could hang the next dialog.
    if (saved) {
        dialogs_.RememberFolder(result.folder);
    }
    finish();
}

void MainWindow::OpenCover() {
    FileDialogSettings& settings = dialogs_.fileSettings();
    settings.filters = {{QStringLiteral("Cover Project (*.zlv)"), QStringLiteral("*.zlv")}};
    settings.title = QStringLiteral("Select Picture");
    const FileDialogResult result = dialogs_.ShowOpenDialog(this, kCentreOnOwner);
    // Taken after the dialog, and checked with its result before any file is read.
    WorkspaceWindow* workspace = activeWorkspace();
    if (result.cancelled || result.count < 1 || workspace == nullptr) {
        return;
    }
    const QString file = QDir(result.folder).filePath(result.name(1));
    QString reason;
    // Checked before the page is cleared: a file that is not a project costs the page nothing.
    if (!IsProjectFile(file, &reason)) {
        dialogs_.ShowMessage(this, QStringLiteral("The file ") + file +
                                       QStringLiteral(" cannot be opened: ") + reason);
        return;
    }
    // The page is cleared only once the project's files are unpacked: one that cannot be
    // unpacked leaves the page as it was.
    const bool opened = WhileBusy([&] {
        // ClearWorkspace is handed over as a callback, so OpenWorkspace decides when the page is
        // emptied. It clears the active workspace, which is the one being opened into here.
        return OpenWorkspace(workspace->document(), file, &reason, [this] { ClearWorkspace(); });
    });
    if (opened) {
        // A cover just opened has nothing to save, so closing the window right away asks no
        // question.
        workspace->document().setModified(false);
    } else {
        dialogs_.ShowMessage(this, QStringLiteral("The file ") + file +
                                       QStringLiteral(" cannot be opened: ") + reason);
    }
    // Done after a failed opening too, not only after a successful one.
    workspace->SetDiskMapZOrder();
}

// Tells whether the window may close. With nothing modified in any used workspace it agrees
// without asking; otherwise the user gets a single question, whatever the number of changed
// workspaces.
bool MainWindow::confirmClose() {
    bool changed = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (WorkspaceWindow* workspace = WorkspaceUsed(slot) ? Workspaces(slot) : nullptr) {
            changed = changed || workspace->document().isModified();
        }
    }
    if (!changed) {
        return true;
    }
    switch (dialogs_.AskQuestion(this, QStringLiteral("Save changes to the cover?"), true)) {
    case QuestionAnswer::Yes: {
        SaveCurrentSide(curWorkspace_);
        // A save that was cancelled or failed keeps the window, and the changes, open.
        WorkspaceWindow* workspace = activeWorkspace();
        return workspace == nullptr || !workspace->document().isModified();
    }
    case QuestionAnswer::No:
        // The changes are given up and the window may close.
        return true;
    case QuestionAnswer::Cancel:
        // Leaves the switch for the final return, which keeps the window open.
        break;
    }
    return false;
}

// --- preview -------------------------------------------------------------------------------------

void MainWindow::ShowPreview() {
    WorkspaceWindow* workspace = activeWorkspace();
    if (workspace == nullptr) {
        return;
    }
    // The cast gives null both when there is no preview window and when the pointer holds a window
    // of another type; in either case a new one is made.
    auto* preview = qobject_cast<PreviewWindow*>(frmPreview_.data());
    if (preview == nullptr) {
        // Without owner: the preview outlives the main window until the user closes it.
        preview = new PreviewWindow();
        // The window deletes itself when closed, so no other code has to delete it.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        frmPreview_ = preview;
    }
    // An open preview is used again and shows a fresh snapshot. The picture is taken at this
    // moment, so later changes to the cover appear only when the preview is asked for again.
    preview->ShowSnapshot(Snapshot(workspace->document()), workspace->document().twipsPerPixel());
}

} // namespace zelvo
