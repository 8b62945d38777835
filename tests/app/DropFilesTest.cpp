// Files dropped on a workspace or on the main window: which drags are taken, pictures becoming
// picture objects where they were dropped, a cover opening, files refused; and the "Recent
// covers" entries of paths holding "&".
//
// The drag events are sent straight to the widgets: Qt's own drag manager does not run without a
// real window system.

#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"
#include "platform/model/Settings.h"
#include "platform/model/Units.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/StatusBar.h"
#include "project/model/WorkspaceProject.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <variant>
#include <vector>

namespace zelvo {
namespace {

struct DragOutcome {
    bool entered = false; // the drag-enter was accepted
    bool moved = false;   // and the move over the widget
    bool dropped = false; // and the drop
};

class DropFilesTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        // No recent covers from another test.
        QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo")).remove(QStringLiteral("files"));
        LoadedMainWindow::SetUp();
    }
    QString out(const QString& name) const { return out_.filePath(name); }

    // A picture whose four corners differ, so a wrong file or a flipped one shows.
    QString writePicture(const QString& name, const char* format, QRgb fill) const {
        QImage image = test::SolidImage(20, 10, fill);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(19, 0, qRgb(255, 255, 255));
        image.setPixel(0, 9, qRgb(0, 0, 255));
        const QString path = out(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // The whole drag as a window system delivers it: enter, a move, and the drop when both were
    // taken; then the events the drop left behind run.
    static DragOutcome drag(QWidget* target, QPoint at, const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        DragOutcome outcome;
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        outcome.entered = enter.isAccepted();
        if (!outcome.entered) {
            return outcome;
        }
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        outcome.moved = move.isAccepted();
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        outcome.dropped = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
        QCoreApplication::processEvents();
        return outcome;
    }
    static QList<QUrl> local(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        return urls;
    }
    // Drops the files on the cover's page at the page pixel; true when every step was taken.
    bool dropOnPage(QPoint pagePixel, const QStringList& paths) {
        const DragOutcome outcome =
            drag(cover_, cover_->page()->mapTo(cover_, pagePixel), local(paths));
        return outcome.entered && outcome.moved && outcome.dropped;
    }
    float twips(int pixels) {
        return PixelsToTwips(static_cast<float>(pixels), doc().twipsPerPixel());
    }
    // The picture objects of the document in stacking order, back to front.
    std::vector<ObjectRef> pictures() {
        std::vector<ObjectRef> found;
        for (const ObjectRef& ref : doc().stackingOrder()) {
            if (ref.kind == ObjectKind::Picture) {
                found.push_back(ref);
            }
        }
        return found;
    }
    static void expectPixels(const QImage& picture, QRgb fill) {
        ASSERT_EQ(picture.size(), QSize(20, 10));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(19, 0), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(0, 9), qRgb(0, 0, 255));
        EXPECT_EQ(picture.pixel(19, 9), fill);
    }

    QTemporaryDir out_;
};

TEST_F(DropFilesTest, APictureLandsWithItsTopLeftCornerWhereItWasDropped) {
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));
    ASSERT_TRUE(dropOnPage(QPoint(37, 23), {red}));

    const std::vector<ObjectRef> added = pictures();
    ASSERT_EQ(added.size(), 1u);
    const ObjectRect rect = *doc().objectRect(added[0]);
    EXPECT_EQ(rect.left, twips(37));
    EXPECT_EQ(rect.top, twips(23));
    expectPixels(doc().image(added[0].index)->picture, qRgb(255, 0, 0));
    // Selected as a click selects: its handles show around it.
    EXPECT_EQ(doc().SelectedItem(), added[0]);
    EXPECT_TRUE(cover_->sizer(0)->isVisibleTo(cover_));
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(DropFilesTest, APictureFollowsThePointerOnAScrolledPage) {
    // A page larger than the window, scrolled to its far corner.
    ASSERT_TRUE(doc().setPageSize(12000.0f, 9000.0f));
    ASSERT_TRUE(cover_->hbar()->isVisibleTo(cover_));
    ASSERT_TRUE(cover_->vbar()->isVisibleTo(cover_));
    cover_->hbar()->setValue(cover_->hbar()->maximum());
    cover_->vbar()->setValue(cover_->vbar()->maximum());
    const QPoint pixel(cover_->page()->width() - 30, cover_->page()->height() - 20);
    ASSERT_EQ(cover_->childAt(cover_->page()->mapTo(cover_, pixel)), cover_->page());

    const QString red = writePicture(QStringLiteral("red.bmp"), "BMP", qRgb(255, 0, 0));
    ASSERT_TRUE(dropOnPage(pixel, {red}));
    const std::vector<ObjectRef> added = pictures();
    ASSERT_EQ(added.size(), 1u);
    const ObjectRect rect = *doc().objectRect(added[0]);
    EXPECT_EQ(rect.left, twips(pixel.x()));
    EXPECT_EQ(rect.top, twips(pixel.y()));
}

