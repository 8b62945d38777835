// The cover commands that check the cover before it goes to paper: "Check cover" and the
// question the print and export flow asks.

#include "CoverCommands.h"
#include "app/widgets/CoverCheckWindow.h"
#include "output/model/CoverCheck.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/DialogService.h"

#include <QStringList>

namespace zelvo {

namespace {

// How many findings the question lists before it only counts the rest.
constexpr std::size_t kFindingsAsked = 5;

} // namespace

void ShowCoverCheck(CoverContext& context) {
    QWidget* owner = context.host.dialogOwner();
    auto* window = owner != nullptr ? owner->findChild<CoverCheckWindow*>() : nullptr;
    if (window == nullptr) {
        window = new CoverCheckWindow(owner);
    }
    window->ShowFindings(context.workspace);
}

bool ConfirmCoverCheck(CoverContext& context, WorkspaceWindow* side) {
    if (side == nullptr) {
        return true;
    }
    const std::vector<CoverFinding> findings = CheckCover(side->document());
    if (findings.empty()) {
        return true;
    }
    QStringList lines;
    for (std::size_t i = 0; i < findings.size() && i < kFindingsAsked; ++i) {
        lines << findings[i].message;
    }
    if (findings.size() > kFindingsAsked) {
        lines << QStringLiteral("(and %1 more)").arg(findings.size() - kFindingsAsked);
    }
    const QString count = findings.size() == 1 ? QStringLiteral("1 finding")
                                               : QStringLiteral("%1 findings").arg(findings.size());
    const QString text = QStringLiteral("The cover has ") + count + QStringLiteral(":\n") +
                         lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nGo on anyway?");
    return context.dialogs.AskQuestion(context.host.dialogOwner(), text, false) ==
           QuestionAnswer::Yes;
}

} // namespace zelvo
