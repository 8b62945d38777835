#pragma once
// The About window: product name and version, a one-line description and four links that open
// web pages in the user's browser through the dialog service.

#include <QDialog>
#include <QLabel>

namespace zelvo {

class DialogService;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(DialogService& dialogs, QWidget* parent = nullptr);

    // The link labels, in the order home page, site, support, products.
    QList<QLabel*> links() const { return links_; }
    // The address a link label opens.
    static QString addressOf(const QLabel* link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLink(QWidget* panel, const QString& text, const QString& address);

    DialogService& dialogs_;
    QList<QLabel*> links_;
};

} // namespace zelvo
