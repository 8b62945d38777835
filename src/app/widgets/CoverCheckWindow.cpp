/*
 * Shows the results of a cover check as a list and turns a chosen line back into a selection on
 * the checked workspace. ShowFindings() stores the workspace and its findings, then fillList()
 * writes one item per finding, carrying its index. chooseItem() uses that index to get back to the
 * finding, so the list and findings_ must be replaced together. The workspace is held through a
 * QPointer because it can be destroyed while this window stays open.
 */
#include "CoverCheckWindow.h"

#include "page/widgets/WorkspaceWindow.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// The item's place in the findings; items without one (the "nothing found" line) have none.
constexpr int kFindingRole = Qt::UserRole;

} // namespace

CoverCheckWindow::CoverCheckWindow(QWidget* owner)
    : QDialog(owner), list_(new QListWidget(this)),
      checkAgain_(new QPushButton(tr("Check again"), this)) {
    setObjectName(QStringLiteral("frmCoverCheck"));
    setWindowTitle(tr("Check cover"));
    setModal(false);
    list_->setObjectName(QStringLiteral("lstFindings"));
    list_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(checkAgain_, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(420, 240);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(checkAgain_, &QPushButton::clicked, this, [this] { ShowFindings(workspace_); });
    connect(list_, &QListWidget::itemClicked, this, &CoverCheckWindow::chooseItem);
    connect(list_, &QListWidget::itemActivated, this, &CoverCheckWindow::chooseItem);
}

void CoverCheckWindow::ShowFindings(WorkspaceWindow* workspace) {
    workspace_ = workspace;
    // The workspace may be null, also from "Check again" once the checked one has been destroyed;
    // the findings are then empty instead of left over from the earlier check.
    findings_ =
        workspace != nullptr ? CheckCover(workspace->document()) : std::vector<CoverFinding>{};
    fillList();
    show();
    raise();
}

void CoverCheckWindow::fillList() {
    list_->clear();
    if (findings_.empty()) {
        auto* item = new QListWidgetItem(tr("No problems found."), list_);
        // Enabled but not selectable, and without a finding index, so chooseItem() ignores a click
        // on it.
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        auto* item = new QListWidgetItem(findings_[i].message, list_);
        item->setData(kFindingRole, static_cast<int>(i));
    }
}

void CoverCheckWindow::chooseItem(QListWidgetItem* item) {
    const QVariant at = item != nullptr ? item->data(kFindingRole) : QVariant();
    // The "nothing found" line yields an invalid QVariant, which toInt() would turn into 0, an
    // index into an empty vector.
    if (!at.isValid() || workspace_ == nullptr) {
        return;
    }
    const CoverFinding& finding = findings_.at(static_cast<std::size_t>(at.toInt()));
    // An object deleted since the check is no longer there to select.
    if (finding.object && workspace_->document().objectRect(*finding.object)) {
        workspace_->SelectObject(*finding.object);
    }
}

} // namespace zelvo
