/*
 * Hosts the Object Editor: a menu bar, a left column about the loaded picture, and a viewport in
 * which the page widget is moved about by two scroll bars. A menu choice reaches runCommand, which
 * wraps the document, services and this window in a context and runs the command's row. Handlers
 * answer through the view methods here, above all pageChanged, which resizes the page widget and
 * then places it and the bars. The dialogs work on the one document, and most are made on first
 * use. Closing normally just hides the window, so its state lives on.
 */
#include "EditorWindow.h"

#include "editor/widgets/CopyScaledDialog.h"
#include "editor/widgets/EditorPageView.h"
#include "generators/widgets/BorderDialog.h"
#include "generators/widgets/GeneratorDialog.h"
#include "generators/widgets/TextureDialog.h"
#include "platform/kernels/Numbers.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Colors.h"
#include "platform/model/ShownText.h"
#include "platform/model/Units.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DialogService.h"
#include "raster/model/PixelBufferImage.h"
#include "text/widgets/NewTextDialog.h"
#include "text/widgets/TextEditorWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>

namespace zelvo {

namespace {

// The left column: the page caption, the project name, the size of the loaded picture and its
// thumbnail, whose frame's corner is at (18, 387).
constexpr int kViewportLeft = 165;
// The least width and height of the viewport in pixels, used even where the window leaves less
// room.
constexpr int kLeastViewport = 120;

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Decides which bars a page needs and what they range over. With a page of 795 x 700, an inner
// area of 800 x 600 and bars 16 thick, the height needs a vertical bar, which cuts the width to
// 784. Now 795 no longer fits, so a horizontal bar comes too and the height drops to 584. The
// minimums are 784 - 795 = -11 and 584 - 700 = -116, the small steps 261 and 195.
EditorScrollLayout ArrangeEditorScroll(QSize page, QSize inner, QSize bars) {
    int vw = inner.width();
    int vh = inner.height();
    bool needH = page.width() > vw;
    if (needH) {
        vh -= bars.height();
    }
    const bool needV = page.height() > vh;
    if (needV) {
        vw -= bars.width();
        // The vertical bar has just taken width, so a page that fitted before may not fit now. The
        // height needs no second look: needV is already true here.
        if (!needH) {
            needH = page.width() > vw;
            if (needH) {
                vh -= bars.height();
            }
        }
    }
    vw = std::max(vw, kLeastViewport);
    vh = std::max(vh, kLeastViewport);
    EditorScrollLayout layout;
    layout.viewport = QSize(vw, vh);
    layout.hbarShown = needH;
    layout.hbarMinimum = needH ? vw - page.width() : 0;
    layout.hbarSmallStep = RoundHalfEvenToInt(vw / 3.0);
    layout.vbarShown = needV;
    layout.vbarMinimum = needV ? vh - page.height() : 0;
    layout.vbarSmallStep = RoundHalfEvenToInt(vh / 3.0);
    return layout;
}

EditorWindow::EditorWindow(DialogService& dialogs, EditorHost& host, CoverHandBack& handBack,
                           QWidget* owner)
    : QWidget(owner, Qt::Window), dialogs_(dialogs), host_(host), handBack_(handBack) {
    setObjectName(QStringLiteral("objectEditor"));
    setWindowTitle(QStringLiteral("Object Editor"));
    setFont(InterfaceFont());
    // Comes first because the rest relies on its widgets: the callbacks below use page_, and the
    // menu is filled into menuBar_.
    buildControls();
    textEditor_ = new TextEditorWindow(
        document_, dialogs_, [this](int line) { page_->updateLine(line); },
        [this] { page_->followPage(); }, [this] { return host_.applicationClosing(); }, this);
    actions_ = FillEditorMenuBar(*menuBar_, [this](const EditorMenuEntry& entry) {
        runCommand(entry.command, entry.argument);
    });
    // The design size, grown where the whole menu bar or the thumbnail's frame (with the margin
    // its left edge has) would not show in it.
    const QRect thumbnail = ThumbnailRect(130, 130).toAlignedRect(); // one that fills its frame
    // At 15 twips a pixel the design size is 547 x 417. QRect::bottom() is the last row inside the
    // rectangle, hence the + 1 before the margin is added.
    resize(std::max(TwipsToPixels(8205), menuBar_->sizeHint().width()),
           std::max(TwipsToPixels(6255), thumbnail.bottom() + 1 + thumbnail.left()));
    // Has to follow the filling of actions_, where it finds the menu action to disable. The two
    // calls after it bring the left column and the page into step with the document before the
    // window is first shown.
    setAppliesToSource(false);
    loadedPictureChanged();
    pageChanged();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildControls() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    pageName_ = MakeLabel(this, "pageName", QRect(8, 30, 150, 20));
    pageName_->setText(QStringLiteral("FRONTSIDE"));
    pageName_->setStyleSheet(QStringLiteral("font-weight: bold; color: #C00000;"));
    projectName_ = MakeLabel(this, "projectName", QRect(8, 52, 150, 20));
    projectName_->setText(document_.projectName());
    projectName_->setStyleSheet(QStringLiteral("font-weight: bold; color: #0000C0;"));
    sizeLabel_ = MakeLabel(this, "sizeLabel", QRect(18, 360, 130, 20));
    sizeLabel_->setFrameShape(QFrame::Box);
    thumbnail_ = new QLabel(this);
    thumbnail_->setObjectName(QStringLiteral("thumbnail"));
    thumbnail_->setScaledContents(true);
    picScroller_ = new QWidget(this);
    picScroller_->setObjectName(QStringLiteral("picScroller"));
    picScroller_->setAutoFillBackground(true);
    // As a child of picScroller_ the page is clipped to the viewport, and scrolling is simply
    // moving it to a negative position.
    page_ = new EditorPageView(document_, picScroller_);
    // A child of the page, so its coordinates are page pixels and it scrolls along with the page.
    placementFrame_ = new QFrame(page_);
    placementFrame_->setObjectName(QStringLiteral("placementFrame"));
    placementFrame_->setStyleSheet(
        QStringLiteral("#placementFrame { border: 1px dotted black; background: transparent; }"));
    placementFrame_->hide();
    // The bars' values are the page's offset, from 0 down to a negative number; shown inverted,
    // so that the handle starts at the left or top and moving it on shows the rest of the page.
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("hbar"));
    hbar_->setInvertedAppearance(true);
    hbar_->setInvertedControls(true);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("vbar"));
    vbar_->setInvertedAppearance(true);
    vbar_->setInvertedControls(true);
    connect(hbar_, &QScrollBar::valueChanged, this,
            [this](int value) { page_->move(value, page_->y()); });
    connect(vbar_, &QScrollBar::valueChanged, this,
            [this](int value) { page_->move(page_->x(), value); });
}

