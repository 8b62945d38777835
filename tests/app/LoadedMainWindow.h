#pragma once
// A main window as the program starts it (Load run, the cover workspace in slot 0), answering its
// dialogs from a FakeDialogService: the base of the tests that drive commands through the window.

#include "FakeDialogService.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "page/widgets/WorkspaceWindow.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo::test {

class LoadedMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        // The view settings (the rulers' unit) as a new user has them, whatever a test before
        // chose through the menu.
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("view"));
        SetProductIdentity();
        window_ = std::make_unique<MainWindow>(dialogs_, base_.path());
        window_->Load();
        cover_ = window_->Workspaces(0);
        ASSERT_NE(cover_, nullptr);
    }
    WorkspaceDocument& doc() { return cover_->document(); }

    QTemporaryDir base_;
    FakeDialogService dialogs_;
    std::unique_ptr<MainWindow> window_;
    WorkspaceWindow* cover_ = nullptr;
};

} // namespace zelvo::test
