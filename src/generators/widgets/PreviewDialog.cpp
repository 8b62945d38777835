/*
 * Runs a generator dialog through showing, previewing, accepting and cancelling against the
 * document. A showing, or a return from the owner window, goes through startOpening(), which has
 * the document keep the page before the subclass's opening() runs. The buttons then preview or
 * apply with settings() and picture(), and reject() puts the kept page back. kept_ holds a copy of
 * the settings from the showing until OK drops it or reject() hands it to restoreSettings().
 */
#include "PreviewDialog.h"

#include "generators/model/GeneratorCanvas.h"
#include "generators/model/Generators.h"
#include "platform/model/AppFonts.h"
#include "raster/model/PixelBufferImage.h"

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

PreviewButtons MakePreviewButtons(QWidget* parent) {
    const auto button = [parent](const char* caption, const char* name) {
        auto* made = new QPushButton(QString::fromLatin1(caption), parent);
        made->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // click one.
        made->setAutoDefault(false);
        return made;
    };
    PreviewButtons made{button("Show me", "showMe"), button("OK", "ok"), button("Cancel", "cancel"),
                        new QHBoxLayout};
    made.row->addWidget(made.showMe);
    made.row->addStretch(1);
    made.row->addWidget(made.ok);
    made.row->addWidget(made.cancel);
    return made;
}

PreviewDialog::PreviewDialog(GeneratorCanvas& document, std::function<void()> pageChanged,
                             QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      document_(document), pageChanged_(std::move(pageChanged)), owner_(owner) {
    setFont(InterfaceFont());
    const PreviewButtons row = MakePreviewButtons(this);
    showMe_ = row.showMe;
    ok_ = row.ok;
    cancel_ = row.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 6);
    row.row->setContentsMargins(6, 0, 0, 0);
    layout->addStretch(1);
    layout->addLayout(row.row);

    connect(showMe_, &QPushButton::clicked, this, [this] {
        document_.PreviewGenerator(settings(), picture());
        pageChanged_();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        document_.ApplyGenerator(settings(), picture());
        pageChanged_();
        kept_.reset(); // accepted: these are the settings to keep
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &PreviewDialog::reject);
    // Activation and hide events reach the top-level window, and owner may be a child of it.
    if (owner_ != nullptr) {
        owner_->window()->installEventFilter(this);
    }
}

void PreviewDialog::setContent(QWidget* content) {
    // The cast relies on the constructor having installed a QVBoxLayout. Index 0 puts the content
    // above the stretch and the button row.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    content->setParent(this);
    layout->insertWidget(0, content);
}

void PreviewDialog::reject() {
    document_.RestoreSavedPicture();
    pageChanged_();
    if (kept_) {
        restoreSettings(*kept_);
        // Emptied so that another reject() before the next showing leaves the settings alone.
        kept_.reset();
    }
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
        // Copied after startOpening(), so that a cancel returns to the values opening() has set.
        kept_ = settings();
    }
}

bool PreviewDialog::event(QEvent* event) {
    // Only the page is kept anew here. kept_ stays as the showing took it, so Cancel still takes
    // back settings changed before the user went to the owner.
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