// The dialog is a child of this window, which deletes it. The placement frame is lent to it and
// also to the texture dialog, so the two must not be open together; the commands call
// cancelOpenPreviews before opening either.
CopyScaledDialog& EditorWindow::copyScaledDialog() {
    if (copyScaled_ == nullptr) {
        copyScaled_ = new CopyScaledDialog(
            document_, *placementFrame_, [this] { page_->update(); }, this);
    }
    return *copyScaled_;
}

GeneratorDialog& EditorWindow::generatorDialog() {
    if (generator_ == nullptr) {
        generator_ = new GeneratorDialog(
            document_, dialogs_, [this] { page_->update(); }, this);
    }
    return *generator_;
}

BorderDialog& EditorWindow::borderDialog() {
    if (border_ == nullptr) {
        border_ = new BorderDialog(
            document_, dialogs_, [this] { page_->update(); }, this);
    }
    return *border_;
}

TextureDialog& EditorWindow::textureDialog() {
    if (texture_ == nullptr) {
        texture_ = new TextureDialog(
            document_, dialogs_, *placementFrame_, [this] { page_->update(); }, this);
    }
    return *texture_;
}

// Its callback is followPage rather than a plain update, since clearing all text changes many
// lines at once and their remembered rectangles must be renewed.
NewTextDialog& EditorWindow::newTextDialog() {
    if (newText_ == nullptr) {
        newText_ = new NewTextDialog(
            document_, dialogs_, [this] { page_->followPage(); }, this);
    }
    return *newText_;
}

// Goes through reject(), the dialogs' cancel path, instead of hiding them. A dialog not made yet
// is null and is passed over. The copy and border dialogs are missing from the list because they
// run through exec(), which blocks the menu while they are open.
void EditorWindow::cancelOpenPreviews() {
    for (QDialog* open : std::initializer_list<QDialog*>{generator_, texture_}) {
        if (open != nullptr && open->isVisible()) {
            open->reject();
        }
    }
}

void EditorWindow::OpenForPicture(const QString& file) {
    LoadPic(file);
    setAppliesToSource(true);
    show();
    raise();
    activateWindow();
}

// Loads nothing, so the page stays as it was last left. Applying to a source is switched off
// because the editor was not opened on a picture object.
void EditorWindow::ShowAsItIs() {
    setAppliesToSource(false);
    show();
    raise();
    activateWindow();
}

void EditorWindow::LoadPic(const QString& path) {
    QString reason;
    if (!WhileBusy([&] { return document_.LoadPic(path, &reason); })) {
        dialogs_.ShowMessage(this, QStringLiteral("The picture ") + ShownName(path) +
                                       QStringLiteral(" could not be opened: ") + reason);
        return;
    }
    loadedPictureChanged();
    pageChanged();
}

// Two things have to change together: the flag, which the "UpdatePic" row asks for before it may
// run, and the action, whose enabled state the user sees.
void EditorWindow::setAppliesToSource(bool applies) {
    appliesToSource_ = applies;
    if (QAction* apply = actionFor(QStringLiteral("UpdatePic"))) {
        apply->setEnabled(applies);
    }
}

