#pragma once
// "Print preview": the cover's sheet as the printer gets it, drawn by the sheet's one drawing
// (CoverSheet.h) into a picture of the paper's shape, fitted to the window and drawn again as the
// window is sized, and again once the cover changes. The paper (A4 or Letter), the crop marks and
// the copies wanted are chosen here, each change drawing the sheet again; "Print..." prints with
// these choices. The first sheet is shown, with how many sheets the copies take ("2 sheets").
// "Close" and Escape close the window. The window belongs to the main window and shows one
// workspace's cover; once that workspace is gone it shows an empty sheet and prints nothing.

#include "platform/widgets/DialogService.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zelvo {

class WorkspaceDocument;

class CoverPrintPreview : public QWidget {
    Q_OBJECT
public:
    using PrintRequest = std::function<void(const CoverPrintChoice&)>;

    explicit CoverPrintPreview(QWidget* parent = nullptr);

    // The cover shown, and what "Print..." does with the choices; then shown and raised.
    void ShowCover(WorkspaceDocument* document, PrintRequest print);

    // The choices as the controls hold them (no printer named).
    CoverPrintChoice choice() const;
    // The sheet as last drawn: the paper's shape at the size that fits the window.
    const QImage& sheetImage() const { return sheet_; }

    QComboBox* paperBox() const { return paper_; }
    QCheckBox* cropMarksBox() const { return cropMarks_; }
    QSpinBox* copiesBox() const { return copies_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    // "1 sheet", "2 sheets": how many sheets the printer, the PDF and the preview's choices take.
    QLabel* sheetCountLabel() const { return sheetCount_; }

    // Draws the sheet again for the present choices and size.
    void Redraw();

private:
    QPointer<WorkspaceDocument> document_;
    QMetaObject::Connection followed_; // the cover's changes
    QTimer redrawSoon_;                // many changes in a row draw the sheet once
    PrintRequest onPrint_;
    QComboBox* paper_;
    QCheckBox* cropMarks_;
    QSpinBox* copies_;
    QLabel* sheetCount_;
    QPushButton* print_;
    QPushButton* close_;
    QWidget* view_;
    QImage sheet_;
};

} // namespace zelvo
