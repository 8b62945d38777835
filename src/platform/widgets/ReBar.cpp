/*
 * Stacks rows in a vertical layout and packs framed bands into each row from the left. AddBand
 * fills rows_ and bands_ in step with the layouts, and the getters look a band up through At,
 * which turns an unknown number into an empty string, -1 or null.
 */
#include "ReBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

ReBar::ReBar(QWidget* parent) : QWidget(parent), rowsLayout_(new QVBoxLayout(this)) {
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(1);
}

// The pointer leads into bands_, so it must not be kept across AddBand, which may move the
// elements.
const ReBar::Band* ReBar::At(int band) const {
    if (band < 0 || band >= BandCount()) {
        return nullptr;
    }
    return &bands_[static_cast<std::size_t>(band)];
}

int ReBar::AddBand(QWidget* window, const QString& text, bool newRow, bool fixedSize,
                   const QString& key) {
    // The first band has no row to join, so it opens one even when newRow is false.
    if (newRow || rows_.empty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        // Keeps the bands of a row packed to the left when the header is wider than they are.
        row->addStretch(1);
        rowsLayout_->addLayout(row);
        rows_.push_back(row);
    }
    QBoxLayout* row = rows_.back();

    auto* frame = new QFrame(this);
    frame->setObjectName(key);
    auto* inside = new QHBoxLayout(frame);
    inside->setContentsMargins(2, 0, 2, 0);
    inside->setSpacing(4);
    if (!fixedSize) {
        auto* grip = new QFrame(frame);
        grip->setFrameShape(QFrame::VLine);
        grip->setFrameShadow(QFrame::Raised);
        grip->setFixedWidth(3);
        inside->addWidget(grip);
    }
    if (!text.isEmpty()) {
        inside->addWidget(new QLabel(text, frame));
    }
    // A band without a window is allowed and shows just its grip and text.
    if (window != nullptr) {
        inside->addWidget(window);
        // Adding a widget to the layout gives it a new parent, which hides it, so it has to be
        // shown again.
        window->show();
    }
    // Before the row's closing stretch.
    row->insertWidget(row->count() - 1, frame);

    Band band;
    band.key = key;
    band.text = text;
    // A new row is already in rows_ by now, so the last index is right in both cases.
    band.row = RowCount() - 1;
    band.window = window;
    band.frame = frame;
    bands_.push_back(band);
    return BandCount() - 1;
}

QString ReBar::BandKey(int band) const {
    const Band* at = At(band);
    return at != nullptr ? at->key : QString();
}

QString ReBar::BandText(int band) const {
    const Band* at = At(band);
    return at != nullptr ? at->text : QString();
}

int ReBar::BandRow(int band) const {
    const Band* at = At(band);
    return at != nullptr ? at->row : -1;
}

QWidget* ReBar::BandWindow(int band) const {
    const Band* at = At(band);
    return at != nullptr ? at->window : nullptr;
}

QWidget* ReBar::BandFrame(int band) const {
    const Band* at = At(band);
    return at != nullptr ? at->frame : nullptr;
}

} // namespace zelvo
