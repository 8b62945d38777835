/*
 * Runs a workspace window: it builds the rulers, the frame and the page around its document, keeps
 * them laid out as the window is resized, and turns pointer moves over the page into ruler
 * markers. The picture commands act on the document's current selection and do nothing when that
 * is not a picture object. Closing and destruction both end in one unload, which announces itself
 * and then removes the work folder.
 */
#include "WorkspaceWindow.h"

#include "platform/model/Units.h"
#include "platform/model/WorkDirectories.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/FileFilters.h"
#include "workspace/widgets/PageView.h"
#include "workspace/widgets/RulerWidget.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMouseEvent>

Q_LOGGING_CATEGORY(lcWorkspace, "zelvo.workspace")

namespace zelvo {
namespace {
// Design geometry of the window and its children, in twips.
constexpr float kDesignWidth = 10575.0f;
constexpr float kDesignHeight = 8640.0f;
constexpr float kRulerDepthDown = 225.0f; // vertical ruler at (0, 240)
constexpr float kRulerDepthUp = 195.0f;   // horizontal ruler at (270, 0)
constexpr float kRulerUpLeft = 270.0f;
constexpr float kRulerDownTop = 240.0f;
constexpr float kScrollerLeft = 240.0f;
constexpr float kScrollerTop = 240.0f;
constexpr float kPageOffset = 120.0f; // the page's place inside the frame
} // namespace

WorkspaceWindow::WorkspaceWindow(DialogService& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), document_(QString()) {
    setObjectName(QStringLiteral("frmDraw"));
    setWindowTitle(QStringLiteral("New Workspace"));
    setMouseTracking(true);
    const float tpp = document_.twipsPerPixel();
    resize(TwipsToPixels(kDesignWidth, tpp), TwipsToPixels(kDesignHeight, tpp));

    picRulerDown_ = new RulerWidget(Qt::Vertical, tpp, this);
    picRulerDown_->setObjectName(QStringLiteral("PicRulerDown"));
    // The page's edge measured from the ruler's own start: 240 + 120 - 240 puts zero at 120 twips
    // here, and 240 + 120 - 270 puts it at 90 on the horizontal ruler. Moving the frame, the page
    // or a ruler without the same sum would shift the scale against the page.
    picRulerDown_->setOrigin(kScrollerTop + kPageOffset - kRulerDownTop);
    picRulerDown_->setMarker(240.0f);
    picRulerUp_ = new RulerWidget(Qt::Horizontal, tpp, this);
    picRulerUp_->setObjectName(QStringLiteral("PicRulerUp"));
    picRulerUp_->setOrigin(kScrollerLeft + kPageOffset - kRulerUpLeft);
    picRulerUp_->setMarker(480.0f);

    picScroller_ = new QFrame(this);
    picScroller_->setObjectName(QStringLiteral("picScroller"));
    picScroller_->setFrameShape(QFrame::NoFrame);
    picScroller_->setMouseTracking(true);
    page_ = new PageView(document_, picScroller_);
    page_->move(TwipsToPixels(kPageOffset, tpp), TwipsToPixels(kPageOffset, tpp));

    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("hbar"));
    hbar_->hide();
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("vbar"));
    vbar_->hide();

    timSizer_ = new QTimer(this);
    timSizer_->setObjectName(QStringLiteral("TimSizer"));
    timSizer_->setInterval(50);
    timMove_ = new QTimer(this);
    timMove_->setObjectName(QStringLiteral("TimMove"));
    timMove_->setInterval(50);

    // The page reports twips from its own corner while a marker counts from the ruler's start, so
    // the origin is added: x = 100 on the horizontal ruler gives 90 + 100 = 190.
    connect(page_, &PageView::pointerMoved, this, [this](float x, float y) {
        picRulerUp_->setMarker(picRulerUp_->origin() + x);
        picRulerDown_->setMarker(picRulerDown_->origin() + y);
    });
    // Qt holds back the resize event of a window not yet shown, so the children get their places
    // here first.
    layoutChildren();
}

