#pragma once
// A dialog service that answers from a script instead of showing anything. Each call takes the
// next queued answer of its kind; with none queued it answers "cancelled". Calls are recorded so a
// test can check titles, filters and placement.

#include "platform/widgets/DialogService.h"

#include <QStringList>
#include <deque>

namespace zelvo::test {

class FakeDialogService : public DialogService {
public:
    struct Call {
        QString kind; // "open", "save", "color", "folder", "web", "message", "labelText",
                      // "question", "print"
        QString title;
        QVector<FileFilter> filters;
        int placement = 0;
        QWidget* owner = nullptr;
        QString text; // initial name, start folder, address or the label's current text
    };

    // Queue answers. A file answer is a full path; an empty path means "cancel".
    void queueOpen(const QStringList& paths) { opens_.push_back(paths); }
    void queueSave(const QString& path, int filterIndex = 1) {
        saves_.push_back({path, filterIndex});
    }
    void queueColor(std::int32_t color) { colors_.push_back(color); }
    void queueFolder(const QString& folder) { folders_.push_back(folder); }
    // The label text dialog's answer: the text confirmed with OK, or nothing for Cancel.
    void queueLabelText(const std::optional<QString>& text) { labelTexts_.push_back(text); }
    // The print dialog's answer: the choice confirmed, or nothing for Cancel.
    void queueCoverPrint(const std::optional<CoverPrintChoice>& choice) {
        coverPrints_.push_back(choice);
    }
    CoverPrintChoice& printSettings() override { return printSettings_; }
    // The printers the system is said to have, the default first; none until set.
    void setPrinterNames(const QStringList& names) { printers_ = names; }
    QStringList printerNames() override { return printers_; }
    // What each print dialog started with, in order.
    const QVector<CoverPrintChoice>& coverPrintsAsked() const { return coverPrintsAsked_; }

    // The answer to the next question; with none queued a question is answered Cancel (or No
    // when Cancel is not offered).
    void queueAnswer(QuestionAnswer answer) { answers_.push_back(answer); }
    // The texts of the questions asked, in order.
    QStringList questions() const { return questions_; }

    const QVector<Call>& calls() const { return calls_; }
    QStringList openedPages() const { return pages_; }

    FileDialogSettings& fileSettings() override { return settings_; }
    FileDialogResult ShowOpenDialog(QWidget* owner, int placement) override;
    FileDialogResult ShowSaveDialog(QWidget* owner, const QString& initialName,
                                    int placement) override;
    void RememberFolder(const QString& folder) override { remembered_ << folder; }
    // The folders told to RememberFolder, in order.
    QStringList rememberedFolders() const { return remembered_; }
    std::int32_t ShowColorDialog(QWidget* owner, int placement,
                                 std::int32_t initial = 0xFFFFFF) override;
    // The colour each colour chooser started at, in order.
    const QVector<std::int32_t>& colorsStartedAt() const { return colorsStartedAt_; }
    QString BrowseForFolder(const QString& title, const QString& startFolder, QWidget* owner,
                            bool statusLine, bool newStyle, bool includeFiles,
                            const QString& root) override;
    QVector<std::int32_t> customColors() const override { return {}; }
    // Records the address; answers as setWebPagesOpen said (true until then).
    bool OpenWebPage(const QString& address) override;
    void setWebPagesOpen(bool open) { webPagesOpen_ = open; }
    void ShowMessage(QWidget* owner, const QString& text) override;
    QStringList messages() const { return messages_; }
    // How many messages were shown while a wait cursor was up (it should have been taken down).
    int messagesUnderWaitCursor() const { return messagesUnderWaitCursor_; }
    QuestionAnswer AskQuestion(QWidget* owner, const QString& text, bool withCancel,
                               const QuestionLook& look = {}) override;
    // How the questions asked looked, in order.
    const QVector<QuestionLook>& questionLooks() const { return questionLooks_; }
    std::optional<QString> EditLabelText(QWidget* owner, const QString& currentText) override;
    std::optional<CoverPrintChoice> AskCoverPrint(QWidget* owner,
                                                  const CoverPrintChoice& initial) override;

private:
    FileDialogSettings settings_;
    std::deque<QStringList> opens_;
    std::deque<std::pair<QString, int>> saves_;
    std::deque<std::int32_t> colors_;
    QVector<std::int32_t> colorsStartedAt_;
    std::deque<QString> folders_;
    std::deque<std::optional<QString>> labelTexts_;
    std::deque<std::optional<CoverPrintChoice>> coverPrints_;
    QVector<CoverPrintChoice> coverPrintsAsked_;
    QStringList printers_;
    CoverPrintChoice printSettings_;
    QVector<Call> calls_;
    QStringList pages_;
    bool webPagesOpen_ = true;
    QStringList messages_;
    int messagesUnderWaitCursor_ = 0;
    std::deque<QuestionAnswer> answers_;
    QStringList questions_;
    QVector<QuestionLook> questionLooks_;
    QStringList remembered_;
};

} // namespace zelvo::test
