/*
 * Plays the user's part in dialogs: the test fills one queue per kind of dialog beforehand, and
 * the code under test then draws from them. Each method logs its call before it looks at its
 * queue, so cancelled dialogs appear in the log too. The queues are independent, so only the order
 * within one kind matters, while the shared log keeps the order across kinds. Web pages and
 * messages have no queue.
 */
#include "FakeDialogService.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

namespace zelvo::test {

FileDialogResult FakeDialogService::ShowOpenDialog(QWidget* owner, int placement) {
    // Title and filters are copied from the shared settings now, so the caller must set them
    // before the call; later changes don't alter the record.
    calls_.push_back(
        {QStringLiteral("open"), settings_.title, settings_.filters, placement, owner, {}});
    FileDialogResult result;
    // The emptiness tests run left to right, guarding front() and first(). An empty list and a
    // list starting with an empty path both mean cancel.
    if (opens_.empty() || opens_.front().isEmpty() || opens_.front().first().isEmpty()) {
        if (!opens_.empty()) {
            // A scripted cancel is used up like any answer, so the next call gets the next entry.
            opens_.pop_front();
        }
        result.cancelled = true;
        return result;
    }
    const QStringList paths = opens_.front();
    opens_.pop_front();
    // The folder comes from the first path alone, without a closing slash: "/a/b.zlv" gives "/a"
    // and "b.zlv".
    result.folder = QFileInfo(paths.first()).absolutePath();
    for (const QString& path : paths) {
        result.names << QFileInfo(path).fileName();
    }
    result.count = static_cast<int>(result.names.size());
    return result;
}

FileDialogResult FakeDialogService::ShowSaveDialog(QWidget* owner, const QString& initialName,
                                                   int placement) {
    calls_.push_back({QStringLiteral("save"), settings_.title, settings_.filters, placement, owner,
                      initialName});
    FileDialogResult result;
    if (saves_.empty() || saves_.front().first.isEmpty()) {
        if (!saves_.empty()) {
            saves_.pop_front();
        }
        result.cancelled = true;
        return result;
    }
    // Binds to a copy of the entry, so path stays valid after the pop.
    const auto [path, filterIndex] = saves_.front();
    saves_.pop_front();
    // Here the folder ends in a slash: "/a/b.zlv" gives "/a/".
    result.folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    result.names << QFileInfo(path).fileName();
    result.count = 1;
    result.filterIndex = filterIndex;
    // The chosen filter also stays in the shared settings for later calls; a cancel leaves it
    // unchanged.
    settings_.filterIndex = filterIndex;
    return result;
}

std::int32_t FakeDialogService::ShowColorDialog(QWidget* owner, int placement,
                                                std::int32_t initial) {
    calls_.push_back({QStringLiteral("color"), {}, {}, placement, owner, {}});
    colorsStartedAt_ << initial;
    if (colors_.empty()) {
        return -1;
    }
    const std::int32_t color = colors_.front();
    colors_.pop_front();
    return color;
}

QString FakeDialogService::BrowseForFolder(const QString& title, const QString& startFolder,
                                           QWidget* owner, bool, bool, bool, const QString&) {
    calls_.push_back({QStringLiteral("folder"), title, {}, 0, owner, startFolder});
    if (folders_.empty()) {
        return {};
    }
    const QString folder = folders_.front();
    folders_.pop_front();
    return folder;
}

bool FakeDialogService::OpenWebPage(const QString& address) {
    calls_.push_back({QStringLiteral("web"), {}, {}, 0, nullptr, address});
    pages_ << address;
    return webPagesOpen_;
}

void FakeDialogService::ShowMessage(QWidget* owner, const QString& text) {
    calls_.push_back({QStringLiteral("message"), {}, {}, 0, owner, text});
    messages_ << text;
    // Null when no override cursor is set, hence the check before reading its shape.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor != nullptr && cursor->shape() == Qt::WaitCursor) {
        ++messagesUnderWaitCursor_;
    }
}

QuestionAnswer FakeDialogService::AskQuestion(QWidget* owner, const QString& text,
                                              bool withCancel, const QuestionLook& look) {
    calls_.push_back({QStringLiteral("question"), look.title, {}, 0, owner, text});
    questions_ << text;
    questionLooks_ << look;
    if (answers_.empty()) {
        return withCancel ? QuestionAnswer::Cancel : QuestionAnswer::No;
    }
    const QuestionAnswer answer = answers_.front();
    answers_.pop_front();
    // A queued Cancel is still consumed, but comes back as No when the question doesn't offer
    // Cancel.
    if (!withCancel && answer == QuestionAnswer::Cancel) {
        return QuestionAnswer::No;
    }
    return answer;
}

std::optional<QString> FakeDialogService::EditLabelText(QWidget* owner,
                                                        const QString& currentText) {
    calls_.push_back({QStringLiteral("labelText"), {}, {}, 0, owner, currentText});
    if (labelTexts_.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> text = labelTexts_.front();
    labelTexts_.pop_front();
    return text;
}

std::optional<CoverPrintChoice> FakeDialogService::AskCoverPrint(QWidget* owner,
                                                                 const CoverPrintChoice& initial) {
    calls_.push_back({QStringLiteral("print"), {}, {}, 0, owner, initial.printer});
    // The call record holds just the printer, so the whole starting choice is kept here.
    coverPrintsAsked_ << initial;
    if (coverPrints_.empty()) {
        return std::nullopt;
    }
    const std::optional<CoverPrintChoice> choice = coverPrints_.front();
    coverPrints_.pop_front();
    return choice;
}

} // namespace zelvo::test
