#pragma once
// What the editor's benchmarks put in place of the cover and the dialogs: a cover that is never
// asked for anything and a dialog service that answers every question No, so a benchmark drives
// the real window without waiting on a person.

#include "editor/widgets/EditorCommands.h"
#include "platform/widgets/DialogService.h"

namespace zelvo::bench {

class NoCover : public EditorHost, public CoverHandBack {
public:
    QString workspaceFolder() override { return {}; }
    bool applicationClosing() const override { return true; }
    void updateSourcePicture(const QString&) override {}
    QString addAsNewObject(const QString&) override { return {}; }
};

class NoDialogs : public DialogService {
public:
    FileDialogSettings& fileSettings() override { return settings_; }
    FileDialogResult ShowOpenDialog(QWidget*, int) override { return {}; }
    FileDialogResult ShowSaveDialog(QWidget*, const QString&, int) override { return {}; }
    void RememberFolder(const QString&) override {}
    std::int32_t ShowColorDialog(QWidget*, int, std::int32_t) override { return -1; }
    QString BrowseForFolder(const QString&, const QString&, QWidget*, bool, bool, bool,
                            const QString&) override {
        return {};
    }
    QVector<std::int32_t> customColors() const override { return {}; }
    bool OpenWebPage(const QString&) override { return false; }
    void ShowMessage(QWidget*, const QString&) override {}
    QuestionAnswer AskQuestion(QWidget*, const QString&, bool, const QuestionLook&) override {
        return QuestionAnswer::No;
    }
    std::optional<QString> EditLabelText(QWidget*, const QString&) override { return std::nullopt; }
    CoverPrintChoice& printSettings() override { return print_; }
    QStringList printerNames() override { return {}; }
    std::optional<CoverPrintChoice> AskCoverPrint(QWidget*, const CoverPrintChoice&) override {
        return std::nullopt;
    }

private:
    FileDialogSettings settings_;
    CoverPrintChoice print_;
};

} // namespace zelvo::bench
