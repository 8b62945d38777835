// The "&Page" list of media templates (and, last, the label stock) on a loaded main window: the
// page and the size boxes take a template's size, the list marks the page's template, and the page
// shows the template's guides on screen only. "Tools" > "Check cover" lists the cover check's
// findings, and a click on one selects its object; the question the print flow asks before going
// on.

#include "CommandPositions.h"
#include "LoadedMainWindow.h"
#include "app/widgets/CoverCheckWindow.h"
#include "app/widgets/MainMenus.h"
#include "output/model/CoverCheck.h"
#include "output/model/MediaTemplates.h"
#include "output/model/PageRenderer.h"
#include "output/model/Snapshot.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"
#include "platform/widgets/PopupMenu.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <algorithm>

namespace zelvo {
namespace {

// The columns of the picture that hold guide pixels, and how many each holds.
std::map<int, int> GuideColumns(const QImage& picture) {
    std::map<int, int> columns;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kMediaGuideColor) {
                ++columns[x];
            }
        }
    }
    return columns;
}

int GuidePixels(const QImage& picture) {
    int count = 0;
    for (const auto& [x, n] : GuideColumns(picture)) {
        count += n;
    }
    return count;
}

// The guide pixels of the row, by column.
std::vector<int> GuidesInRow(const QImage& picture, int y) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == kMediaGuideColor) {
            xs.push_back(x);
        }
    }
    return xs;
}

class PageTemplatesTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        menu_ = window_->mainMenu();
        ASSERT_NE(menu_, nullptr);
    }
    int entry(QAnyStringView key) { return menu_->IndexForKey(key.toString()); }
    // The keys of the "&Page" list's entries marked once the list opens.
    QStringList marked() {
        emit menu_->ListOf(entry(u"PageMenu"))->aboutToShow();
        QStringList keys;
        for (const int number : menu_->Children(entry(u"PageMenu"))) {
            if (menu_->IsChecked(number)) {
                keys << menu_->ItemKey(number);
            }
        }
        return keys;
    }
    QImage pageOnScreen() { return cover_->page()->grab().toImage(); }

    PopupMenu* menu_ = nullptr;
};

TEST_F(PageTemplatesTest, TheListShowsBeforeToolsWithEveryTemplateAndCustomSize) {
    const int page = entry(u"PageMenu");
    ASSERT_GT(page, 0);
    EXPECT_EQ(menu_->Caption(page), QStringLiteral("&Page"));
    const std::vector<int> bar = menu_->Children(0);
    const auto at = std::find(bar.begin(), bar.end(), page);
    ASSERT_NE(at, bar.end());
    EXPECT_EQ(*(at - 1), entry(u"View"));
    EXPECT_EQ(*(at + 1), entry(u"Tools"));
    QStringList captions;
    QStringList keys;
    for (const int number : menu_->Children(page)) {
        captions << menu_->Caption(number);
        keys << menu_->ItemKey(number);
    }
    QStringList expected;
    QStringList commands;
    for (const MediaTemplate& media : MediaTemplates()) {
        expected << QString::fromLatin1(media.caption);
        commands << PageTemplateCommand(&media);
    }
    // Then, after a line, the label products.
    expected << QStringLiteral("Custom size") << QStringLiteral("-")
             << QStringLiteral("Label stock...");
    commands << QStringLiteral("TemplateCustom") << QStringLiteral("mnuStockLine")
             << QStringLiteral("LabelStock");
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(keys, commands);
    EXPECT_EQ(PageTemplateCommand(FindMediaTemplate(QStringLiteral("disc-small-hub"))),
              QStringLiteral("TemplateDiscSmallHub"));
    // "Check cover" in "&Tools", after the layout's own entries.
    const int check = entry(u"CheckCover");
    EXPECT_EQ(menu_->Parent(check), entry(u"Tools"));
    EXPECT_EQ(menu_->Caption(check), QStringLiteral("Check cover"));
    const std::vector<int> tools = menu_->Children(entry(u"Tools"));
    const auto checkAt = std::find(tools.begin(), tools.end(), check);
    ASSERT_NE(checkAt, tools.end());
    EXPECT_EQ(*(checkAt - 1), entry(u"mnuPreview"));
}

