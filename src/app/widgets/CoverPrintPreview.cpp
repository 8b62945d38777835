/*
 * Shows a cover's print sheet on screen and lets the paper, marks, copies and label positions be
 * chosen before printing. A changed control, a resized drawing area, a click on a label or, while
 * the window is visible, a change of the cover ends in Redraw. That first brings the controls in
 * line with the cover's label stock, then reads the choices, draws a new picture and works out the
 * label marks. The drawing area refers to that same picture and those marks, so it paints what the
 * last Redraw left. Printing hands the same choices to the callback given with the cover.
 */
#include "CoverPrintPreview.h"

#include "output/model/CoverSheet.h"
#include "output/model/StockSheet.h"
#include "platform/model/Settings.h"
#include "platform/widgets/CloseButton.h"
#include "platform/widgets/StockSheetView.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

constexpr int kMargin = 8; // grey around the sheet, in pixels
constexpr int kMaxCopies = 99;

// The area the sheet is drawn in: shows the picture centred with the chosen labels' marks over
// it, asks for a new picture when sized and passes clicks on the picture on, in its pixels.
class SheetView : public QWidget {
public:
    SheetView(const QImage& sheet, const std::vector<QPainterPath>& marks,
              std::function<void()> resized, std::function<void(QPointF)> clicked, QWidget* parent)
        : QWidget(parent), sheet_(sheet), marks_(marks), resized_(std::move(resized)),
          clicked_(std::move(clicked)) {
        setMinimumSize(120, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // Centres the picture: in a view of 504 x 600 a sheet of 413 x 584 starts at (45, 8).
    // Painting, clicks and sheetArea() share this corner, so they agree on where the sheet lies.
    QPoint sheetCorner() const {
        return {(width() - sheet_.width()) / 2, (height() - sheet_.height()) / 2};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        painter.drawImage(sheetCorner(), sheet_);
        // From here on the origin is the sheet's corner, because the marks are kept in the
        // picture's own pixels.
        painter.translate(sheetCorner());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgb(kStockChosenColor), 2.0));
        painter.setBrush(Qt::NoBrush);
        for (const QPainterPath& mark : marks_) {
            painter.drawPath(mark);
        }
    }
    // The widget has its new size by now, so the redraw fits the picture to the new area.
    void resizeEvent(QResizeEvent*) override { resized_(); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            // A click in the grey gives coordinates outside the picture, negative ones to the left
            // or above.
            clicked_(event->position() - QPointF(sheetCorner()));
        }
    }

private:
    // References to the preview's own members: Redraw replaces their contents and an update() is
    // enough to show them. Both must outlive any painting here.
    const QImage& sheet_;
    const std::vector<QPainterPath>& marks_;
    std::function<void()> resized_;
    std::function<void(QPointF)> clicked_;
};

// The paper's shape fitted into `area`, at least one pixel a side.
QSize FittedPaper(const QSizeF& paperMm, const QSize& area) {
    // The tighter side decides. For A4 (210 x 297 mm) in 504 x 600 pixels the width allows 488 /
    // 210 = 2.32 and the height 584 / 297 = 1.97 pixels per mm, so the sheet becomes 413 x 584.
    const double scale = std::min((area.width() - 2 * kMargin) / paperMm.width(),
                                  (area.height() - 2 * kMargin) / paperMm.height());
    // An area smaller than its margins gives a negative scale; it counts as 0 and the size ends at
    // one pixel, so the picture is never empty.
    return {std::max(1, static_cast<int>(std::lround(paperMm.width() * std::max(scale, 0.0)))),
            std::max(1, static_cast<int>(std::lround(paperMm.height() * std::max(scale, 0.0))))};
}

} // namespace