WorkspaceWindow::~WorkspaceWindow() {
    unload();
}

// Only the rulers and the frame are placed here; the page keeps its fixed offset inside the frame.
// The lengths are held at 0 or more for a window smaller than the offsets.
void WorkspaceWindow::layoutChildren() {
    const float tpp = document_.twipsPerPixel();
    const int scrollerLeft = TwipsToPixels(kScrollerLeft, tpp);
    const int scrollerTop = TwipsToPixels(kScrollerTop, tpp);
    picRulerDown_->setGeometry(0, TwipsToPixels(kRulerDownTop, tpp),
                               TwipsToPixels(kRulerDepthDown, tpp),
                               std::max(0, height() - TwipsToPixels(kRulerDownTop, tpp)));
    picRulerUp_->setGeometry(TwipsToPixels(kRulerUpLeft, tpp), 0,
                             std::max(0, width() - TwipsToPixels(kRulerUpLeft, tpp)),
                             TwipsToPixels(kRulerDepthUp, tpp));
    picScroller_->setGeometry(scrollerLeft, scrollerTop, std::max(0, width() - scrollerLeft),
                              std::max(0, height() - scrollerTop));
}

void WorkspaceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

// Moves over the bare frame arrive here too, because a plain QFrame leaves them unaccepted and Qt
// hands them to the parent; PageView accepts its own, so they stop there.
void WorkspaceWindow::mouseMoveEvent(QMouseEvent* event) {
    emit pointerOverWindow();
    QWidget::mouseMoveEvent(event);
}

void WorkspaceWindow::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// Reached from closeEvent and again from the destructor; the flag lets the work be done once. It
// is set before the signal, so a listener that closes the window again does not start a second
// round. The signal goes out while the folder still exists, and a folder that cannot be removed is
// only logged.
void WorkspaceWindow::unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    emit unloading(this);
    if (!document_.sTmpDir().isEmpty() && !RemoveWorkFolder(document_.sTmpDir())) {
        qCWarning(lcWorkspace) << "could not remove" << document_.sTmpDir();
    }
}

void WorkspaceWindow::AddPicture() {
    FileDialogSettings& settings = dialogs_.fileSettings();
    settings.filters = {MediaFileFilter()};
    settings.title = QStringLiteral("Select Picture");
    const FileDialogResult result = dialogs_.ShowOpenDialog(this, kCentreOnOwner);
    if (result.cancelled || result.count < 1) {
        return;
    }
    const QString chosen = result.folder + QLatin1Char('/') + result.name(1);
    // The selection is looked at after the dialog, so the picture goes into the object selected
    // when the dialog ends. With nothing selected, or a text, the chosen file is dropped without a
    // message.
    const auto& selected = document_.SelectedItem();
    if (!selected || selected->kind != ObjectKind::Picture) {
        return;
    }
    QString reason;
    if (!document_.putPictureFileIntoObject(selected->index, chosen, &reason)) {
        emit failed(tr("The picture \"%1\" could not be used: %2")
                        .arg(QFileInfo(chosen).fileName(), reason));
    }
}

void WorkspaceWindow::PicEditor() {
    const auto& selected = document_.SelectedItem();
    if (!selected || selected->kind != ObjectKind::Picture) {
        return;
    }
    const PictureObject* image = document_.image(selected->index);
    // The selection can name an object the document does not return, and the handler is empty
    // until someone sets it; either way nothing opens.
    if (image == nullptr || !picEditorHandler_) {
        return;
    }
    picEditorHandler_(image->tag);
}

void WorkspaceWindow::RefreshImage() {
    page_->update();
    document_.RefreshImage();
    // The update above only schedules a paint; repaint draws at once, after the document has
    // refreshed its image, so the new picture shows before this returns.
    page_->repaint();
}

void WorkspaceWindow::ClearBackGround() {
    document_.ClearBackGround();
}

} // namespace zelvo
