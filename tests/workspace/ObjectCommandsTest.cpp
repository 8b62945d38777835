// The object popup's commands on the selected object, chosen from the real popup or by number.

#include "page/widgets/ObjectCommands.h"

#include "WorkspaceWindowFixture.h"
#include "app/widgets/ToolBars.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>

namespace zelvo {
namespace {

using test::Eventually;

// Drives the object popup of a workspace window and checks what its commands do to the document,
// the selection handles, the files on disk and the dialogs. A test adds objects, selects one and
// runs a command through PopupClick with the entry's number, or through real mouse clicks on the
// open popup. The command works on the window's selected object, so selection has to come first.
// Commands that complete usually hide the handles, which is why many tests select again before the
// next one.
class ObjectCommandsTest : public test::WorkspaceWindowTest {
protected:
    // Selects the object as a click does, so the handles show.
    void select(ObjectRef ref) {
        // The assertion below only leaves this helper when it fails; the calling test carries on.
        window_->SelectObject(ref);
        ASSERT_TRUE(handlesShown());
    }
    QString file(const QString& name) { return dir_.filePath(name); }
    // The content is no real image, which is enough because these tests only look at whether the
    // file exists.
    void touch(const QString& path) { ASSERT_TRUE(test::WriteFile(path, "picture")); }
};

TEST_F(ObjectCommandsTest, TheMenuHoldsTheEntriesWithTheirKeysAndImages) {
    ImageList images;
    LoadToolBarImages(images);
    // A window of its own, since this test needs one that was given the toolbar images.
    WorkspaceWindow window(dialogs_, &images);
    PopupMenu* menu = window.objectMenu();
    ASSERT_EQ(menu->Count(), 13);
    EXPECT_EQ(menu->Caption(1), QStringLiteral("&File"));
    EXPECT_EQ(menu->ItemKey(1), QStringLiteral("mnuFileTop"));
    // Pairs of entry number and image number. Entry 1 is the top entry that holds the others, and
    // 4, 6, 9 and 12 are left out because they have no image to compare.
    const std::pair<int, int> imageOf[] = {{2, 5},  {3, 6},   {5, 36},  {7, 30},
                                           {8, 31}, {10, 25}, {11, 26}, {13, 32}};
    for (const auto& [number, image] : imageOf) {
        EXPECT_EQ(menu->Parent(number), 1) << number;
        // Equal cache keys mean that both icons share the same data, so a lookalike loaded
        // separately would not pass.
        EXPECT_EQ(menu->Action(number)->icon().cacheKey(), images.Icon(image).cacheKey()) << number;
    }
    const std::pair<int, const char*> captions[] = {{2, "Text"},
                                                    {3, "Picture"},
                                                    {5, "Edit"},
                                                    {7, "Align Horizontally in Center"},
                                                    {8, "Align Vertically in Center"},
                                                    {10, "Send to Back"},
                                                    {11, "Bring to Front"},
                                                    {13, "Delete"}};
    for (const auto& [number, caption] : captions) {
        EXPECT_EQ(menu->Caption(number), QLatin1String(caption)) << number;
    }
    // Every entry of the layout is in the popup in order, and every one that is not a separator
    // runs a command of the workspace's table.
    int number = 1;
    // The number is raised before it is used, so the first layout entry is compared with popup
    // entry 2, right after the top entry. Ending at 13 then proves that the layout has 12 entries.
    for (const ObjectMenuEntry& entry : ObjectMenuLayout()) {
        ++number;
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(menu->ItemKey(number), QLatin1String(entry.key));
        EXPECT_EQ(menu->IsSeparator(number), entry.separator);
        if (!entry.separator) {
            const ObjectCommand* row = ObjectCommands().find(QLatin1String(entry.key));
            // Has to stop the test here, as the next line dereferences the row.
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->inert());
        }
    }
    EXPECT_EQ(number, 13);
    EXPECT_EQ(menu->ItemKey(4), QStringLiteral("mnuEditLine"));
    EXPECT_TRUE(menu->IsSeparator(12));
    const QFont font = menu->ListOf(1)->font();
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pointSizeF(), 8.0);
    EXPECT_FALSE(font.bold());
}

