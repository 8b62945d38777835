/*
 * Builds a fixed-size modal dialog around one text box and two buttons. Text enters through
 * setText with its line breaks reduced to LF, and the OK handler copies it to sLabelText_ with CR
 * LF. Cancel only rejects, so sLabelText_ stays as it was.
 */
#include "LabelTextDialog.h"

#include "platform/model/AppFonts.h"
#include "platform/model/Units.h"
#include "platform/widgets/FormIcon.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace zelvo {
namespace {

QRect TwipsRect(float left, float top, float width, float height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace

LabelTextDialog::LabelTextDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(QStringLiteral("Label Text"));
    setFont(InterfaceFont());
    SetFormIcon(this, QStringLiteral("cd24"), false);
    setModal(true);
    setFixedSize(TwipsToPixels(8235), TwipsToPixels(6525));
    setSizeGripEnabled(false);

    txtText_ = new QPlainTextEdit(this);
    txtText_->setObjectName(QStringLiteral("txtText"));
    txtText_->setGeometry(TwipsRect(120, 120, 7935, 5415));
    txtText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box instead of typing a tab character, so the buttons can be reached by
    // keyboard in the order set below.
    txtText_->setTabChangesFocus(true);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    cancel_->setGeometry(TwipsRect(4920, 5880, 1455, 375));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    // Both buttons share the row at 5880; Cancel ends at 4920 + 1455 = 6375, which leaves a gap of
    // 105 before OK.
    ok_->setGeometry(TwipsRect(6480, 5880, 1455, 375));
    // Enter belongs to the text box: it starts a new line and never presses a button.
    for (QPushButton* button : {cancel_, ok_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(txtText_, cancel_);
    setTabOrder(cancel_, ok_);

    connect(ok_, &QPushButton::clicked, this, [this] {
        // The text is stored before accept(), so whoever reacts to the dialog closing already
        // finds it. toPlainText() separates lines with LF alone, so the replacement cannot double
        // an existing CR.
        sLabelText_ = txtText_->toPlainText();
        sLabelText_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    txtText_->setFocus();
}

void LabelTextDialog::setText(const QString& caption) {
    QString text = caption;
    // CR LF must be replaced first: with lone CR first, "a\r\nb" would become "a\n\nb" and show an
    // extra empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtText_->setPlainText(text);
}

} // namespace zelvo
