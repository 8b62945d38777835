// The cover window's command table. Small commands are written in their row; the larger ones
// live in CoverCommands_Objects.cpp, CoverCommands_Page.cpp, CoverCommands_Files.cpp and
// CoverCommands_Check.cpp and CoverCommands_Print.cpp.

#include "CoverCommands.h"

#include "app/model/ProductIdentity.h"
#include "output/model/MediaTemplates.h"
#include "output/model/Snapshot.h"
#include "page/widgets/ObjectCommands.h"
#include "page/widgets/RulerWidget.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/kernels/ColorRef.h"
#include "platform/model/Settings.h"
#include "platform/model/ValueText.h"
#include "platform/widgets/DialogService.h"
#include "workspace/model/PageObjects.h"

#include <QCoreApplication>
#include <array>
#include <optional>

namespace zelvo {

namespace {

// The rows whose handlers dereference the workspace outright name this test or a narrower one. A
// new row that does so needs one too, because the handler itself does not look for null.
bool HasWorkspace(const CoverContext& context) {
    return context.workspace != nullptr;
}

bool TextSelected(const CoverContext& context) {
    return SelectedObject(context, ObjectKind::Text).has_value();
}

bool PictureSelected(const CoverContext& context) {
    return SelectedObject(context, ObjectKind::Picture).has_value();
}

// Dereferences the selection without checking it, so it may run only where TextSelected holds;
// each row that gets here names that test. The change goes through the document's editLabel() and
// not straight into the object.
template <typename Change> void EditText(CoverContext& context, Change change) {
    context.workspace->document().editLabel(*SelectedObject(context, ObjectKind::Text), change);
}

// The picture counterpart of EditText, with the same precondition: PictureSelected must hold, or
// the empty optional is dereferenced.
template <typename Change> void EditPicture(CoverContext& context, Change change) {
    context.workspace->document().editImage(*SelectedObject(context, ObjectKind::Picture), change);
}

// A colour chosen for the selected text object; a cancelled dialog changes nothing.
template <typename Apply> void ChooseTextColor(CoverContext& context, Apply apply) {
    const std::int32_t color =
        context.dialogs.ShowColorDialog(context.host.dialogOwner(), kCentreOnScreen);
    // The result stays a signed integer until after this test, because -1 is the dialog's answer
    // for "cancelled" and would no longer be recognisable as such once cast to ColorRef. The
    // selected object is looked up after the dialog has closed, inside EditText.
    if (color != -1) {
        EditText(context, [&apply, value = static_cast<ColorRef>(color)](TextObject& t) {
            apply(t, value);
        });
    }
}

// The workspace's object command, run on the active workspace.
template <void (*Run)(ObjectCommandContext&)> void OnWorkspace(CoverContext& context) {
    // The command is a template argument and not a parameter, so every instance has the plain
    // signature of a row's handler and can be named in the table by its address. The workspace is
    // dereferenced at once, so the row's test must have ruled out null.
    ObjectCommandContext object{*context.workspace, context.dialogs};
    Run(object);
}

template <bool (*Test)(const ObjectCommandContext&)>
bool WorkspaceHas(const CoverContext& context) {
    // Tested first because ObjectCommandContext is built from a dereferenced workspace. That makes
    // WorkspaceHas a complete test by itself: rows using it need no separate HasWorkspace.
    if (context.workspace == nullptr) {
        return false;
    }
    ObjectCommandContext object{*context.workspace, context.dialogs};
    return Test(object);
}

// The pages are the help; when nothing can show them the user is told where they are.
void OpenPage(CoverContext& context, const QString& page) {
    if (!context.dialogs.OpenWebPage(page)) {
        context.dialogs.ShowMessage(
            context.host.dialogOwner(),
            QCoreApplication::translate("zelvo::MainWindow",
                                        "No web browser or help viewer could be started to "
                                        "show the page \"%1\".")
                .arg(page));
    }
}

void ApplyPageSize(CoverContext& context) {
    // The width and height rows name no test, so null is handled here. Both rows share this
    // handler and both boxes are read each time, so applying the width also applies a height that
    // was typed but not yet applied.
    if (context.workspace != nullptr) {
        SetPageSizeFromBoxes(context, context.workspace);
        context.workspace->RefreshImage();
    }
}

void SaveActiveSide(CoverContext& context) {
    SaveSide(context, context.workspace);
}

void SaveActiveCover(CoverContext& context) {
    SaveCover(context, context.workspace);
}

bool CanUndo(const CoverContext& context) {
    // The null check must come first, as the test is also asked when no workspace is active. The
    // undo row's handler relies on it and dereferences the workspace directly.
    return context.workspace != nullptr && context.workspace->history().canUndo();
}

bool CanRedo(const CoverContext& context) {
    return context.workspace != nullptr && context.workspace->history().canRedo();
}

// Switches the command's pressed look and returns the new state.
bool Toggle(CoverContext& context, const char* command) {
    // The button's look is the only record of the state. For a command that no toolbar holds,
    // isPressed() answers false, so the new state returned is then true on every call.
    const bool pressed = !context.host.isPressed(command);
    context.host.setPressed(command, pressed);
    return pressed;
}

void ToggleRulers(CoverContext& context) {
    // Switched once, before the loop, and the one result is given to every workspace. Toggling
    // inside the loop would flip the button for each workspace and leave them in alternating
    // states.
    const bool shown = Toggle(context, "Rules");
    for (WorkspaceWindow* workspace : context.host.openWorkspaces()) {
        workspace->rulerUp()->setVisible(shown);
        workspace->rulerDown()->setVisible(shown);
    }
}

void TogglePageBorders(CoverContext& context) {
    const bool single = Toggle(context, "Borders");
    for (WorkspaceWindow* workspace : context.host.openWorkspaces()) {
        workspace->document().setPageBorderStyle(single ? 1 : 0);
    }
}

// The "&Page" list's templates, by their keys.
constexpr char kCdFront[] = "cd-front";
constexpr char kCdInlay[] = "cd-inlay";
constexpr char kDisc[] = "disc";
constexpr char kDiscSmallHub[] = "disc-small-hub";
constexpr char kDvdWrap[] = "dvd-wrap";
constexpr char kDvdSlim[] = "dvd-slim";

// The key is passed as the address of a named constant because a string literal cannot be a
// template argument. That is why each key is an array at namespace scope.
template <const char* Key> void UseTemplate(CoverContext& context) {
    // The lookup's result is dereferenced unchecked, so every key above must name a template that
    // FindMediaTemplate knows. Renaming one there means renaming it here.
    SetPageTemplate(context, *FindMediaTemplate(QLatin1String(Key)));
}

using Row = CoverCommand;
using T = TextObject;
using P = PictureObject;

// clang-format off
constexpr std::array kRows = {
    // The main menu's commands, in its order.
    Row{"Addpicture", "Add picture", -1, "", [](CoverContext& c) {
            // The order matters: adding selects the new object, the picture then goes into that
            // selection, and the fit comes last because it needs the size the object has with its
            // picture. The fit is its own undo step after the adding. The index is looked up again
            // at the end, and nothing is fitted if no loaded picture object is selected by then.
            AddPictureObject(c);
            ChoosePictureForObject(c);
            if (const std::optional<int> added = SelectedObject(c, ObjectKind::Picture)) {
                FitLargePicturesToPage(c.workspace, {*added});
            }
        }, &HasWorkspace},
    Row{"Opencover", "Open cover", -1, "Ctrl+O", &OpenCover, &HasWorkspace},
    Row{"Savecurrentside1", "Save As...", 29, "", &SaveActiveSide},
    Row{"Save", "Save", 29, "Ctrl+S", &SaveActiveCover, &HasWorkspace},
    Row{"Undo", "Undo", -1, "Ctrl+Z", [](CoverContext& c) { c.workspace->history().undo(); },
        &CanUndo},
    Row{"Redo", "Redo", -1, "Ctrl+Shift+Z; Ctrl+Y",
        [](CoverContext& c) { c.workspace->history().redo(); }, &CanRedo},
    // No entry carries this key; the Object Editor's "Save" asks for the same.
    Row{"SavePicture", "Save As...", 29, "", &SaveActiveSide},
    Row{"Print", "Print...", -1, "Ctrl+P",
        [](CoverContext& c) {
            // A copy is taken because PrintActiveCover keeps what the user leaves in the dialog in
            // these same printSettings(), while `initial` is passed by reference. Without it the
            // starting values could change during the call.
            const CoverPrintChoice last = c.dialogs.printSettings();
            PrintActiveCover(c, last);
        },
        &HasWorkspace},
    Row{"PrintPreview", "Print preview", -1, "", &ShowCoverPrintPreview, &HasWorkspace},
    Row{"Exit", "Exit", -1, "", [](CoverContext& c) { c.host.closeWindow(); }},
    Row{"Delete", "Delete", 32, "", &OnWorkspace<&DeleteSelected>,
        &WorkspaceHas<&HasSelectedObject>},
    Row{"AlignHorizontally", "Align Horizontally in Center", 30, "",
        &OnWorkspace<&CentreSelectedHorizontally>, &WorkspaceHas<&HasSelectedObject>},
    Row{"AlignVertically", "Align Vertically in Center", 31, "",
        &OnWorkspace<&CentreSelectedVertically>, &WorkspaceHas<&HasSelectedObject>},
    Row{"SendBack", "Send to Back", 25, "", &OnWorkspace<&SendSelectedToBack>,
        &WorkspaceHas<&HasSelectedObject>},
    Row{"BringFront", "Bring to Front", 26, "", &OnWorkspace<&BringSelectedToFront>,
        &WorkspaceHas<&HasSelectedObject>},
    Row{"Text", "Text", 5, "", &OnWorkspace<&EditSelectedCaption>,
        &WorkspaceHas<&HasSelectedText>},
    Row{"Picture", "Picture", 6, "", &OnWorkspace<&ChooseSelectedPicture>, &PictureSelected},
    Row{"NewObj", "Add Object", 6, "", &AddPictureObject, &HasWorkspace},
    // The selected picture object opens as a double-click opens it; without one the editor shows
    // as it was.
    Row{"EditObj", "Edit Object", 36, "", [](CoverContext& c) {
            // This row names no test, so it also runs without a workspace. PictureSelected is
            // false for a null workspace, which keeps the call below from dereferencing it.
            if (PictureSelected(c)) {
                c.workspace->OpenSelectedPicture();
            } else {
                c.host.showObjectEditor();
            }
        }},
    Row{"AddLabel", "Add Label", 5, "", &AddLabelObject, &HasWorkspace},
    Row{"Colorbackground", "Color background", 7, "", &SetColorBackground},
    Row{"Picturebackground", "Picture background", 6, "", &SetPictureBackground},
    Row{"Clearbackground", "Clear background", 28, "",
        [](CoverContext& c) { ClearBackground(c.workspace); }, &HasWorkspace},
    // The "&View" list: the active workspace's zoom, and the rulers' unit, a setting every
    // workspace follows.
    Row{"ZoomIn", "Zoom In", -1, "Ctrl++; Ctrl+=",
        [](CoverContext& c) { c.workspace->zoomIn(); }, &HasWorkspace},
    Row{"ZoomOut", "Zoom Out", -1, "Ctrl+-",
        [](CoverContext& c) { c.workspace->zoomOut(); }, &HasWorkspace},
    Row{"ZoomFit", "Fit Page", -1, "Ctrl+0",
        [](CoverContext& c) { c.workspace->zoomToFit(); }, &HasWorkspace},
    Row{"ActualSize", "Actual Size", -1, "Ctrl+1",
        [](CoverContext& c) { c.workspace->setZoom(1.0); }, &HasWorkspace},
    Row{"RulerInches", "Rulers in Inches", -1, "", [](CoverContext& c) {
            Settings settings;
            // The stored setting decides the direction, not a button or the active workspace. The
            // new unit is saved first and then pushed to the workspaces already open, so all of
            // them agree even if one showed another unit before.
            const RulerUnit unit = settings.rulerUnit() == RulerUnit::Inch ? RulerUnit::Centimetre
                                                                           : RulerUnit::Inch;
            settings.setRulerUnit(unit);
            for (WorkspaceWindow* workspace : c.host.openWorkspaces()) {
                workspace->setRulerUnit(unit);
            }
        }},
    Row{"PrinterCalibration", "Printer calibration...", -1, "", &ShowPrinterCalibration},
    Row{"mnuPreview", "Preview", 37, "", [](CoverContext& c) {
            const WorkspaceDocument& document = c.workspace->document();
            c.host.showPreview(Snapshot(document), document.twipsPerPixel());
            c.workspace->RefreshImage();
        }, &HasWorkspace},
    Row{"HelpTopic", "&Help Topics", 39, "",
        [](CoverContext& c) { OpenPage(c, Identity().sHelpPage); }},
    Row{"Support", "&Support", -1, "", [](CoverContext& c) { OpenPage(c, Identity().sSupportPage); }},
    Row{"About", "&About", -1, "", [](CoverContext& c) { c.host.showAbout(); }},
    // The hidden "&Save" list keeps these keys and runs nothing.
    Row{"Savecurrentside", "Save current side", -1, "", nullptr},
    Row{"Savefrontside", "Save front side", -1, "", nullptr},
    Row{"Savebackside", "Save back side", -1, "", nullptr},
    Row{"Savebothsides", "Save both sides", -1, "", nullptr},
    // The hidden window menu.
    Row{"mnuRefreshImage", "Refresh Image", -1, "F5",
        [](CoverContext& c) { c.workspace->RefreshImage(); }, &HasWorkspace},

    // The toolbars' own commands. Page size:
    Row{"ApplyWidth", "", 1, "", &ApplyPageSize},
    Row{"ApplyHeight", "", 2, "", &ApplyPageSize},
    // "Refresh" always sizes the start-up workspace.
    Row{"Refresh", "Refresh", 3, "", [](CoverContext& c) {
            // Two separate checks, because the workspace that is sized and the one that is redrawn
            // can differ. With the start-up workspace closed no size is applied, but the active
            // one is still redrawn.
            if (WorkspaceWindow* first = c.host.startupWorkspace()) {
                SetPageSizeFromBoxes(c, first);
            }
            if (c.workspace != nullptr) {
                c.workspace->RefreshImage();
            }
        }},
    // Objects:
    Row{"Deselect", "", 4, "", [](CoverContext& c) { c.workspace->Deselect(); }, &HasWorkspace},
    Row{"BackgroundList", "Background", 7, "", [](CoverContext& c) { c.host.showBackgroundList(); }},
    // The selected text object:
    Row{"BackStyle", "Back style", 9, "", [](CoverContext& c) {
            // Any value other than 1 becomes 1 here, while the border switches below turn any
            // value other than 0 into 0.
            EditText(c, [](T& t) { t.backStyle = t.backStyle == 1 ? 0 : 1; });
        }, &TextSelected},
    Row{"AutoSize", "Auto size", 10, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.autoSize = !t.autoSize; });
        }, &TextSelected},
    Row{"FontName", "", -1, "", [](CoverContext& c) {
            EditText(c, [&c](T& t) { t.fontName = c.choice; });
        }, &TextSelected},
    Row{"FontSize", "", -1, "", [](CoverContext& c) {
            // The box's entry is free text: if it does not parse as a number, or IsFontSize
            // refuses the number, the object keeps its size and no message appears.
            if (const auto size = ParseSingle(c.choice); size && IsFontSize(*size)) {
                EditText(c, [value = *size](T& t) { t.fontSize = value; });
            }
        }, &TextSelected},
    Row{"MoreSize", "More size", 11, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontSize = SteppedFontSize(t.fontSize, 1.0f); });
        }, &TextSelected},
    Row{"LessSize", "Less size", 12, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontSize = SteppedFontSize(t.fontSize, -1.0f); });
        }, &TextSelected},
    Row{"Bold", "Bold", 13, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontBold = !t.fontBold; });
        }, &TextSelected},
    Row{"Italic", "Italic", 14, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontItalic = !t.fontItalic; });
        }, &TextSelected},
    Row{"Underline", "Under line", 15, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontUnderline = !t.fontUnderline; });
        }, &TextSelected},
    Row{"Strikeout", "Strikeout", 16, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.fontStrikethru = !t.fontStrikethru; });
        }, &TextSelected},
    Row{"LeftAlign", "Left align", 17, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.alignment = 0; });
        }, &TextSelected},
    Row{"CenterAlign", "Center align", 18, "", [](CoverContext& c) {
            // The codes do not follow the order of the buttons: left is 0, right is 1 and centre
            // is 2.
            EditText(c, [](T& t) { t.alignment = 2; });
        }, &TextSelected},
    Row{"RightAlign", "Right align", 19, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.alignment = 1; });
        }, &TextSelected},
    Row{"TextBorder", "Broder", 20, "", [](CoverContext& c) {
            EditText(c, [](T& t) { t.borderStyle = t.borderStyle == 0 ? 1 : 0; });
        }, &TextSelected},
    Row{"TextBackColor", "Background color", 21, "", [](CoverContext& c) {
            ChooseTextColor(c, [](T& t, ColorRef value) { t.backColor = value; });
        }, &TextSelected},
    Row{"TextForeColor", "Font color", 22, "", [](CoverContext& c) {
            ChooseTextColor(c, [](T& t, ColorRef value) { t.foreColor = value; });
        }, &TextSelected},
    // The selected picture object:
    Row{"PictureResize", "Resize", 23, "", [](CoverContext& c) {
            EditPicture(c, [](P& p) { p.stretch = !p.stretch; });
        }, &PictureSelected},
    Row{"PictureBorder", "Broder", 20, "", [](CoverContext& c) {
            EditPicture(c, [](P& p) { p.borderStyle = p.borderStyle == 0 ? 1 : 0; });
        }, &PictureSelected},
    Row{"FitToPage", "Fit to page", 41, "", &FitPictureToPage, &PictureSelected},
    // The view switches keep their state in their buttons' pressed look.
    Row{"Rules", "Rules", 6, "", &ToggleRulers},
    Row{"Borders", "Broders", 20, "", &TogglePageBorders},
    // The button has switched itself.
    Row{"DiskMap", "Disk map", 38, "", [](CoverContext& c) {
            // Only reads the state, unlike the two switches above. Calling Toggle here would flip
            // the button a second time and undo the user's click.
            const bool shown = c.host.isPressed("DiskMap");
            SetDiscOutlines(c, shown);
            c.host.showDiscOutlines(shown);
        }},

    // The "&Page" list: the page sizes of the media templates. "Custom size" runs nothing; its
    // mark shows a page of no template's size.
    Row{"TemplateCdFront", "CD jewel case front (120 x 120 mm)", -1, "", &UseTemplate<kCdFront>,
        &HasWorkspace},
    Row{"TemplateCdInlay", "CD inlay tray card (151 x 118 mm)", -1, "", &UseTemplate<kCdInlay>,
        &HasWorkspace},
    Row{"TemplateDisc", "CD/DVD disc label (118 mm, 41 mm hole)", -1, "", &UseTemplate<kDisc>,
        &HasWorkspace},
    Row{"TemplateDiscSmallHub", "Disc label with small hub (118 mm, 22 mm hole)", -1, "",
        &UseTemplate<kDiscSmallHub>, &HasWorkspace},
    Row{"TemplateDvdWrap", "DVD case wrap (273 x 183 mm)", -1, "", &UseTemplate<kDvdWrap>,
        &HasWorkspace},
    Row{"TemplateDvdSlim", "Slim DVD case wrap (260 x 183 mm)", -1, "", &UseTemplate<kDvdSlim>,
        &HasWorkspace},
    Row{"TemplateCustom", "Custom size", -1, "", nullptr},
    // The label products people buy, from the installed catalogue.
    Row{"LabelStock", "Label stock...", -1, "", &ShowLabelStock, &HasWorkspace},
    // In "&Tools": what will not print as it shows.
    Row{"CheckCover", "Check cover", -1, "", &ShowCoverCheck, &HasWorkspace},
};
// clang-format on

const CommandTable<CoverContext> kTable{kRows};

} // namespace

// Gives the index within the kind, not the whole reference, so callers must go on with the same
// kind. With picture 3 selected, asking for Picture gives 3 and asking for Text gives nothing.
std::optional<int> SelectedObject(const CoverContext& context, ObjectKind kind) {
    if (context.workspace == nullptr) {
        return std::nullopt;
    }
    const WorkspaceDocument& document = context.workspace->document();
    const std::optional<ObjectRef>& selected = document.SelectedItem();
    if (!selected || selected->kind != kind) {
        return std::nullopt;
    }
    // A selection can still name an object that is no longer loaded, so having the right kind is
    // not enough. Texts and pictures are looked up separately, and a null result counts as no
    // selection. The edit helpers and the row tests depend on this.
    const bool loaded = kind == ObjectKind::Text ? document.label(selected->index) != nullptr
                                                 : document.image(selected->index) != nullptr;
    return loaded ? std::optional<int>(selected->index) : std::nullopt;
}

// Hands out the one table of this source file by reference. It is a namespace-scope object, so
// initialisers of globals in other source files should not count on it being built yet.
const CommandTable<CoverContext>& CoverCommands() {
    return kTable;
}

} // namespace zelvo
