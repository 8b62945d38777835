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
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

const QStringList& TextureDialog::TubePatterns() {
    static const QStringList patterns = {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png"};
    return patterns;
}

const QStringList& TextureDialog::TexturePatterns() {
    static const QStringList patterns = {"*.jpg", "*.bmp", "*.gif", "*.jpeg", "*.png"};
    return patterns;
}

TextureDialog::TextureDialog(GeneratorCanvas& document, DialogService& dialogs, QFrame& frame,
                             std::function<void()> pageChanged, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), dialogs_(dialogs), shape1_(frame), pageChanged_(std::move(pageChanged)),
      tube_(GeneratorKind::Tube), texture_(GeneratorKind::Texture) {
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
    command4_ = new QPushButton(QStringLiteral("Open Directory"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kPreviewSide, kPreviewSide);
    image1_->setScaledContents(true); // stretched to fill, the aspect not kept
    image1_->setFrameShape(QFrame::Box);
    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setAlignment(Qt::AlignCenter);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #C00000;"));
    const PreviewButtons buttons = MakePreviewButtons(this);
    command3_ = buttons.showMe;
    command1_ = buttons.ok;
    command2_ = buttons.cancel;

    auto* column = new QVBoxLayout(this);
    auto* folderRow = new QHBoxLayout();
    folderRow->addWidget(txtDir_, 1);
    folderRow->addWidget(command4_);
    column->addLayout(folderRow);
    column->addWidget(new QLabel(QStringLiteral("Directory images:"), this));
    auto* listRow = new QHBoxLayout();
    listRow->addWidget(file1_, 1);
    auto* previewColumn = new QVBoxLayout();
    previewColumn->addWidget(image1_);
    previewColumn->addWidget(label4_);
    previewColumn->addStretch(1);
    listRow->addLayout(previewColumn);
    column->addLayout(listRow, 1);
    column->addWidget(message_);
    tubePane_ = new ParameterPane(tube_, dialogs_, this);
    texturePane_ = new ParameterPane(texture_, dialogs_, this);
    tubeFrame_ = buildFrame("Frame1_0", tubePane_);
    textureFrame_ = buildFrame("Frame1_1", texturePane_);
    column->addWidget(tubeFrame_);
    column->addWidget(textureFrame_);
    column->addLayout(buttons.row);

    connect(command4_, &QPushButton::clicked, this, &TextureDialog::chooseFolder);
    connect(file1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { loadFile(file1_->row(item)); });
    connect(tubePane_, &ParameterPane::valueChanged, this, &TextureDialog::tubeValueChanged);
    connect(command3_, &QPushButton::clicked, this, [this] { run(false); });
    connect(command1_, &QPushButton::clicked, this, [this] { run(true); });
    connect(command2_, &QPushButton::clicked, this, &TextureDialog::reject);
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
    tube_.resetForOpening(page.width(), page.height());
    texture_.resetForOpening(page.width(), page.height());
    tubeFrame_->hide();
    textureFrame_->hide();
    document_.KeepSavedPicture();
    if (mode_ == PictureTube) {
        tubeFrame_->show();
        showFolder(folder, TubePatterns());
        shape1_.show();
        shape1_.raise();
    } else {
        textureFrame_->show();
        showFolder(TexturesFolder(), TexturePatterns());
        shape1_.hide();
    }
    if (file1_->count() > 0) {
        file1_->setCurrentRow(0);
        loadFile(0);
    } else {
        centreFrame(); // for the picture loaded at an earlier opening, if any
    }
    texturePane_->refresh();
}

void TextureDialog::showFolder(const QString& folder, const QStringList& patterns) {
    listFolder_ = folder;
    file1_->clear();
    const QDir dir(folder);
    if (!dir.exists()) {
        message_->setText(
            QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Without QDir::CaseSensitive the patterns match "PHOTO.JPG" as well as "photo.jpg".
    file1_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    message_->setText(file1_->count() == 0 ? QStringLiteral("The folder %1 holds no pictures.")
                                                 .arg(QDir::toNativeSeparators(folder))
                                           : QString());
}

void TextureDialog::loadFile(int row) {
    QListWidgetItem* item = file1_->item(row);
    if (item == nullptr) {
        return;
    }
    PixelBuffer read;
    QString error;
    const QString path = QDir(listFolder_).filePath(item->text());
    if (ReadPictureIntoBuffer(path, &read, &error)) {
        picture_ = std::move(read);
        tube_.setFile(path); // the one picture of the dialog serves both modes
        texture_.setFile(path);
        image1_->setPixmap(QPixmap::fromImage(ImageFromPixelBuffer(picture_)));
        message_->clear();
    } else {
        // The picture loaded before stays; the frame below is placed for it.
        message_->setText(
            QStringLiteral("%1 cannot be read: %2").arg(ShownName(item->text()), error));
    }
    label4_->setText(picture_.empty()
                         ? QString()
                         : QStringLiteral("%1 X %2").arg(picture_.width()).arg(picture_.height()));
    tube_.setValue("scale-x", 100);
    tube_.setValue("scale-y", 100);
    centreFrame();
}

void TextureDialog::tubeValueChanged(const QString& name) {
    if (name == QLatin1String("scale-x") || name == QLatin1String("scale-y")) {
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
    tube_.centreTubeFrame(page.width(), page.height(), picture_.width(), picture_.height());
    tubePane_->refresh();
    placeFrame();
}

void TextureDialog::placeFrame() {
    const GeneratorValues::Frame frame = tube_.tubeFrame(picture_.width(), picture_.height());
    shape1_.setGeometry(frame.left, frame.top, frame.width, frame.height);
}

void TextureDialog::chooseFolder() {
    const QString chosen = dialogs_.BrowseForFolder(QStringLiteral("Open directory"),
                                                    txtDir_->text(), this, true, true, false);
    if (chosen.isEmpty()) {
        return;
    }
    const QString folder = WithSlash(chosen);
    txtDir_->setText(folder);
    showFolder(folder, mode_ == PictureTube ? TubePatterns() : TexturePatterns());
    Settings().setPicturesPath(folder);
}

// "Show me" and OK: from the page as the dialog found it, the picture stamped or tiled into the
// scratch picture and blended over the page; OK takes the undo snapshot first and closes.
void TextureDialog::run(bool apply) {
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
        shape1_.hide();
        accept();
    }
}

// Cancel, Escape and the close box: the page as the dialog found it, the frame hidden.
void TextureDialog::reject() {
    document_.RestoreSavedPicture();
    pageChanged_();
    shape1_.hide();
    QDialog::reject();
}

} // namespace zelvo
