#pragma once
// "Print preview": the cover's sheet as the printer gets it, drawn by the sheet's one drawing
// (CoverSheet.h) into a picture of the paper's shape, fitted to the window and drawn again as the
// window is sized, and again once the cover changes. The paper (A4 or Letter), the crop marks and
// the copies wanted are chosen here, each change drawing the sheet again; "Print..." prints with
// these choices. The first sheet is shown, with how many sheets the copies take ("2 sheets").
// "Close" and Escape close the window. The window belongs to the main window and shows one
// workspace's cover; once that workspace is gone it shows an empty sheet and prints nothing.
//
// On a label stock (the cover's page names one) the paper is the stock's, shown and not to be
// changed, and crop marks cannot be chosen; a click on a label of the sheet adds it to the
// positions to fill or takes it out (the last one stays), and "Outlines" draws the labels'
// outlines. The positions start at every label from the one remembered as first free, and again
// whenever the cover changes to another stock; they are outlined over the sheet in
// kStockChosenColor, on the screen only (sheetImage() is the drawing as printed).

#include "platform/model/LabelStock.h"
#include "platform/widgets/DialogService.h"

#include <QImage>
#include <QMetaObject>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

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
    QCheckBox* outlinesBox() const { return outlines_; }
    // Where the sheet's picture lies in this window's coordinates: a click there is on the sheet.
    QRect sheetArea() const;
    QSpinBox* copiesBox() const { return copies_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    // "1 sheet", "2 sheets": how many sheets the printer, the PDF and the preview's choices take.
    QLabel* sheetCountLabel() const { return sheetCount_; }

    // Draws the sheet again for the present choices and size.
    void Redraw();

private:
    // The controls follow the cover's stock, and the positions start anew for another stock.
    void FollowStock();
    // A click at a point of the sheet's picture (its pixels) toggles the label there.
    void ToggleLabelAt(QPointF sheetPixel);

    QPointer<WorkspaceDocument> document_;
    QMetaObject::Connection followed_; // the cover's changes
    QTimer redrawSoon_;                // many changes in a row draw the sheet once
    PrintRequest onPrint_;
    QComboBox* paper_;
    QCheckBox* cropMarks_;
    QCheckBox* outlines_;
    LabelStock stock_;
    std::vector<int> positions_;
    int plainPaper_ = 0; // the paper chosen before the cover went on a stock
    QSpinBox* copies_;
    QLabel* sheetCount_;
    QPushButton* print_;
    QPushButton* close_;
    QWidget* view_;
    QImage sheet_;
    std::vector<QPainterPath> marks_; // the chosen labels, in the sheet picture's pixels
};

} // namespace zelvo
