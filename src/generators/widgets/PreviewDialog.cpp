#include "PreviewDialog.h"

#include "editor/model/EditorDocument.h"
#include "editor/model/PixelBufferImage.h"
#include "generators/model/Generators.h"
#include "platform/model/AppFonts.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvo {

PreviewStrip::PreviewStrip(int width, int height, QWidget* parent)
    : QLabel(parent), pixels_(FilledBuffer(width, height, 0xFFFFFF)) {
    setFixedSize(width, height);
}

void PreviewStrip::redraw(const GeneratorValues& values) {
    DrawPreviewStrip(pixels_, values);
    setPixmap(QPixmap::fromImage(ImageFromPixelBuffer(pixels_)));
}

PreviewDialog::PreviewDialog(EditorDocument& document, std::function<void()> pageChanged,
                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), pageChanged_(std::move(pageChanged)), owner_(owner) {
    setFont(InterfaceFont());
    command3_ = new QPushButton(QStringLiteral("Show me"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // No button is the default: Enter in the dialog must not apply anything by surprise.
    for (QPushButton* button : {command3_, command1_, command2_}) {
        button->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 6);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 0, 0);
    buttons->addWidget(command3_);
    buttons->addStretch(1);
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(command3_, &QPushButton::clicked, this, [this] {
        document_.PreviewGenerator(settings(), picture());
        pageChanged_();
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
        document_.ApplyGenerator(settings(), picture());
        pageChanged_();
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, &PreviewDialog::reject);
    if (owner_ != nullptr) {
        owner_->window()->installEventFilter(this);
    }
}

void PreviewDialog::setContent(QWidget* content) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    content->setParent(this);
    layout->insertWidget(0, content);
}

void PreviewDialog::reject() {
    document_.RestoreSavedPicture();
    pageChanged_();
    QDialog::reject();
}

void PreviewDialog::startOpening() {
    leftForOwner_ = false;
    document_.KeepSavedPicture();
    opening();
}

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window shown again after being minimised is no opening.
    if (!event->spontaneous()) {
        startOpening();
    }
}

bool PreviewDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && leftForOwner_ && isVisible()) {
        startOpening();
    }
    return QDialog::event(event);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible() && watched == owner_->window()) {
        if (event->type() == QEvent::WindowActivate) {
            leftForOwner_ = true;
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            reject(); // the editor went away: a modeless run ends as Cancel ends it
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zelvo