TEST_F(DropFilesTest, SeveralPicturesStepRightAndDownInTheOrderDropped) {
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));
    const QString green = writePicture(QStringLiteral("green.bmp"), "BMP", qRgb(0, 255, 0));
    const QString blue = writePicture(QStringLiteral("blue.BMP"), "BMP", qRgb(0, 0, 128));
    ASSERT_TRUE(dropOnPage(QPoint(10, 20), {red, green, blue}));

    const std::vector<ObjectRef> added = pictures();
    ASSERT_EQ(added.size(), 3u);
    const QRgb fills[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 128)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ObjectRect rect = *doc().objectRect(added[static_cast<std::size_t>(i)]);
        EXPECT_EQ(rect.left, twips(10) + 225.0f * static_cast<float>(i));
        EXPECT_EQ(rect.top, twips(20) + 225.0f * static_cast<float>(i));
        expectPixels(doc().image(added[static_cast<std::size_t>(i)].index)->picture, fills[i]);
    }
    // The last one dropped is the one selected.
    EXPECT_EQ(doc().SelectedItem(), added[2]);
    // The disc outline stays over the new objects.
    const std::vector<PageLayer>& order = doc().pageOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<DiscShape>(order[order.size() - 1]));
    EXPECT_TRUE(std::holds_alternative<DiscShape>(order[order.size() - 2]));
    // The drop is one step of undo, which takes all three away.
    EXPECT_EQ(cover_->history().undoName(), QStringLiteral("Drop"));
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_TRUE(doc().images().empty());
}

TEST_F(DropFilesTest, AFileThatIsNoPictureAddsNothingAndSaysSoOnce) {
    const QString fake = out(QStringLiteral("fake.bmp"));
    ASSERT_TRUE(test::WriteFile(fake, "not a bitmap at all\n"));
    ASSERT_TRUE(dropOnPage(QPoint(10, 20), {fake}));
    EXPECT_TRUE(pictures().empty());
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_TRUE(dialogs_.messages().front().startsWith(QStringLiteral("The file ") + fake +
                                                       QStringLiteral(" cannot be opened: ")))
        << dialogs_.messages().front().toStdString();

    // Among pictures it leaves no gap: the next picture takes the drop point.
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));
    ASSERT_TRUE(dropOnPage(QPoint(10, 20), {fake, red}));
    const std::vector<ObjectRef> added = pictures();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(doc().objectRect(added[0])->left, twips(10));
    EXPECT_EQ(dialogs_.messages().size(), 2);
}