TEST_F(ObjectCommandsTest, AlignCentresOnThePageAndDeselects) {
    const ObjectRef ref = addText({100, 300, 1000, 1000});
    select(ref);
    window_->PopupClick(PopupEntry("AlignHorizontally"));
    // The page is 6420 twips wide, so left becomes (6420 - 1000) / 2 = 2710, while top stays 300.
    EXPECT_EQ(rectOf(ref), (ObjectRect{2710, 300, 1000, 1000}));
    EXPECT_TRUE(handlesHidden());
    // The first command hid the handles; showing them again makes the second check for hidden
    // handles meaningful.
    select(ref);
    window_->PopupClick(PopupEntry("AlignVertically"));
    EXPECT_EQ(rectOf(ref), (ObjectRect{2710, 2710, 1000, 1000}));
    EXPECT_TRUE(handlesHidden());
    EXPECT_EQ(doc().SelectedItem(), ref); // deselecting keeps the target of commands
}

TEST_F(ObjectCommandsTest, ChoosingAnEntryOfTheOpenPopupRunsItsCommand) {
    const ObjectRef ref = addPicture({100, 300, 1000, 600});
    // At 15 twips per pixel this is the point (150, 375), inside the picture, which spans 100 to
    // 1100 across and 300 to 900 down.
    QTest::mouseClick(page(), Qt::RightButton, {}, QPoint(10, 25));
    QMenu* list = window_->objectMenu()->ListOf(1);
    ASSERT_TRUE(Eventually([&] { return list->isVisible(); }));
    QAction* align = window_->objectMenu()->Action(PopupEntry("AlignHorizontally"));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(align).center());
    // The entry's command may run after the click returns, so the new place is waited for rather
    // than read at once.
    ASSERT_TRUE(Eventually([&] { return rectOf(ref).left == 2710.0f; }));
    // The click that follows the popup shows the handles where the command put the object.
    EXPECT_TRUE(handlesShown());
    // Handle 1 sits at the middle of the right edge: left is 2710 + 1000 = 3710, and top is 300 +
    // 600 / 2 - 135 / 2 = 532.5.
    EXPECT_EQ(window_->sizerRect(1), (ObjectRect{3710, 532.5f, 135, 135}));
}

TEST_F(ObjectCommandsTest, SendBackAndBringFrontKeepTheDiscOutlineOnTop) {
    const ObjectRef a = addText({0, 0, 500, 500});
    const ObjectRef b = addPicture({0, 0, 500, 500});
    const ObjectRef c = addText({0, 0, 500, 500});
    // A layer can be a disc shape or an object, so one comparison of the page order covers both.
    const PageLayer border = DiscShape::DiskBorder;
    const PageLayer disk = DiscShape::Disk;
    // New objects were put in front of the outline.
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{border, disk, a, b, c}));

    // Starting from the middle object shows that a and c keep their order when b goes behind them.
    select(b);
    window_->PopupClick(PopupEntry("SendBack"));
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{b, a, c, border, disk}));
    EXPECT_TRUE(handlesHidden());
    select(a);
    window_->PopupClick(PopupEntry("BringFront"));
    EXPECT_EQ(doc().pageOrder(), (std::vector<PageLayer>{b, c, a, border, disk}));
    EXPECT_TRUE(handlesHidden());
}