// The context lives for this one call. A handler that leaves a modeless dialog open must not let
// it keep a reference to the context.
void EditorWindow::runCommand(const QString& command, int argument) {
    EditorContext context{document_, dialogs_, *this, host_, handBack_, argument};
    EditorCommands().run(command, context);
}

// Matches the argument as well, because entries such as the flips share one command: "Flip" with 2
// is the third of them. Returns null when no entry matches.
QAction* EditorWindow::actionFor(const QString& command, int argument) const {
    for (const EditorMenuAction& made : actions_) {
        if (made.entry.command == command && made.entry.argument == argument) {
            return made.action;
        }
    }
    return nullptr;
}

// The order matters: followPage gives the page widget its new size, and placePage computes from
// that size.
void EditorWindow::pageChanged() {
    page_->followPage();
    placePage();
}

void EditorWindow::loadedPictureChanged() {
    const PixelBuffer& loaded = document_.loadedPicture();
    if (loaded.empty()) {
        sizeLabel_->clear();
        thumbnail_->hide();
        return;
    }
    sizeLabel_->setText(QStringLiteral("%1 X %2").arg(loaded.width()).arg(loaded.height()));
    // The picture is handed over at full size; the label's scaled contents shrink it to the
    // rectangle set next.
    thumbnail_->setPixmap(QPixmap::fromImage(ImageViewOfPixelBuffer(loaded)));
    thumbnail_->setGeometry(ThumbnailRect(loaded.width(), loaded.height()).toRect());
    thumbnail_->show();
}

// Works in three steps: centre the page on each axis where the window is larger, let
// ArrangeScrollbars settle the bars, then take the offset from each bar that shows. An axis
// without a bar keeps the centred position.
void EditorWindow::placePage() {
    if (isMinimized()) {
        return;
    }
    const int pageWidth = page_->width();
    const int pageHeight = page_->height();
    const int left = width() > pageWidth ? width() / 2 - pageWidth / 2 : 0;
    const int top = height() > pageHeight ? height() / 2 - pageHeight / 2 - 35 : 0;
    page_->move(left, top);
    // The test that follows uses isVisibleTo, not isVisible, which would be false for both bars
    // while the window itself is hidden, as it is during construction.
    ArrangeScrollbars();
    // Where a bar shows, it holds the page's offset on its axis.
    page_->move(hbar_->isVisibleTo(this) ? hbar_->value() : page_->x(),
                vbar_->isVisibleTo(this) ? vbar_->value() : page_->y());
}

void EditorWindow::ArrangeScrollbars() {
    const int top = menuBar_->sizeHint().height();
    const QSize inner(width() - kViewportLeft, height() - top);
    // The thickness of each bar: the height of the horizontal one and the width of the vertical
    // one.
    const QSize bars(hbar_->sizeHint().height(), vbar_->sizeHint().width());
    const EditorScrollLayout layout = ArrangeEditorScroll(page_->size(), inner, bars);
    const QSize view = layout.viewport;
    // New ranges and a bar that goes away change the bars' values without moving the page, which
    // the placement has just put in its place; the placement then follows the bars that show.
    const QSignalBlocker quietH(hbar_);
    const QSignalBlocker quietV(vbar_);
    hbar_->setGeometry(kViewportLeft, top + view.height(), view.width(), bars.height());
    // setRange pulls the current value into the new range, so the scroll position survives where
    // it can: at -300 with a new minimum of -116, it becomes -116.
    hbar_->setRange(layout.hbarMinimum, 0);
    hbar_->setSingleStep(layout.hbarSmallStep);
    hbar_->setPageStep(picScroller_->width());
    hbar_->setVisible(layout.hbarShown);
    if (!layout.hbarShown) {
        hbar_->setValue(0);
    }
    vbar_->setGeometry(kViewportLeft + view.width(), top, bars.width(), view.height());
    vbar_->setRange(layout.vbarMinimum, 0);
    vbar_->setSingleStep(layout.vbarSmallStep);
    vbar_->setPageStep(picScroller_->height());
    vbar_->setVisible(layout.vbarShown);
    if (!layout.vbarShown) {
        vbar_->setValue(0);
    }
    picScroller_->setGeometry(kViewportLeft, top, view.width(), view.height());
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the children, so the menu bar must be stretched by hand at each resize.
    menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
    placePage();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // When the program is ending the close has to be accepted, as ignoring it would keep the
    // window open.
    if (host_.applicationClosing()) {
        event->accept();
        return;
    }
    // Only hidden: its pages, undo and text lines are there when it is shown again.
    event->ignore();
    hide();
    // The window may have no owner; where it has one, the focus goes back there.
    if (QWidget* owner = parentWidget()) {
        owner->activateWindow();
    }
}

} // namespace zelvo
