// The Object Editor's command table and its larger handlers.

#include "EditorCommands.h"

#include "editor/model/EditorDocument.h"
#include "editor/widgets/CopyScaledDialog.h"
#include "editor/widgets/NewPictureDialog.h"
#include "effects/kernels/FlipEffects.h"
#include "generators/widgets/BorderDialog.h"
#include "generators/widgets/GeneratorDialog.h"
#include "generators/widgets/TextureDialog.h"
#include "output/model/EditorPagePainter.h"
#include "output/widgets/EditorPrinting.h"
#include "platform/model/BitmapWriter.h"
#include "platform/model/ShownText.h"
#include "platform/model/Units.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "platform/widgets/SaveTarget.h"
#include "text/model/TextLinePainter.h"
#include "text/widgets/NewTextDialog.h"
#include "text/widgets/TextEditorWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <array>
#include <optional>

namespace zelvo {

namespace {

// "Apply changes to source...", "Add to source as a new object" and "Save picture as...": the
// front page composed as a bitmap with its text lines merged, written through a temporary file
// beside the target.
bool WriteComposedPage(const EditorDocument& document, const QString& path, QString* reason) {
    return WriteWindowsBitmap(ComposeEditorPage(document.page(0)), path, reason);
}

// How the editor's own project questions look: under its title, No first when asked for.
QuestionLook EditorQuestion(bool noByDefault) {
    return {QStringLiteral("Object Editor"), noByDefault};
}

QWidget* Owner(EditorContext& c) {
    return c.view.dialogOwner();
}

// Runs a change of the page's pixels with the busy cursor, then shows it.
template <typename Change> void ChangePage(EditorContext& c, Change change) {
    WhileBusy([&] {
        change();
        return true;
    });
    c.view.pageChanged();
}

// A side of the new picture: twips from its box, as whole pixels of the screen.
std::optional<int> NewSide(const QLineEdit& box, const char* side, QString* reason) {
    const std::optional<float> twips = ParseSingle(box.text());
    if (!twips) {
        *reason =
            QStringLiteral("the %1 \"%2\" is not a number.").arg(QLatin1String(side), box.text());
        return std::nullopt;
    }
    return TwipsToPixels(*twips, ScreenTwipsPerPixel());
}

void NewPicture(EditorContext& c) {
    NewPictureDialog dialog(c.dialogs, Owner(c));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QString reason;
    const std::optional<int> width = NewSide(*dialog.txtWidth(), "width", &reason);
    const std::optional<int> height =
        width ? NewSide(*dialog.txtHeight(), "height", &reason) : std::nullopt;
    if (!height || !c.document.NewPicture(*width, *height, dialog.color(), &reason)) {
        c.dialogs.ShowMessage(Owner(c),
                              QStringLiteral("The new picture cannot be made: ") + reason);
        return;
    }
    c.view.pageChanged();
}

void ClearText(EditorContext& c);

void OpenPicture(EditorContext& c) {
    const QString file = ChooseFileToOpen(c.dialogs, Owner(c), PictureFileFilters());
    if (file.isEmpty()) {
        return;
    }
    QString reason;
    if (!WhileBusy([&] { return c.document.OpenPicture(file, &reason); })) {
        c.dialogs.ShowMessage(Owner(c), QStringLiteral("The picture ") + ShownName(file) +
                                            QStringLiteral(" could not be opened: ") + reason);
    }
    ClearText(c); // the document has hidden the lines; the new-text box is emptied with them
}

// The save dialog's bitmap name: the chosen path, with ".bmp" added unless it ends in exactly
// that (so "cover.BMP" becomes "cover.BMP.bmp"); empty when cancelled or declined.
QString ChooseBitmapTarget(EditorContext& c) {
    return ChooseSaveTarget(c.dialogs, Owner(c),
                            {{{QStringLiteral("bmp (*.bmp)"), QStringLiteral("*.bmp")}},
                             {QStringLiteral(".bmp")},
                             QString(),
                             ExtensionCase::Exact})
        .path;
}

bool WriteOrSay(EditorContext& c, const QString& path) {
    QString reason;
    if (WhileBusy([&] { return WriteComposedPage(c.document, path, &reason); })) {
        return true;
    }
    c.dialogs.ShowMessage(Owner(c), QStringLiteral("The picture could not be saved as ") +
                                        ShownName(path) + QStringLiteral(": ") + reason);
    return false;
}

void SavePictureAs(EditorContext& c) {
    const QString path = ChooseBitmapTarget(c);
    if (!path.isEmpty()) {
        WriteOrSay(c, path);
    }
}

// ClearText: every line of the front page hidden, and the new-text dialog's box emptied.
void ClearText(EditorContext& c) {
    c.view.newTextDialog().ClearAllText();
    c.view.pageChanged();
}

void ApplyToSource(EditorContext& c) {
    const QString path = c.document.tag();
    // A page that could not be written leaves the source and the editor as they were.
    if (path.isEmpty() || !WriteOrSay(c, path)) {
        return;
    }
    c.handBack.updateSourcePicture(path);
    c.view.hideEditor();
    ClearText(c);
}

void AddToSource(EditorContext& c) {
    const QString folder = c.host.workspaceFolder();
    if (folder.isEmpty()) {
        c.dialogs.ShowMessage(Owner(c), QStringLiteral("The cover has no working folder, so no "
                                                       "picture can be added to it."));
        return;
    }
    const QString handed = QDir(folder).filePath(QStringLiteral("add_tmp.tmp"));
    if (!WriteOrSay(c, handed)) {
        return;
    }
    const QString own = c.handBack.addAsNewObject(handed);
    if (!own.isEmpty()) {
        c.document.setTag(own);
    }
    c.view.hideEditor();
}

void ClearPicture(EditorContext& c) {
    if (c.dialogs.AskQuestion(Owner(c),
                              QStringLiteral("The whole picture will be cleared. Continue ?"),
                              false) == QuestionAnswer::Yes) {
        c.document.ClearCurrentPicture();
        ClearText(c); // the lines went with the picture; so does the new-text box
    }
}

void CopyPicture(EditorContext& c, bool (EditorDocument::*copy)()) {
    if (!(c.document.*copy)()) {
        c.dialogs.ShowMessage(Owner(c), QStringLiteral("Invalid picture..."));
    }
    c.view.pageChanged();
}

void NewProject(EditorContext& c) {
    const QString question =
        QStringLiteral("Do you want to start a new project ?\n\nAll pictures and text will be "
                       "cleared.\n\nContinue ?");
    if (c.dialogs.AskQuestion(Owner(c), question, false, EditorQuestion(true)) !=
        QuestionAnswer::Yes) {
        return;
    }
    c.document.NewProject();
    c.view.pageChanged();
}

using Row = EditorCommand;

// clang-format off
constexpr std::array kRows = {
    // "&File"
    Row{"NewPicture", "New picture", -1, "Ctrl+N", &NewPicture},
    Row{"OpenPicture", "Open picture", -1, "Ctrl+O", &OpenPicture},
    Row{"NewProject", "New project", -1, "", &NewProject},
    Row{"UpdatePic", "Apply changes to source...", -1, "F5", &ApplyToSource,
        [](const EditorContext& c) { return c.view.appliesToSource(); }},
    Row{"AddToSource", "Add to source as a new object", -1, "", &AddToSource},
    Row{"SavePicture", "Save picture as...", -1, "Ctrl+S", &SavePictureAs},
    Row{"SaveProject", "Save project as...", -1, "", nullptr},
    Row{"Exit", "Exit", -1, "", [](EditorContext& c) { c.view.hideEditor(); }},
    Row{"OpenProject", "Open project", -1, "", [](EditorContext& c) {
            // The answer changes nothing: projects of the editor are not kept.
            c.dialogs.AskQuestion(Owner(c), QStringLiteral("Open a new project\nAre you sure ?"),
                                  false, EditorQuestion(false));
        }},
    Row{"PrintProject", "Print project", -1, "",
        [](EditorContext& c) { PrintEditorProject(c.document.pages(), c.dialogs, Owner(c)); }},
    // "&Edit"
    Row{"Undo", "Undo", -1, "Ctrl+Z", [](EditorContext& c) {
            if (c.document.RestoreUndo()) {
                c.view.pageChanged();
            }
        }},
    // "&Text"
    Row{"NewText", "New text", -1, "", [](EditorContext& c) { c.view.newTextDialog().exec(); }},
    Row{"EditText", "Edit text", -1, "", [](EditorContext& c) {
            c.view.textEditor().ShowModeless();
        }},
    Row{"ClearText", "Clear Text", -1, "", &ClearText},
    // "&Picture"
    Row{"ClearPicture", "Clear current picture", -1, "", &ClearPicture},
    Row{"CopyFit", "Copy picture fit", -1, "",
        [](EditorContext& c) { CopyPicture(c, &EditorDocument::CopyPictureFit); }},
    Row{"mnuCopyAsIs", "Copy picture \"as is\"", -1, "",
        [](EditorContext& c) { CopyPicture(c, &EditorDocument::CopyPictureAsIs); }},
    Row{"CopyScaled", "Copy picture scaled", -1, "", [](EditorContext& c) {
            c.view.cancelOpenPreviews();
            c.view.copyScaledDialog().exec();
        }},
    Row{"PictureTube", "Add picture tube", -1, "", [](EditorContext& c) {
            c.view.cancelOpenPreviews();
            c.view.textureDialog().OpenInMode(TextureDialog::PictureTube);
        }},
    // "&Background", "Effects", the generator entries of the effect menus and "&Deformation"
    Row{"Generator", "", -1, "",
        [](EditorContext& c) {
            c.view.cancelOpenPreviews();
            c.view.generatorDialog().run(c.argument);
        }},
    Row{"AddTexture", "Add texture", -1, "", [](EditorContext& c) {
            c.view.cancelOpenPreviews();
            c.view.textureDialog().OpenInMode(TextureDialog::Texture);
        }},
    // "Bo&rder"
    Row{"AddBorders", "Add borders", -1, "", [](EditorContext& c) {
            c.view.cancelOpenPreviews();
            c.view.borderDialog().exec();
        }},
    // Entries by number: an effect code, a brightness amount, a flip of the flip table.
    Row{"Effect", "", -1, "", [](EditorContext& c) {
            ChangePage(c, [&c] { c.document.ApplyEffect(c.argument); });
        }},
    Row{"Brightness", "", -1, "", [](EditorContext& c) {
            ChangePage(c, [&c] { c.document.ApplyBrightness(c.argument); });
        }},
    Row{"Flip", "", -1, "", [](EditorContext& c) {
            const auto flips = FlipCommands();
            if (c.argument >= 0 && c.argument < static_cast<int>(flips.size())) {
                ChangePage(c, [&] {
                    c.document.ApplyFlip(flips[static_cast<std::size_t>(c.argument)].run);
                });
            }
        }},
};
// clang-format on

const CommandTable<EditorContext> kTable{kRows};

} // namespace

const CommandTable<EditorContext>& EditorCommands() {
    return kTable;
}

} // namespace zelvo
