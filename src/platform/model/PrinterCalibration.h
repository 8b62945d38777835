#pragma once
// What a printer gets wrong, as the user measured it on the calibration sheet. Kept per printer
// name in the settings and applied to every later print on that printer.

namespace zelvo {

// A printer's measured error, entered by the user after printing the calibration sheet:
// where the printed cross lies from where it should (millimetres, right and down positive) and
// the printed length of the 100 mm rulers (millimetres). Applied to every later print.
struct PrinterCalibration {
    double offsetXMm = 0.0;
    double offsetYMm = 0.0;
    double rulerXMm = 100.0; // printed length of the horizontal 100 mm ruler
    double rulerYMm = 100.0;

    bool isIdentity() const {
        return offsetXMm == 0.0 && offsetYMm == 0.0 && rulerXMm == 100.0 && rulerYMm == 100.0;
    }
    friend bool operator==(const PrinterCalibration&, const PrinterCalibration&) = default;
};

} // namespace zelvo
