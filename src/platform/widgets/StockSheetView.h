#pragma once
// A drawing of a label product's sheet: the paper in white on grey, fitted to the widget, with
// each label's shape (LabelShapePath) at its place, numbered; the chosen positions filled in
// kStockChosenColor, the others in kStockLabelColor. The label stock list shows the product the
// user looks at; the print dialog lets a click choose the labels to fill (clickable), a click on
// a label adding it to the positions or taking it out. The last chosen label stays chosen: a
// print always has somewhere to go.
//
// Positions are numbered from 1 as LabelOrigins numbers the labels, kept in ascending order.

#include "platform/model/LabelStock.h"

#include <QColor>
#include <QWidget>
#include <vector>

namespace zelvo {

inline constexpr QRgb kStockChosenColor = 0xFF80C8FF;
inline constexpr QRgb kStockLabelColor = 0xFFE4E4E4;

class StockSheetView : public QWidget {
    Q_OBJECT
public:
    explicit StockSheetView(QWidget* parent = nullptr);

    // The product drawn (a null one: nothing but grey); its positions start empty.
    void setStock(const LabelStock& stock);
    const LabelStock& stock() const { return stock_; }
    // The chosen labels; numbers that are no label of the sheet are left out.
    void setPositions(const std::vector<int>& positions);
    const std::vector<int>& positions() const { return positions_; }
    // Whether a click toggles the label under it.
    void setClickable(bool clickable) { clickable_ = clickable; }

    // Where a point of the sheet (millimetres from the paper's top-left corner) shows in the
    // widget, and back.
    QPointF pixelOf(QPointF sheetMm) const;
    QPointF sheetMmAt(QPointF pixel) const;

    QSize sizeHint() const override { return {220, 280}; }

signals:
    // A click changed the positions.
    void positionsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Pixels per millimetre and the paper's top-left corner in the widget.
    double scale() const;
    QPointF paperCorner() const;

    LabelStock stock_;
    std::vector<int> positions_;
    bool clickable_ = false;
};

} // namespace zelvo