TEST_F(DropFilesTest, ACoverDroppedOnTheWorkspaceOpensAndTheOtherFilesAreLeft) {
    window_->AddLabelObject();
    window_->AddLabelObject();
    // The name's case does not matter.
    const QString cover = out(QStringLiteral("Cover.ZLV"));
    ASSERT_TRUE(SaveWorkspace(doc(), cover));
    window_->ClearWorkspace();
    doc().setModified(false);
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));

    ASSERT_TRUE(dropOnPage(QPoint(10, 20), {red, cover}));
    EXPECT_EQ(doc().labels().size(), 2u);
    EXPECT_TRUE(pictures().empty());
    EXPECT_FALSE(doc().isModified());
    EXPECT_EQ(Settings().recentCovers(), QStringList{cover});
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(DropFilesTest, OnlyDragsOfCoversAndPicturesAreTaken) {
    // Decided by the names alone: none of these files has to exist while it is dragged.
    const struct {
        QList<QUrl> urls;
        bool taken;
    } cases[] = {
        {local({out(QStringLiteral("a.png"))}), true},
        {local({out(QStringLiteral("a.JPG"))}), true},
        {local({out(QStringLiteral("a.jpeg"))}), true},
        {local({out(QStringLiteral("a.dib"))}), true},
        {local({out(QStringLiteral("a.wmf"))}), true},
        {local({out(QStringLiteral("a.emf"))}), true},
        {local({out(QStringLiteral("a.ico"))}), true},
        {local({out(QStringLiteral("a.cur"))}), true},
        {local({out(QStringLiteral("a.gif"))}), true},
        {local({out(QStringLiteral("a.zlv"))}), true},
        {local({out(QStringLiteral("notes.txt")), out(QStringLiteral("a.bmp"))}), true},
        {local({out(QStringLiteral("notes.txt"))}), false},
        {local({out(QStringLiteral("png"))}), false},
        {local({out_.path()}), false},
        {{QUrl(QStringLiteral("https://example.com/a.png"))}, false},
        {{}, false},
    };
    for (QWidget* target : {static_cast<QWidget*>(cover_), static_cast<QWidget*>(window_.get())}) {
        // Without it the window system would never offer the widget a drag.
        EXPECT_TRUE(target->acceptDrops());
        for (const auto& c : cases) {
            SCOPED_TRACE(target->objectName().toStdString() + " " +
                         (c.urls.isEmpty() ? std::string("(none)")
                                           : c.urls.front().toString().toStdString()));
            QMimeData mime;
            mime.setUrls(c.urls);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            EXPECT_EQ(enter.isAccepted(), c.taken);
        }
    }
    // A drag that can only be moved is not taken: the files are copied, never moved.
    QMimeData mime;
    mime.setUrls(local({out(QStringLiteral("a.png"))}));
    QDragEnterEvent moveOnly(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover_, &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());

    // A text file refused at entry comes no further.
    const QString notes = out(QStringLiteral("notes.txt"));
    ASSERT_TRUE(test::WriteFile(notes, "a note\n"));
    EXPECT_FALSE(dropOnPage(QPoint(10, 20), {notes}));
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

TEST_F(DropFilesTest, ADropOnTheMainWindowGoesToTheActivePageWhereAddObjectPutsObjects) {
    WorkspaceWindow* back = window_->NewWorkspace(QStringLiteral("Back"));
    ASSERT_NE(back, nullptr);
    window_->ActivateWorkspace(back);
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));
    const QString green = writePicture(QStringLiteral("green.dib"), "BMP", qRgb(0, 255, 0));

    // On the status bar, away from every workspace.
    QWidget* bar = window_->statusPanels();
    const QPoint at = bar->mapTo(window_.get(), bar->rect().center());
    const DragOutcome outcome = drag(window_.get(), at, local({red, green}));
    EXPECT_TRUE(outcome.entered && outcome.moved && outcome.dropped);

    EXPECT_TRUE(pictures().empty()); // the cover was not the active page
    const WorkspaceDocument& backDoc = back->document();
    std::vector<ObjectRef> added;
    for (const ObjectRef& ref : backDoc.stackingOrder()) {
        if (ref.kind == ObjectKind::Picture) {
            added.push_back(ref);
        }
    }
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(backDoc.objectRect(added[0])->left, 100.0f);
    EXPECT_EQ(backDoc.objectRect(added[0])->top, 100.0f);
    EXPECT_EQ(backDoc.objectRect(added[1])->left, 325.0f);
    EXPECT_EQ(backDoc.objectRect(added[1])->top, 325.0f);
    expectPixels(backDoc.image(added[1].index)->picture, qRgb(0, 255, 0));

    // A drop on a page that is not the active one makes it active first.
    ASSERT_TRUE(dropOnPage(QPoint(10, 20), {red}));
    EXPECT_EQ(window_->activeWorkspace(), cover_);
    EXPECT_EQ(pictures().size(), 1u);
    EXPECT_EQ(window_->statusPanels()->PanelText(1), doc().caption());
}

TEST_F(DropFilesTest, FilesHandedOnDirectlyAreUsedAsADropUsesThem) {
    const QString red = writePicture(QStringLiteral("red.png"), "PNG", qRgb(255, 0, 0));
    window_->OpenDroppedFiles(cover_, {red, red}, QPointF(1000.0, 50.0));
    const std::vector<ObjectRef> added = pictures();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(doc().objectRect(added[0])->left, 1000.0f);
    EXPECT_EQ(doc().objectRect(added[1])->top, 275.0f);
    // Without a workspace to take them nothing happens.
    window_->OpenDroppedFiles(nullptr, {red}, std::nullopt);
    EXPECT_EQ(pictures().size(), 2u);
}

TEST_F(DropFilesTest, RecentCoversShowAnAmpersandAndOpenTheirOwnFile) {
    // Two covers told apart by their number of labels; the older one's path holds "&".
    const QString odd = out(QStringLiteral("Tom & Jerry&.zlv"));
    const QString plain = out(QStringLiteral("plain.zlv"));
    window_->AddLabelObject();
    ASSERT_TRUE(SaveWorkspace(doc(), odd));
    window_->AddLabelObject();
    window_->AddLabelObject();
    ASSERT_TRUE(SaveWorkspace(doc(), plain));
    ASSERT_TRUE(window_->OpenFromCommandLine(odd));
    ASSERT_TRUE(window_->OpenFromCommandLine(plain));

    PopupMenu& menu = *window_->mainMenu();
    const int list = window_->recentCoversEntry();
    EXPECT_EQ(menu.Caption(list + 1), plain);
    EXPECT_EQ(menu.Caption(list + 2), out(QStringLiteral("Tom && Jerry&&.zlv")));
    EXPECT_TRUE(menu.IsEnabled(list + 2));

    window_->ClearWorkspace();
    doc().setModified(false);
    menu.Action(list + 2)->trigger();
    EXPECT_EQ(doc().labels().size(), 1u);
    EXPECT_EQ(Settings().recentCovers(), (QStringList{odd, plain}));
    EXPECT_TRUE(dialogs_.messages().isEmpty());
}

} // namespace
} // namespace zelvo
