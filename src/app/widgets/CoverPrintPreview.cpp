#include "CoverPrintPreview.h"

#include "output/model/CoverSheet.h"
#include "platform/widgets/CloseButton.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

// The area the sheet is drawn in: shows the picture centred and asks for a new one when sized.
class SheetView : public QWidget {
public:
    SheetView(const QImage& sheet, std::function<void()> resized, QWidget* parent)
        : QWidget(parent), sheet_(sheet), resized_(std::move(resized)) {
        setMinimumSize(120, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        const QPoint at((width() - sheet_.width()) / 2, (height() - sheet_.height()) / 2);
        painter.drawImage(at, sheet_);
    }
    void resizeEvent(QResizeEvent*) override { resized_(); }

private:
    const QImage& sheet_;
    std::function<void()> resized_;
};

// The paper's shape fitted into `area`, at least one pixel a side.
QSize FittedPaper(const QSizeF& paperMm, const QSize& area) {
    const double scale = std::min((area.width() - 2 * kMargin) / paperMm.width(),
                                  (area.height() - 2 * kMargin) / paperMm.height());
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
    copies_ = new QSpinBox(this);
    copies_->setRange(1, kMaxCopies);
    sheetCount_ = new QLabel(this);
    print_ = new QPushButton(QStringLiteral("Print..."), this);
    close_ = MakeCloseButton(*this);
    view_ = new SheetView(
        sheet_, [this] { Redraw(); }, this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Paper:"), this));
    controls->addWidget(paper_);
    controls->addWidget(cropMarks_);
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

    redrawSoon_.setSingleShot(true);
    redrawSoon_.setInterval(0);
    // A closed preview draws nothing; it draws again as it is shown.
    connect(&redrawSoon_, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            Redraw();
        }
    });
    connect(paper_, &QComboBox::currentIndexChanged, this, &CoverPrintPreview::Redraw);
    connect(cropMarks_, &QCheckBox::toggled, this, &CoverPrintPreview::Redraw);
    connect(copies_, &QSpinBox::valueChanged, this, &CoverPrintPreview::Redraw);
    connect(print_, &QPushButton::clicked, this, [this] {
        if (document_ && onPrint_) {
            onPrint_(choice());
        }
    });
}

void CoverPrintPreview::ShowCover(WorkspaceDocument* document, PrintRequest print) {
    disconnect(followed_);
    document_ = document;
    followed_ =
        connect(document, &WorkspaceDocument::changed, &redrawSoon_, qOverload<>(&QTimer::start));
    onPrint_ = std::move(print);
    Redraw();
    show();
    raise();
    activateWindow();
}

CoverPrintChoice CoverPrintPreview::choice() const {
    CoverPrintChoice choice;
    choice.paper = QPageSize(static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt()));
    choice.cropMarks = cropMarks_->isChecked();
    choice.copies = copies_->value();
    return choice;
}

void CoverPrintPreview::Redraw() {
    const CoverPrintChoice chosen = choice();
    const QSizeF paperMm = chosen.paper.size(QPageSize::Millimeter);
    const QSize size = FittedPaper(paperMm, view_->size());
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // The picture's resolution makes its size the paper's, so the drawing's millimetres fall
    // where they do on paper.
    sheet.setDotsPerMeterX(static_cast<int>(std::lround(size.width() * 1000.0 / paperMm.width())));
    sheet.setDotsPerMeterY(
        static_cast<int>(std::lround(size.height() * 1000.0 / paperMm.height())));
    int sheets = 1;
    if (document_) {
        // No printer is chosen yet, so none's calibration: the sheet as it should come out.
        CoverSheetOptions options;
        options.paper = chosen.paper;
        options.cropMarks = chosen.cropMarks;
        options.copies = chosen.copies;
        sheets = CoverSheetCount(CoverSizeMm(*document_), options);
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawCoverSheet(painter, *document_, options);
    }
    sheetCount_->setText(sheets == 1 ? QStringLiteral("1 sheet")
                                     : QStringLiteral("%1 sheets").arg(sheets));
    sheet_ = std::move(sheet);
    view_->update();
}

} // namespace zelvo