CoverPrintPreview::CoverPrintPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Print preview"));
    paper_ = new QComboBox(this);
    paper_->addItem(QStringLiteral("A4"), static_cast<int>(QPageSize::A4));
    paper_->addItem(QStringLiteral("Letter"), static_cast<int>(QPageSize::Letter));
    cropMarks_ = new QCheckBox(QStringLiteral("Crop marks"), this);
    cropMarks_->setChecked(true);
    outlines_ = new QCheckBox(QStringLiteral("Outlines"), this);
    outlines_->setVisible(false);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, kMaxCopies);
    sheetCount_ = new QLabel(this);
    print_ = new QPushButton(QStringLiteral("Print..."), this);
    close_ = MakeCloseButton(*this);
    view_ = new SheetView(
        sheet_, marks_, [this] { Redraw(); }, [this](QPointF at) { ToggleLabelAt(at); }, this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Paper:"), this));
    controls->addWidget(paper_);
    controls->addWidget(cropMarks_);
    controls->addWidget(outlines_);
    controls->addWidget(new QLabel(QStringLiteral("Copies:"), this));
    controls->addWidget(copies_);
    controls->addWidget(sheetCount_);
    controls->addStretch();
    controls->addWidget(print_);
    controls->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    resize(520, 680);

    // With an interval of 0 the timer fires once control is back in the event loop, and each
    // further start before that only restarts it.
    redrawSoon_.setSingleShot(true);
    redrawSoon_.setInterval(0);
    // A closed preview draws nothing; it draws again as it is shown.
    connect(&redrawSoon_, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            Redraw();
        }
    });
    // Connected after the controls have their first values, so setting those up does not draw.
    connect(paper_, &QComboBox::currentIndexChanged, this, &CoverPrintPreview::Redraw);
    connect(cropMarks_, &QCheckBox::toggled, this, &CoverPrintPreview::Redraw);
    connect(outlines_, &QCheckBox::toggled, this, &CoverPrintPreview::Redraw);
    connect(copies_, &QSpinBox::valueChanged, this, &CoverPrintPreview::Redraw);
    connect(print_, &QPushButton::clicked, this, [this] {
        // The document pointer turns null when the workspace is destroyed, so the button then does
        // nothing.
        if (document_ && onPrint_) {
            onPrint_(choice());
        }
    });
}

void CoverPrintPreview::ShowCover(WorkspaceDocument* document, PrintRequest print) {
    // Lets go of the cover followed before; otherwise its changes would still start the timer.
    disconnect(followed_);
    document_ = document;
    followed_ =
        connect(document, &WorkspaceDocument::changed, &redrawSoon_, qOverload<>(&QTimer::start));
    onPrint_ = std::move(print);
    // Called directly, since the timer's handler draws nothing while the window is not yet
    // visible.
    Redraw();
    show();
    raise();
    activateWindow();
}

// Redraw and the print button both take their choices from here, so the preview and the print
// request agree. Positions and outlines are filled in only on a label stock.
CoverPrintChoice CoverPrintPreview::choice() const {
    CoverPrintChoice choice;
    choice.paper =
        stock_.isNull()
            ? QPageSize(static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt()))
            : StockPageSize(stock_);
    choice.cropMarks = cropMarks_->isChecked();
    choice.copies = copies_->value();
    choice.stock = stock_;
    if (!stock_.isNull()) {
        choice.positions = positions_;
        choice.outlines = outlines_->isChecked();
    }
    return choice;
}

QRect CoverPrintPreview::sheetArea() const {
    // The cast holds because the constructor makes view_ a SheetView and nothing replaces it.
    const QPoint corner = static_cast<SheetView*>(view_)->sheetCorner();
    return {view_->mapTo(this, corner), sheet_.size()};
}

