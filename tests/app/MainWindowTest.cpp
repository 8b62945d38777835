/*
 * Checks the main window over its whole life: start-up, workspaces opened, activated and closed,
 * the commands that load pictures, and the About window. The tests of a running window each build
 * their own and call Load, which creates the cover workspace in slot 0. A workspace has a slot in
 * the window and a numbered folder under the base path; the two numbers agree unless a folder of
 * that number already exists. Dialogs go to a fake service, which must have its answers queued
 * before the command runs and which records calls, messages and opened pages for checking
 * afterwards.
 */
#include "app/widgets/MainWindow.h"

#include "FakeDialogService.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/AboutWindow.h"
#include "page/widgets/PageView.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/BitmapWriter.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/StatusBar.h"
#include "project/model/DescriptionRecords.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Holds only the base folder and the fake dialogs; the window is left to each test, since one must
// prepare folders before it exists. As fixture members, both outlive the local window that uses
// them.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        SetProductIdentity();
    }
    // The path a workspace folder of number n would have, such as the base path followed by "/1";
    // nothing is created.
    QString folder(int n) const { return base_.path() + QLatin1Char('/') + QString::number(n); }

    QTemporaryDir base_;
    test::FakeDialogService dialogs_;
};

TEST_F(MainWindowTest, StartUpShowsTheCoverWorkspaceWithItsPanelsAndSplashSequence) {
    MainWindow window(dialogs_, base_.path());
    window.Load();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo 2.0"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.isVisible());
    const QStringList expected = {
        "Loading...",
        "Create menu...",
        "Building tool bars :New...",
        "Building tool bars :Size...",
        "Building tool bars :Objects...",
        "Building tool bars :Label...",
        "Building tool bars :Object...",
        "Building tool bars :Editor...",
        "Sorting Fonts...",
        "Building Rebar...",
        "Creating covers...",
        "Loading Editor...",
        "Loading Text-Editor...",
        "Done...",
    };
    // The whole list is compared, order included, so a start-up step added, dropped or moved has
    // to be changed here too.
    EXPECT_EQ(window.splashMessages(), expected);
    // The splash is gone once the sequence is done.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The splash is looked for by its title among all top-level widgets; one that still exists
        // but is hidden passes.
        EXPECT_FALSE(top->isVisible() && top->windowTitle() == QStringLiteral("Loading..."));
    }

    StatusBar* panels = window.statusPanels();
    ASSERT_EQ(panels->PanelCount(), 4);
    const int widths[] = {220, 140, 140, 100};
    // Panels are numbered from 1 and the array from 0: panel 1 takes widths[0], 220.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(panels->PanelWidget(k)->minimumWidth(), widths[k - 1]) << k;
    }
    EXPECT_EQ(panels->PanelText(1), QStringLiteral("Cover"));
    EXPECT_EQ(panels->PanelText(2), QStringLiteral("Size: 6420 x 6420"));
    EXPECT_EQ(panels->PanelText(4), QStringLiteral("100%")); // the cover's zoom

    EXPECT_EQ(window.MaxWorkspaceIndex(), 100);
    EXPECT_EQ(window.NumOfChildren(), 1);
    EXPECT_EQ(window.CurWorkspace(), 0);
    EXPECT_TRUE(window.WorkspaceUsed(0));
    EXPECT_FALSE(window.WorkspaceUsed(1));
    WorkspaceWindow* cover = window.Workspaces(0);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->tag(), QStringLiteral("0"));
    EXPECT_EQ(cover->windowTitle(), QStringLiteral("Cover"));
    EXPECT_TRUE(window.subWindowOf(cover)->isMaximized());
    EXPECT_EQ(cover->document().workFolder(), folder(0));
    EXPECT_TRUE(QFileInfo(folder(0)).isDir());
    // Qt's permission flags use one hexadecimal digit for each class of user, so 0x0077 covers
    // read, write and execute for group and others.
    EXPECT_EQ(QFile::permissions(folder(0)) & 0x0077, 0); // private to the user
    EXPECT_EQ(cover->page()->size(), QSize(428, 428));    // 6420 twips at 15 twips per pixel
}

