/*
 * Ties one set of border settings to the pane that edits it and the strip that previews it. An
 * edit in the pane changes the set and redraws the strip through valueChanged. Code that changes
 * the set directly has to call refresh() and redraw the strip itself.
 */
#include "BorderDialog.h"

#include "generators/model/GeneratorCanvas.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/model/Units.h"

namespace zelvo {

BorderDialog::BorderDialog(GeneratorCanvas& document, DialogService& dialogs,
                           std::function<void()> pageChanged, QWidget* owner)
    : PreviewDialog(document, std::move(pageChanged), owner),
      values_(GeneratorKind::Border, document.pagePixels().width(),
              document.pagePixels().height()) {
    setObjectName(QStringLiteral("frmEditorBorders"));
    setWindowTitle(QStringLiteral("Borders"));
    setFixedSize(TwipsToPixels(6060), TwipsToPixels(4425));
    pane_ = new ParameterPane(values_, dialogs);
    strip_ = new PreviewStrip(148, 19);
    strip_->setObjectName(QStringLiteral("strip"));
    pane_->addBelow(strip_);
    strip_->redraw(values_);
    connect(pane_, &ParameterPane::valueChanged, this, [this] { strip_->redraw(values_); });
    setContent(pane_);
}

BorderDialog::~BorderDialog() = default;

void BorderDialog::restoreSettings(const GeneratorValues& kept) {
    // Assigned in place, because the pane edits this very object; refresh() emits no valueChanged,
    // so the strip needs its own redraw.
    values_ = kept;
    pane_->refresh();
    strip_->redraw(values_);
}

void BorderDialog::opening() {
    const PixelBuffer& page = document().pagePixels();
    values_.resetForOpening(page.width(), page.height());
    pane_->refresh();
    strip_->redraw(values_);
}

} // namespace zelvo
