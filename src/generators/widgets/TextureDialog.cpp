/*
 * Lets the user pick a picture from a folder's list and lays it over the page, stamped once or
 * tiled. OpenInMode() calls setUp(), which resets both sets of values, has the document keep the
 * page, fills the list and loads its first file. loadFile() fills picture_, which both modes
 * share, and changes in the tube's pane reach the placement frame through tubeValueChanged().
 * run() hands the mode's values and picture_ to the document, and reject() puts the kept page
 * back.
 */
#include "TextureDialog.h"

#include "generators/model/GeneratorCanvas.h"
#include "generators/widgets/ParameterPane.h"
#include "generators/widgets/PreviewDialog.h"
#include "platform/model/Settings.h"
#include "platform/model/ShownText.h"
#include "platform/model/Units.h"
#include "platform/widgets/DialogService.h"
#include "raster/model/BufferFiles.h"
#include "raster/model/PixelBufferImage.h"

#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

constexpr int kPreviewSide = 130;

// A folder as the dialog shows and keeps it: ending in "/".
QString WithSlash(const QString& folder) {
    // "C:/Pics" becomes "C:/Pics/", while a drive root such as "C:/" comes back unchanged.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

const QStringList& TextureDialog::TubePatterns() {
    static const QStringList patterns = {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png"};
    return patterns;
}

// The same five patterns as the tube's in another order. showFolder() sorts by name, so the order
// does not show in the list.
const QStringList& TextureDialog::TexturePatterns() {
    static const QStringList patterns = {"*.jpg", "*.bmp", "*.gif", "*.jpeg", "*.png"};
    return patterns;
}

TextureDialog::TextureDialog(GeneratorCanvas& document, DialogService& dialogs, QFrame& frame,
                             std::function<void()> pageChanged, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), dialogs_(dialogs), placementFrame_(frame),
      pageChanged_(std::move(pageChanged)), tube_(GeneratorKind::Tube),
      texture_(GeneratorKind::Texture) {
    setObjectName(QStringLiteral("frmEditorTexture"));
    setWindowTitle(QStringLiteral("Object Editor"));
    setModal(false);
    build();
    setFixedSize(TwipsToPixels(6090), TwipsToPixels(8130));
}

void TextureDialog::build() {
    txtDir_ = new QLineEdit(this);
    txtDir_->setObjectName(QStringLiteral("txtDir"));
    txtDir_->setReadOnly(true);
    openDirectory_ = new QPushButton(QStringLiteral("Open Directory"), this);
    openDirectory_->setObjectName(QStringLiteral("openDirectory"));
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("fileList"));
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setScaledContents(true); // stretched to fill, the aspect not kept
    preview_->setFrameShape(QFrame::Box);
    sizeLabel_ = new QLabel(this);
    sizeLabel_->setObjectName(QStringLiteral("sizeLabel"));
    sizeLabel_->setAlignment(Qt::AlignCenter);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #C00000;"));
    const PreviewButtons buttons = MakePreviewButtons(this);
    showMe_ = buttons.showMe;
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* column = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout();
    folderRow->addWidget(txtDir_, 1);
    folderRow->addWidget(openDirectory_);
    column->addLayout(folderRow);
    column->addWidget(new QLabel(QStringLiteral("Directory images:"), this));
    auto* listRow = new QHBoxLayout();
    listRow->addWidget(fileList_, 1);
    auto* previewColumn = new QVBoxLayout();
    previewColumn->addWidget(preview_);
    previewColumn->addWidget(sizeLabel_);
    previewColumn->addStretch(1);
    listRow->addLayout(previewColumn);
    column->addLayout(listRow, 1);
    column->addWidget(message_);
    // Each pane keeps a reference to its values and writes the user's changes straight into them,
    // so run() can read tube_ or texture_ without asking the pane.
    tubePane_ = new ParameterPane(tube_, dialogs_, this);
    texturePane_ = new ParameterPane(texture_, dialogs_, this);
    tubeFrame_ = buildFrame("Frame1_0", tubePane_);
    textureFrame_ = buildFrame("Frame1_1", texturePane_);
    column->addWidget(tubeFrame_);
    column->addWidget(textureFrame_);
    column->addLayout(buttons.row);

    connect(openDirectory_, &QPushButton::clicked, this, &TextureDialog::chooseFolder);
    // itemClicked answers a mouse click and is not sent by setCurrentRow(), which is why setUp()
    // calls loadFile() itself after selecting the first row.
    connect(fileList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { loadFile(fileList_->row(item)); });
    // Only the tube's pane is listened to: the texture has no placement frame that must follow its
    // values.
    connect(tubePane_, &ParameterPane::valueChanged, this, &TextureDialog::tubeValueChanged);
    connect(showMe_, &QPushButton::clicked, this, [this] { run(false); });
    connect(ok_, &QPushButton::clicked, this, [this] { run(true); });
    connect(cancel_, &QPushButton::clicked, this, &TextureDialog::reject);
}

QGroupBox* TextureDialog::buildFrame(const char* objectName, ParameterPane* pane) {
    auto* frame = new QGroupBox(QStringLiteral("Adjustments"), this);
    frame->setObjectName(QLatin1String(objectName));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    pane->setParent(frame);
    layout->addWidget(pane);
    return frame;
}

void TextureDialog::OpenInMode(Mode mode) {
    if (isVisible()) {
        document_.RestoreSavedPicture();
        pageChanged_();
    }
    mode_ = mode;
    setUp();
    show();
    raise();
    activateWindow();
}

void TextureDialog::setUp() {
    const PixelBuffer& page = document_.pagePixels();
    QString folder = Settings().picturesPath();
    if (folder.isEmpty()) {
        folder = WithSlash(TexturesFolder());
    }
    txtDir_->setText(folder);
    setWindowTitle(QStringLiteral("Object Editor"));
    // Reset before a file is loaded, because loadFile() sets the scales and centres the frame on
    // top of these values.
    tube_.resetForOpening(page.width(), page.height());
    texture_.resetForOpening(page.width(), page.height());
    tubeFrame_->hide();
    textureFrame_->hide();
    // Has to come after OpenInMode() has taken back a preview and before the user can ask for a
    // new one, as this is the page that reject() returns to.
    document_.KeepSavedPicture();
    if (mode_ == PictureTube) {
        tubeFrame_->show();
        showFolder(folder, TubePatterns());
        placementFrame_.show();
        placementFrame_.raise();
    } else {
        textureFrame_->show();
        showFolder(TexturesFolder(), TexturePatterns());
        placementFrame_.hide();
    }
    if (fileList_->count() > 0) {
        fileList_->setCurrentRow(0);
        loadFile(0);
    } else {
        centreFrame(); // for the picture loaded at an earlier opening, if any
    }
    // The tube's pane needs no refresh here: both branches above end in centreFrame(), which
    // refreshes it.
    texturePane_->refresh();
}

void TextureDialog::showFolder(const QString& folder, const QStringList& patterns) {
    // Set together with the list, because loadFile() joins the bare file names in the list to this
    // folder. With a missing folder the list stays empty and only the message tells why.
    listFolder_ = folder;
    fileList_->clear();
    const QDir dir(folder);
    if (!dir.exists()) {
        message_->setText(
            QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Without QDir::CaseSensitive the patterns match "PHOTO.JPG" as well as "photo.jpg".
    fileList_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // A list with pictures clears the line, so that a message about the folder shown before does
    // not linger.
    message_->setText(fileList_->count() == 0 ? QStringLiteral("The folder %1 holds no pictures.")
                                                    .arg(QDir::toNativeSeparators(folder))
                                              : QString());
}

void TextureDialog::loadFile(int row) {
    QListWidgetItem* item = fileList_->item(row);
    if (item == nullptr) {
        return;
    }
    // Read into a local buffer and moved into picture_ only on success, so a failed read cannot
    // damage the picture already in use.
    PixelBuffer read;
    QString error;
    const QString path = QDir(listFolder_).filePath(item->text());
    if (ReadPictureIntoBuffer(path, &read, &error)) {
        picture_ = std::move(read);
        tube_.setFile(path); // the one picture of the dialog serves both modes
        texture_.setFile(path);
        preview_->setPixmap(QPixmap::fromImage(ImageFromPixelBuffer(picture_)));
        message_->clear();
    } else {
        // The picture loaded before stays; the frame below is placed for it.
        message_->setText(
            QStringLiteral("%1 cannot be read: %2").arg(ShownName(item->text()), error));
    }
    // Describes picture_, not the clicked file: after a failed read it still gives the size of the
    // earlier picture, or nothing when there has been none.
    sizeLabel_->setText(
        picture_.empty() ? QString()
                         : QStringLiteral("%1 X %2").arg(picture_.width()).arg(picture_.height()));
    // Both scales go back to 100 whether or not the read worked. centreFrame() then brings the
    // controls and the frame in line.
    tube_.setValue("scale-x", 100);
    tube_.setValue("scale-y", 100);
    centreFrame();
}

void TextureDialog::tubeValueChanged(const QString& name) {
    if (name == QLatin1String("scale-x") || name == QLatin1String("scale-y")) {
        // With the lock on, moving "scale-x" to 150 also makes "scale-y" 150. The second value is
        // written to tube_ directly and shown by the refresh in centreFrame(), which announces
        // nothing, so this slot is not entered again.
        if (tube_.value("lock") != 0) {
            const int scale = tube_.value(name.toStdString());
            tube_.setValue(name == QLatin1String("scale-x") ? "scale-y" : "scale-x", scale);
        }
        centreFrame();
    } else if (name == QLatin1String("x") || name == QLatin1String("y")) {
        placeFrame(); // the frame may lie partly or wholly off the page
    }
}

// FitPlacementFrame: the frame sized by the scales and centred on the page, so that a change of
// scale brings it back to the middle; the offsets follow it.
void TextureDialog::centreFrame() {
    const PixelBuffer& page = document_.pagePixels();
    // The new offsets must be in tube_ first, since the refresh and placeFrame() both read them
    // from there.
    tube_.centreTubeFrame(page.width(), page.height(), picture_.width(), picture_.height());
    tubePane_->refresh();
    placeFrame();
}

void TextureDialog::placeFrame() {
    const GeneratorValues::Frame frame = tube_.tubeFrame(picture_.width(), picture_.height());
    // setGeometry() counts from the top-left corner of the frame's parent widget, so a negative
    // left or top puts part of the frame outside it.
    placementFrame_.setGeometry(frame.left, frame.top, frame.width, frame.height);
}

void TextureDialog::chooseFolder() {
    const QString chosen = dialogs_.BrowseForFolder(QStringLiteral("Open directory"),
                                                    txtDir_->text(), this, true, true, false);
    // No choice leaves the folder box, the list and the stored setting as they were.
    if (chosen.isEmpty()) {
        return;
    }
    const QString folder = WithSlash(chosen);
    txtDir_->setText(folder);
    // Nothing is loaded from the new folder yet: picture_ stays the earlier one until the user
    // clicks a name.
    showFolder(folder, mode_ == PictureTube ? TubePatterns() : TexturePatterns());
    // Stored at once, whatever becomes of the dialog, and read back by setUp() at the next
    // opening.
    Settings().setPicturesPath(folder);
}

// "Show me" and OK: from the page as the dialog found it, the picture stamped or tiled into the
// scratch picture and blended over the page; OK takes the undo snapshot first and closes.
void TextureDialog::run(bool apply) {
    // Returns before the page is touched, and for OK as well the dialog stays open with the
    // message.
    if (picture_.empty()) {
        message_->setText(QStringLiteral("No picture is loaded: there is nothing to lay over "
                                         "the page."));
        return;
    }
    if (apply) {
        document_.ApplyGenerator(values(), &picture_);
    } else {
        document_.PreviewGenerator(values(), &picture_);
    }
    pageChanged_();
    if (apply) {
        // The frame is a widget handed in from outside, so hiding the dialog does not hide it.
        // accept() leaves the applied page in place, where reject() would put the kept one back.
        placementFrame_.hide();
        accept();
    }
}

// Cancel, Escape and the close box: the page as the dialog found it, the frame hidden.
void TextureDialog::reject() {
    // The values need no undoing, because setUp() resets them at every opening.
    document_.RestoreSavedPicture();
    pageChanged_();
    placementFrame_.hide();
    QDialog::reject();
}

} // namespace zelvo