TEST_F(MainWindowTest, ClosingRemovesTheWorkspaceFolderAndFreesTheSlot) {
    MainWindow window(dialogs_, base_.path());
    window.Load();
    WorkspaceWindow* cover = window.Workspaces(0);
    // With files inside, the folder can go only if closing removes its contents as well.
    ASSERT_TRUE(test::WriteFile(cover->document().UniqueTmpFileName(), "picture"));
    ASSERT_TRUE(test::WriteFile(cover->document().backgroundFilePath(), "background"));

    window.close();
    // close() leaves the window object alive on the stack, so its state can still be asked; -1
    // below means that no workspace is current.
    EXPECT_TRUE(window.bAppClosing());
    EXPECT_FALSE(QFileInfo::exists(folder(0)));
    EXPECT_EQ(window.NumOfChildren(), 0);
    EXPECT_EQ(window.CurWorkspace(), -1);
    EXPECT_FALSE(window.WorkspaceUsed(0));
}

TEST_F(MainWindowTest, AFolderLeftByAnEarlierRunIsSkippedAndKept) {
    // Made before the window, so number 0 is taken when Load looks for a folder. The workspace
    // still gets slot 0, but folder 1.
    ASSERT_TRUE(QDir().mkdir(folder(0)));
    ASSERT_TRUE(test::WriteFile(folder(0) + "/0.tmp", "from another run"));
    {
        MainWindow window(dialogs_, base_.path());
        window.Load();
        EXPECT_EQ(window.Workspaces(0)->document().workFolder(), folder(1));
        window.close();
    }
    EXPECT_FALSE(QFileInfo::exists(folder(1)));
    // Closing removes the workspace's own folder and nothing of the other run's.
    EXPECT_TRUE(QFileInfo::exists(folder(0) + "/0.tmp"));
}

TEST_F(MainWindowTest, NewWorkspacesTakeTheLowestFreeSlotAndFolder) {
    MainWindow window(dialogs_, base_.path());
    window.Load();
    WorkspaceWindow* second = window.NewWorkspace(QStringLiteral("Back"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tag(), QStringLiteral("1"));
    EXPECT_EQ(second->document().workFolder(), folder(1));
    EXPECT_EQ(window.NumOfChildren(), 2);

    window.mdiArea()->setActiveSubWindow(window.subWindowOf(second));
    EXPECT_EQ(window.CurWorkspace(), 1);
    EXPECT_EQ(window.statusPanels()->PanelText(1), QStringLiteral("Back"));

    // Closing the first of two leaves a gap below the one still open. The next workspace must fill
    // it, taking 0 again and not 2.
    window.subWindowOf(window.Workspaces(0))->close();
    EXPECT_FALSE(window.WorkspaceUsed(0));
    EXPECT_FALSE(QFileInfo::exists(folder(0)));
    EXPECT_EQ(window.NumOfChildren(), 1);
    WorkspaceWindow* third = window.NewWorkspace(QStringLiteral("Label"));
    EXPECT_EQ(third->tag(), QStringLiteral("0"));
    EXPECT_EQ(third->document().workFolder(), folder(0));
}

TEST_F(MainWindowTest, PointerOverAWorkspaceWindowMakesItActive) {
    MainWindow window(dialogs_, base_.path());
    window.Load();
    WorkspaceWindow* second = window.NewWorkspace(QStringLiteral("Back"));
    // The first workspace is made active again, so that the move over the second has something to
    // change.
    window.mdiArea()->setActiveSubWindow(window.subWindowOf(window.Workspaces(0)));
    ASSERT_EQ(window.CurWorkspace(), 0);
    // The pointer moving over the window itself, outside the page.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), second->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the result can be read on the next line.
    QApplication::sendEvent(second, &move);
    EXPECT_EQ(window.CurWorkspace(), 1);
    EXPECT_EQ(window.statusPanels()->PanelText(1), QStringLiteral("Back"));
}

TEST_F(MainWindowTest, F5ReloadsTheActivePagesBackgroundFromItsFile) {
    MainWindow window(dialogs_, base_.path());
    window.Load();
    WorkspaceDocument& doc = window.Workspaces(0)->document();
    ASSERT_TRUE(
        WriteWindowsBitmap(test::SolidImage(5, 5, qRgb(1, 2, 3)), doc.backgroundFilePath()));
    ASSERT_TRUE(SetGlobal(doc, {"GLOBAL", "Cover", "6420", "6420", "16777215", "bg.tmp", "1"}));
    // Makes sure the first picture was really loaded; without it the final size would not prove a
    // reload.
    ASSERT_EQ(doc.page().picture.size(), QSize(5, 5));
    // The file changes under the loaded page. The new size differs in both directions, so a stale
    // picture cannot pass for the new one.
    ASSERT_TRUE(
        WriteWindowsBitmap(test::SolidImage(7, 4, qRgb(1, 2, 3)), doc.backgroundFilePath()));

    QApplication::setActiveWindow(&window);
    // Qt runs a window's shortcuts only while that window is active, so the key waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.Workspaces(0)->page(), Qt::Key_F5);
    EXPECT_EQ(doc.page().picture.size(), QSize(7, 4));
}

TEST_F(MainWindowTest, AddPictureCopiesTheChosenFileOrSaysWhyNot) {
    MainWindow window(dialogs_, base_.path());
    window.Load();
    WorkspaceWindow* cover = window.Workspaces(0);
    WorkspaceDocument& doc = cover->document();
    const QString own = doc.UniqueTmpFileName();
    // Object 1 starts with 60 pixels at 15 twips each, 900 wide. The 300 expected later is 20 *
    // 15, so the object takes the new picture's size as well as its pixels.
    ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(60, 60, qRgb(255, 255, 255)), own));
    ASSERT_TRUE(
        SetImg(doc, {"IMG", QFileInfo(own).fileName(), "0", "0", "900", "900", "1", "False"}));

    QTemporaryDir chosen;
    const QString photo = chosen.filePath("photo.bmp");
    ASSERT_TRUE(WriteWindowsBitmap(test::SolidImage(20, 10, qRgb(1, 2, 3)), photo));
    dialogs_.queueOpen({photo});
    cover->AddPicture();
    ASSERT_EQ(dialogs_.calls().size(), 1);
    EXPECT_EQ(dialogs_.calls()[0].title, QStringLiteral("Select Picture"));
    EXPECT_EQ(dialogs_.calls()[0].placement, kCentreOnOwner);
    EXPECT_EQ(dialogs_.calls()[0].filters[0].description,
              QStringLiteral(
                  "media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur;*.png;*.jpeg)"));
    EXPECT_EQ(doc.image(1)->picture.size(), QSize(20, 10));
    EXPECT_FLOAT_EQ(doc.image(1)->width, 300.0f);

    // The ending passes the dialog's filter but the content is no picture, so the refusal has to
    // come from reading the file. The object must then keep the picture it had.
    const QString notes = chosen.filePath("notes.gif");
    ASSERT_TRUE(test::WriteFile(notes, "not a picture"));
    dialogs_.queueOpen({notes});
    cover->AddPicture();
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(dialogs_.messages()[0].contains("notes.gif"));
    EXPECT_EQ(doc.image(1)->picture.size(), QSize(20, 10));

    cover->AddPicture(); // nothing queued: the user cancels
    // Still the one message from the refused file: cancelling is silent.
    EXPECT_EQ(dialogs_.messages().size(), 1);
}

