/*
 * Lets the user enter a printer's measured offsets and ruler lengths and stores them under that
 * printer's name. The printer box drives everything: its current text is the key under which
 * values are read from the settings, written back on OK and passed to the calibration print. The
 * four number boxes are the only working copy, read by calibration() and filled by
 * setCalibration(). Nothing typed reaches the settings before accept(), so Cancel leaves them
 * untouched.
 */
#include "CalibrationDialog.h"

#include "output/widgets/CoverPrinting.h"
#include "platform/model/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// A box in millimetres, with tenths, over the range the settings accept.
QDoubleSpinBox* MillimetreBox(double low, double high, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

CalibrationDialog::CalibrationDialog(DialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Printer calibration"));
    printer_ = new QComboBox(this);
    printer_->addItems(CalibrationPrinterNames(dialogs_.printerNames()));
    printSheet_ = new QPushButton(QStringLiteral("Print calibration sheet"), this);
    offsetRight_ = MillimetreBox(-50.0, 50.0, this);
    offsetDown_ = MillimetreBox(-50.0, 50.0, this);
    rulerAcross_ = MillimetreBox(50.0, 150.0, this);
    rulerDown_ = MillimetreBox(50.0, 150.0, this);
    reset_ = new QPushButton(QStringLiteral("Reset"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Printer:"), this));
    top->addWidget(printer_, 1);
    top->addWidget(printSheet_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cross lies right by:"), offsetRight_);
    form->addRow(QStringLiteral("Cross lies down by:"), offsetDown_);
    form->addRow(QStringLiteral("Across ruler (100 mm) measures:"), rulerAcross_);
    form->addRow(QStringLiteral("Down ruler (100 mm) measures:"), rulerDown_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(reset_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(bottom);

    // Connected only after the list is filled: addItems() makes the first entry current, and that
    // signal would call ShowStored() while the number boxes do not exist yet. The first printer's
    // values are loaded by the direct call at the end of the constructor.
    connect(printer_, &QComboBox::currentIndexChanged, this, &CalibrationDialog::ShowStored);
    connect(reset_, &QPushButton::clicked, this, [this] { setCalibration({}); });
    connect(printSheet_, &QPushButton::clicked, this, [this] {
        PrintCalibrationSheet(printer_->currentText(), calibration(), dialogs_, this);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CalibrationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CalibrationDialog::reject);
    ShowStored();
}

PrinterCalibration CalibrationDialog::calibration() const {
    // Filled by position, so the order must stay offset X, offset Y, ruler X, ruler Y, matching
    // setCalibration().
    return {offsetRight_->value(), offsetDown_->value(), rulerAcross_->value(),
            rulerDown_->value()};
}

void CalibrationDialog::setCalibration(const PrinterCalibration& calibration) {
    // A box rounds to its one decimal and clamps to its range, so what calibration() reads back
    // can differ from what was passed: a ruler of 100.04 comes back as 100.0, an offset of 60 as
    // 50.
    offsetRight_->setValue(calibration.offsetXMm);
    offsetDown_->setValue(calibration.offsetYMm);
    rulerAcross_->setValue(calibration.rulerXMm);
    rulerDown_->setValue(calibration.rulerYMm);
}

// Replaces whatever the boxes hold, so values typed for one printer are dropped when another is
// chosen before OK.
void CalibrationDialog::ShowStored() {
    setCalibration(Settings().printerCalibration(printer_->currentText()));
}

void CalibrationDialog::accept() {
    // The boxes hold only what the settings accept, so this is stored.
    Settings().setPrinterCalibration(printer_->currentText(), calibration());
    QDialog::accept();
}

} // namespace zelvo
