#pragma once
// "Printer calibration...": the user prints the calibration sheet on a printer ("PDF file" when
// the system has none), measures where its cross came out and how long its 100 mm rulers are,
// and enters that here; OK keeps the values for that printer in the settings, and every later
// print on it is corrected by them (CoverPrinting.h). Choosing a printer shows what is kept for
// it; "Reset" shows no correction. The sheet is printed with the values shown, so a second sheet
// checks them.

#include "platform/model/PrinterCalibration.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace zelvo {

class DialogService;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    CalibrationDialog(DialogService& dialogs, QWidget* parent = nullptr);

    // The values the boxes show.
    PrinterCalibration calibration() const;
    void setCalibration(const PrinterCalibration& calibration);

    QComboBox* printerBox() const { return printer_; }
    QDoubleSpinBox* offsetRightBox() const { return offsetRight_; }
    QDoubleSpinBox* offsetDownBox() const { return offsetDown_; }
    QDoubleSpinBox* rulerAcrossBox() const { return rulerAcross_; }
    QDoubleSpinBox* rulerDownBox() const { return rulerDown_; }
    QPushButton* printSheetButton() const { return printSheet_; }
    QPushButton* resetButton() const { return reset_; }

    // OK: the values are kept for the chosen printer, then the dialog closes.
    void accept() override;

private:
    void ShowStored();

    DialogService& dialogs_;
    QComboBox* printer_;
    QDoubleSpinBox* offsetRight_;
    QDoubleSpinBox* offsetDown_;
    QDoubleSpinBox* rulerAcross_;
    QDoubleSpinBox* rulerDown_;
    QPushButton* printSheet_;
    QPushButton* reset_;
};

} // namespace zelvo