void CoverPrintPreview::FollowStock() {
    const LabelStock stock = document_ ? document_->page().stock : LabelStock{};
    // An unchanged stock ends here, so the labels the user has clicked survive the redraws that
    // follow each change of the cover.
    if (stock == stock_) {
        return;
    }
    const bool wasPlain = stock_.isNull();
    stock_ = stock;
    positions_ = stock.isNull() ? std::vector<int>{} : Settings().stockStartPositions(stock);
    // Filling and selecting in the paper box would otherwise signal a change and call Redraw again
    // from inside Redraw.
    const QSignalBlocker quiet(paper_);
    // Remembered only on the way from plain paper to a stock; going from one stock to another
    // keeps the paper chosen earlier.
    if (wasPlain) {
        plainPaper_ = paper_->currentIndex();
    }
    // Entries 0 and 1 are A4 and Letter; a stock's paper is the third, so the one of an earlier
    // stock goes first.
    while (paper_->count() > 2) {
        paper_->removeItem(2);
    }
    if (stock.isNull()) {
        paper_->setCurrentIndex(plainPaper_);
    } else {
        // The -1 is no page size: choice() takes the paper from the stock while one is set and
        // does not read this value.
        paper_->addItem(StockPageSize(stock).name(), -1);
        paper_->setCurrentIndex(2);
    }
    paper_->setEnabled(stock.isNull());
    cropMarks_->setEnabled(stock.isNull());
    outlines_->setVisible(!stock.isNull());
}

void CoverPrintPreview::ToggleLabelAt(QPointF sheetPixel) {
    if (stock_.isNull() || sheet_.isNull()) {
        return;
    }
    // Picture pixels become paper millimetres: on a picture 420 pixels wide for 210 mm, x = 100
    // lies at 50 mm.
    const QPointF mm(sheetPixel.x() * stock_.paperMm.width() / sheet_.width(),
                     sheetPixel.y() * stock_.paperMm.height() / sheet_.height());
    const int index = LabelAt(stock_, mm);
    if (index < 0) {
        return;
    }
    const int label = index + 1;
    // positions_ must stay sorted for this search. With {2, 3, 5} a click on label 4 finds the
    // place of 5 and inserts before it, giving {2, 3, 4, 5}; a click on 3 removes it.
    const auto at = std::lower_bound(positions_.begin(), positions_.end(), label);
    if (at != positions_.end() && *at == label) {
        if (positions_.size() > 1) { // the last chosen label stays
            positions_.erase(at);
        }
    } else {
        positions_.insert(at, label);
    }
    Redraw();
}

void CoverPrintPreview::Redraw() {
    // Must come before choice(), which reads the stock, positions and paper set here.
    FollowStock();
    const CoverPrintChoice chosen = choice();
    const QSizeF paperMm =
        stock_.isNull() ? chosen.paper.size(QPageSize::Millimeter) : stock_.paperMm;
    const QSize size = FittedPaper(paperMm, view_->size());
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // The picture's resolution makes its size the paper's, so the drawing's millimetres fall
    // where they do on paper.
    sheet.setDotsPerMeterX(static_cast<int>(std::lround(size.width() * 1000.0 / paperMm.width())));
    sheet.setDotsPerMeterY(
        static_cast<int>(std::lround(size.height() * 1000.0 / paperMm.height())));
    int sheets = 1;
    // Without a document the sheet stays white and the count stays at 1.
    if (document_) {
        // No printer is chosen yet, so none's calibration: the sheet as it should come out.
        CoverSheetOptions options;
        options.paper = chosen.paper;
        options.cropMarks = chosen.cropMarks;
        options.copies = chosen.copies;
        options.positions = chosen.positions;
        options.outlines = chosen.outlines;
        sheets = CoverSheetCount(CoverSizeMm(*document_), options);
        // This painter ends with the block, before the picture it draws on is moved into sheet_.
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawCoverSheet(painter, *document_, options);
    }
    marks_.clear();
    if (!stock_.isNull()) {
        const std::vector<QPointF> origins = LabelOrigins(stock_);
        QTransform toPixels;
        toPixels.scale(size.width() / paperMm.width(), size.height() / paperMm.height());
        for (const int label : positions_) {
            // Positions count from 1 and origins from 0, so label 1 uses origins[0]; a position
            // must lie between 1 and the number of labels.
            const QPointF origin = origins[static_cast<std::size_t>(label - 1)];
            marks_.push_back(toPixels.map(LabelShapePath(stock_).translated(origin)));
        }
    }
    sheetCount_->setText(sheets == 1 ? QStringLiteral("1 sheet")
                                     : QStringLiteral("%1 sheets").arg(sheets));
    sheet_ = std::move(sheet);
    view_->update();
}

} // namespace zelvo