TEST_F(PageTemplatesTest, ChoosingATemplateSetsThePageAndTheSizeBoxes) {
    const struct {
        const char* key;
        float width, height;
    } cases[] = {
        {"TemplateCdFront", 6803.0f, 6803.0f},   {"TemplateCdInlay", 8561.0f, 6690.0f},
        {"TemplateDisc", 6690.0f, 6690.0f},      {"TemplateDiscSmallHub", 6690.0f, 6690.0f},
        {"TemplateDvdWrap", 15477.0f, 10375.0f}, {"TemplateDvdSlim", 14740.0f, 10375.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window_->dispatchMenuKey(QLatin1String(c.key));
        EXPECT_EQ(doc().page().width, c.width);
        EXPECT_EQ(doc().page().height, c.height);
        EXPECT_EQ(window_->txtWidthF()->text(), QString::number(c.width));
        EXPECT_EQ(window_->txtHeightF()->text(), QString::number(c.height));
        EXPECT_EQ(cover_->page()->size(), PagePixelSize(doc()));
    }
    // "Custom size" changes nothing; undo takes the last template's size back.
    window_->dispatchMenuKey(QStringLiteral("TemplateCustom"));
    EXPECT_EQ(doc().page().width, 14740.0f);
    window_->dispatchMenuKey(QStringLiteral("Undo"));
    EXPECT_EQ(doc().page().width, 15477.0f);
    EXPECT_EQ(doc().page().height, 10375.0f);
}

TEST_F(PageTemplatesTest, TheListMarksThePagesTemplateOrCustomSize) {
    EXPECT_EQ(marked(), QStringList{QStringLiteral("TemplateCustom")}); // 6420 x 6420
    window_->dispatchMenuKey(QStringLiteral("TemplateCdFront"));
    EXPECT_EQ(marked(), QStringList{QStringLiteral("TemplateCdFront")});
    // Both disc labels are of one size.
    window_->dispatchMenuKey(QStringLiteral("TemplateDiscSmallHub"));
    EXPECT_EQ(marked(), (QStringList{QStringLiteral("TemplateDisc"),
                                     QStringLiteral("TemplateDiscSmallHub")}));
    // A size typed in the boxes that is no template's.
    window_->txtWidthF()->setText(QStringLiteral("6700"));
    window_->dispatchToolbar(QStringLiteral("sizeToolBar"), test::Pos("sizeToolBar", "ApplyWidth"));
    ASSERT_EQ(doc().page().width, 6700.0f);
    EXPECT_EQ(marked(), QStringList{QStringLiteral("TemplateCustom")});
    // Typed to a template's size, the page is that template's.
    window_->txtWidthF()->setText(QStringLiteral("8561"));
    window_->dispatchToolbar(QStringLiteral("sizeToolBar"), test::Pos("sizeToolBar", "ApplyWidth"));
    EXPECT_EQ(marked(), QStringList{QStringLiteral("TemplateCdInlay")});
}

TEST_F(PageTemplatesTest, SpineGuidesShowOnThePageButNeverInItsPictures) {
    EXPECT_EQ(GuidePixels(pageOnScreen()), 0); // a page of no template's size
    window_->dispatchMenuKey(QStringLiteral("TemplateCdInlay"));
    // 6.5 mm and 144.5 mm at 15 twips a pixel: 24.6 and 546.1 pixels, drawn in the columns they
    // cross; dashed, one pixel wide.
    const QImage screen = pageOnScreen();
    const std::map<int, int> columns = GuideColumns(screen);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns.begin()->first, 24);
    EXPECT_EQ(columns.rbegin()->first, 546);
    for (const auto& [x, count] : columns) {
        EXPECT_GT(count, screen.height() / 3) << x;
        EXPECT_LT(count, screen.height()) << x; // dashes
    }
    // Never in the page's pictures.
    EXPECT_EQ(GuidePixels(RenderPage(doc())), 0);
    EXPECT_EQ(GuidePixels(Snapshot(doc())), 0);

    // Zoomed, the guides keep their place on the page and one pixel's width.
    cover_->setZoom(2.0);
    const std::map<int, int> zoomed = GuideColumns(pageOnScreen());
    ASSERT_EQ(zoomed.size(), 2u);
    EXPECT_EQ(zoomed.begin()->first, 49);    // 49.1
    EXPECT_EQ(zoomed.rbegin()->first, 1092); // 1092.3
}

TEST_F(PageTemplatesTest, DiscGuidesAreTheRimAndBothHoles) {
    window_->dispatchMenuKey(QStringLiteral("TemplateDisc"));
    const QImage screen = pageOnScreen();
    ASSERT_EQ(screen.size(), QSize(446, 446));
    // Across the centre row (223): the rim at the page's edges, the 41 mm hole at 223 -+ 77.5
    // and the 22 mm hole at 223 -+ 41.6.
    const std::vector<int> row = GuidesInRow(screen, 223);
    for (const double x : {0.0, 145.5, 181.4, 264.6, 300.5}) {
        EXPECT_TRUE(std::any_of(row.begin(), row.end(), [x](int at) {
            return std::abs(at - x) <= 1.0;
        })) << x;
    }
    for (const int x : row) {
        EXPECT_TRUE(x <= 1 || x >= 444 || std::abs(x - 145.5) <= 1 || std::abs(x - 181.4) <= 1 ||
                    std::abs(x - 264.6) <= 1 || std::abs(x - 300.5) <= 1)
            << x;
    }
    EXPECT_EQ(GuidePixels(RenderPage(doc())), 0);
}