TEST_F(MainWindowTest, PageSizeTextRoundsToTwoDecimals) {
    EXPECT_EQ(MainWindow::PageSizeText(6420, 6420), QStringLiteral("Size: 6420 x 6420"));
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the tie goes to the even
    // digit. Trailing zeros are dropped, hence 1082.5 and not 1082.50.
    EXPECT_EQ(MainWindow::PageSizeText(1082.5f, 0.125f), QStringLiteral("Size: 1082.5 x 0.12"));
}

TEST_F(MainWindowTest, AboutWindowShowsTheIdentityAndOpensItsLinks) {
    AboutWindow about(dialogs_);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    // Gathers the text of every label in the window, so the checks below do not depend on where a
    // label stands.
    const auto texts = [&about] {
        QStringList all;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            all << label->text();
        }
        return all;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Zelvo 2.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Build covers and labels for CD or the DVD.")));

    const ProductIdentity& id = Identity();
    const QStringList linkTexts = {"Zelvo 2.0 - Home Page", "Brindlemark - Home Page", "Support",
                                   "More Products..."};
    const QStringList addresses = {id.sProductPage, id.sMakerHomePage, id.sSupportPage,
                                   id.sMakerHomePage + "/products.html"};
    // Asserted, because the loop below indexes the links and both lists up to 3.
    ASSERT_EQ(about.links().size(), 4);
    about.show();
    for (int i = 0; i < 4; ++i) {
        QLabel* link = about.links()[i];
        EXPECT_EQ(link->text(), linkTexts[i]);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // Comparing the whole list shows that each click opened exactly one page, in the order of the
    // links.
    EXPECT_EQ(dialogs_.openedPages(), addresses);
    // With an empty address the comparison above could match empty text against empty text, so
    // this one must hold something.
    EXPECT_FALSE(id.sMakerHomePage.isEmpty());
}

} // namespace
} // namespace zelvo