TEST_F(ObjectCommandsTest, DeleteRemovesOnlyThePictureObjectsOwnFile) {
    // The folder must exist before the loop writes sub/0.tmp into it.
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        ObjectKind kind;
        QString tag;
        bool fileGoes;
    };
    // The file goes only when a picture's tag names one directly in the picture folder. The
    // parent-folder row has a path that starts with that folder and still leads out of it, so
    // comparing the beginning of the path would not be enough.
    const Case cases[] = {
        {"own file", ObjectKind::Picture, file("0.tmp"), true},
        {"text object", ObjectKind::Text, file("0.tmp"), false},
        {"file elsewhere", ObjectKind::Picture, elsewhere.filePath("0.tmp"), false},
        {"file in a subfolder", ObjectKind::Picture, file("sub/0.tmp"), false},
        {"parent-folder step", ObjectKind::Picture,
         file("../" + QFileInfo(elsewhere.path()).fileName() + "/0.tmp"), false},
        {"missing file", ObjectKind::Picture, file("7.tmp"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList bystanders = {file("0.tmp"), file("1.tmp"), file("bg.tmp"),
                                        file("sub/0.tmp"), elsewhere.filePath("0.tmp")};
        // Written again for each case, because the first one deletes 0.tmp and later cases expect
        // it to be there.
        for (const QString& path : bystanders) {
            touch(path);
        }
        const ObjectRef ref =
            c.kind == ObjectKind::Text ? addText({0, 0, 500, 500}) : addPicture({0, 0, 500, 500});
        if (c.kind == ObjectKind::Text) {
            // The text object gets the same tag as the picture in the first case, so only the kind
            // of object decides whether the file stays.
            doc().editLabel(ref.index, [&](TextObject& t) { t.tag = c.tag; });
        } else {
            doc().editImage(ref.index, [&](PictureObject& p) { p.tag = c.tag; });
        }
        select(ref);
        window_->PopupClick(PopupEntry("Delete"));

        EXPECT_FALSE(doc().objectRect(ref).has_value()); // unloaded
        EXPECT_TRUE(handlesHidden());
        for (const QString& path : bystanders) {
            // True for at most one path per case: in the first case 0.tmp goes while 1.tmp and
            // bg.tmp beside it stay. In the other cases all five files must survive.
            const bool gone = c.fileGoes && path == c.tag;
            EXPECT_EQ(QFile::exists(path), !gone) << path.toStdString();
        }
    }
}

TEST_F(ObjectCommandsTest, TextAsksForTheCaptionAndKeepsItWhenCancelledOrEmpty) {
    struct Case {
        const char* what;
        // No value stands for Cancel and an empty string for OK without text; both leave the old
        // caption and the handles as they were.
        std::optional<QString> answer;
        QString caption;
        bool deselects;
    };
    const Case cases[] = {
        {"OK", QStringLiteral("Side A\r\nTrack 1"), QStringLiteral("Side A\r\nTrack 1"), true},
        {"Cancel", std::nullopt, QStringLiteral("Old"), false},
        {"OK with an empty text", QString(), QStringLiteral("Old"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjectRef ref = addText({0, 0, 500, 500});
        doc().editLabel(ref.index, [](TextObject& t) { t.caption = QStringLiteral("Old"); });
        select(ref);
        // The answer has to be waiting before the command runs, since the dialog is asked for
        // during PopupClick.
        dialogs_.queueLabelText(c.answer);
        // The recorded calls add up over the cases, so the check is for one more rather than for a
        // total of one.
        const auto before = dialogs_.calls().size();
        window_->PopupClick(PopupEntry("Text"));
        ASSERT_EQ(dialogs_.calls().size(), before + 1);
        EXPECT_EQ(dialogs_.calls().back().kind, QStringLiteral("labelText"));
        EXPECT_EQ(dialogs_.calls().back().text, QStringLiteral("Old"));
        EXPECT_EQ(dialogs_.calls().back().owner, window_.get());
        EXPECT_EQ(doc().label(ref.index)->caption, c.caption);
        EXPECT_EQ(handlesHidden(), c.deselects);
        // Takes the object away so that the next case starts without it.
        doc().removeObject(ref);
    }
}

TEST_F(ObjectCommandsTest, EditAsksTheObjectEditorForThePictureOfASelectedPictureOnly) {
    QSignalSpy requests(window_.get(), &WorkspaceWindow::editPictureRequested);
    const ObjectRef text = addText({0, 0, 500, 500});
    select(text);
    window_->PopupClick(PopupEntry("Edit"));
    EXPECT_EQ(requests.count(), 0);
    const ObjectRef picture = addPicture({600, 0, 500, 500});
    // No file of this name is written; the request only passes the tag on as a string.
    doc().editImage(picture.index, [this](PictureObject& p) { p.tag = file("3.tmp"); });
    select(picture);
    window_->PopupClick(PopupEntry("Edit"));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toString(), file("3.tmp"));
}

TEST_F(ObjectCommandsTest, CommandsOnADeletedOrMismatchedObjectDoNothing) {
    const ObjectRef picture = addPicture({100, 100, 500, 500});
    select(picture);
    window_->PopupClick(PopupEntry("Text")); // a picture has no caption: no dialog
    EXPECT_TRUE(dialogs_.calls().isEmpty());
    // Removed straight from the document, not by the window's own command, so the window still has
    // its handles up and its target now names an object that is gone.
    doc().removeObject(picture);
    window_->PopupClick(PopupEntry("AlignHorizontally"));
    window_->PopupClick(PopupEntry("Delete"));
    EXPECT_FALSE(doc().objectRect(picture).has_value());
    EXPECT_TRUE(handlesShown()); // nothing ran, not even the deselect
}

} // namespace
} // namespace zelvo