TEST_F(PageTemplatesTest, CheckCoverListsTheFindingsAndAClickSelectsTheObject) {
    window_->dispatchMenuKey(QStringLiteral("TemplateDisc"));
    const ObjectRef label{ObjectKind::Text, doc().addLabel()};
    doc().editLabel(label.index, [](TextObject& t) { t.caption = QStringLiteral("Label 1"); });
    doc().setObjectRect(label, {3000.0f, 3000.0f, 1080.0f, 435.0f}); // over the hole

    window_->dispatchMenuKey(QStringLiteral("CheckCover"));
    auto* check = window_->findChild<CoverCheckWindow*>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(check->isModal());
    EXPECT_EQ(check->windowTitle(), QStringLiteral("Check cover"));
    QListWidget* list = check->findingsList();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Text \"Label 1\" crosses the disc's hole."));
    EXPECT_FALSE(cover_->sizer(0)->isVisibleTo(cover_));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(doc().SelectedItem(), label);
    EXPECT_TRUE(cover_->sizer(0)->isVisibleTo(cover_));

    // Moved off the hole and checked again: nothing, in the same window.
    doc().setObjectRect(label, {500.0f, 3000.0f, 1080.0f, 435.0f});
    window_->dispatchMenuKey(QStringLiteral("CheckCover"));
    EXPECT_EQ(window_->findChildren<CoverCheckWindow*>().size(), 1);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("No problems found."));
    cover_->Deselect();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(cover_->sizer(0)->isVisibleTo(cover_)); // nothing to select
}

// The little of a host the question before printing uses.
class QuestionHost : public CoverHost {
public:
    QWidget* dialogOwner() override { return nullptr; }
    WorkspaceWindow* startupWorkspace() override { return nullptr; }
    std::vector<WorkspaceWindow*> openWorkspaces() override { return {}; }
    QString pageSizeText(PageSide) override { return {}; }
    void setPageSizeText(PageSide, const QString&) override {}
    bool isPressed(const char*) override { return false; }
    void setPressed(const char*, bool) override {}
    void showDiscOutlines(bool) override {}
    void showPreview(const QImage&, float) override {}
    void showBackgroundList() override {}
    void showAbout() override {}
    void closeWindow() override {}
    void showObjectEditor() override {}
};

TEST_F(PageTemplatesTest, ThePrintFlowAsksBeforeGoingOnWithFindings) {
    QuestionHost host;
    CoverContext context{cover_, dialogs_, host};
    // A new cover: nothing found, nothing asked.
    EXPECT_TRUE(ConfirmCoverCheck(context, cover_));
    EXPECT_TRUE(dialogs_.questions().isEmpty());

    // Seven pictures wholly off the page.
    for (int i = 0; i < 7; ++i) {
        const int index = doc().addImage();
        doc().editImage(index, [](PictureObject& p) { p.left = -5000.0f; });
    }
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    EXPECT_TRUE(ConfirmCoverCheck(context, cover_));
    dialogs_.queueAnswer(QuestionAnswer::No);
    EXPECT_FALSE(ConfirmCoverCheck(context, cover_));
    ASSERT_EQ(dialogs_.questions().size(), 2);
    EXPECT_EQ(dialogs_.questions()[0], QStringLiteral("The cover has 7 findings:\n"
                                                      "Picture 1 lies wholly off the page.\n"
                                                      "Picture 2 lies wholly off the page.\n"
                                                      "Picture 3 lies wholly off the page.\n"
                                                      "Picture 4 lies wholly off the page.\n"
                                                      "Picture 5 lies wholly off the page.\n"
                                                      "(and 2 more)\n\nGo on anyway?"));

    // One finding.
    for (int i = 2; i <= 7; ++i) {
        doc().removeObject({ObjectKind::Picture, i});
    }
    dialogs_.queueAnswer(QuestionAnswer::Yes);
    EXPECT_TRUE(ConfirmCoverCheck(context, cover_));
    EXPECT_EQ(dialogs_.questions().back(),
              QStringLiteral("The cover has 1 finding:\nPicture 1 lies wholly off the page.\n\n"
                             "Go on anyway?"));
}

} // namespace
} // namespace zelvo
