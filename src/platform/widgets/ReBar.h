#pragma once
// A header of bands arranged in rows, each band holding one window (a toolbar, usually) behind an
// optional band text. Bands are numbered from 0 in the order of addition and keep their number.
// A band that starts a new row opens a row below the last one; any other band joins the last
// row, to the right of the bands already there (the first band always opens the first row).
//
// The bands are laid out by Qt layouts, so they follow the parent's size on their own; there is
// no explicit "lay out again" call. A band that is not of fixed size shows a grip at its left
// edge, as a sign that it belongs to the bar and not to its neighbour; the grip does not drag.

#include <QString>
#include <QWidget>
#include <vector>

class QBoxLayout;
class QLabel;

namespace zelvo {

class ReBar : public QWidget {
    Q_OBJECT
public:
    explicit ReBar(QWidget* parent = nullptr);

    // Moves `window` into a new band and returns the band's number.
    int AddBand(QWidget* window, const QString& text, bool newRow, bool fixedSize,
                const QString& key);

    int BandCount() const { return static_cast<int>(bands_.size()); }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    QString BandKey(int band) const;
    QString BandText(int band) const;
    // The row the band stands in, from 0 at the top; -1 for an unknown band.
    int BandRow(int band) const;
    QWidget* BandWindow(int band) const;
    // The frame holding the band's grip, text and window.
    QWidget* BandFrame(int band) const;

private:
    struct Band {
        QString key;
        QString text;
        int row = 0;
        QWidget* window = nullptr;
        QWidget* frame = nullptr;
    };

    const Band* At(int band) const;

    QBoxLayout* rowsLayout_;
    std::vector<QBoxLayout*> rows_;
    std::vector<Band> bands_;
};

} // namespace zelvo
