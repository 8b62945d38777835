#pragma once
// One-shot event filter behind PlaceOnShow (DialogPlacement.h): on the dialog's first Show event
// it moves the dialog to its centred place and then removes and deletes itself. It runs before
// QDialog::showEvent, so Qt's own centring on the parent does not happen afterwards.

#include <QObject>
#include <QPointer>

class QWidget;

namespace zelvo {

class PlaceOnShowFilter : public QObject {
    Q_OBJECT
public:
    // Becomes a child of the dialog; the owner may be null or go away before the dialog shows.
    PlaceOnShowFilter(QWidget* dialog, QWidget* owner, int placement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    QPointer<QWidget> owner_;
    int placement_;
    bool done_ = false;
};

} // namespace zelvo
