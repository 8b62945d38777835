// The main window's bars and menus after the real load sequence: toolbar positions, images, the
// menu tree and menu bar, the rebar rows, the font boxes, the states the load leaves and that a
// selection sets, and the one dispatch every click and choice reaches.

#include "CommandPositions.h"
#include "FakeDialogService.h"
#include "TestSupport.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/ToolBars.h"
#include "platform/model/AppFonts.h"
#include "platform/model/Settings.h"
#include "platform/widgets/DropDownButton.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ReBar.h"
#include "platform/widgets/ToolBar.h"
#include "workspace/model/PageObjects.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {

// Lets googletest print a request readably when a comparison fails, for example {m_cMenu, "Exit",
// 8}. It stands outside the unnamed namespace because googletest finds it by argument-dependent
// lookup in the namespace of CommandRequest.
inline void PrintTo(const CommandRequest& request, std::ostream* os) {
    *os << '{' << request.source.toStdString() << ", \"" << request.key.toStdString() << "\", "
        << request.position << '}';
}

namespace {

// Gives each test a newly loaded main window with its own temporary folder and a fake dialog
// service, so no test sees the selection or pressed buttons another one left.
class ToolbarsAndMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        SetProductIdentity();
        window_ = std::make_unique<MainWindow>(dialogs_, base_.path());
        // Connected before Load(), because loading itself reports the disk map once and that first
        // report has to be recorded.
        QObject::connect(window_.get(), &MainWindow::diskMapToggled,
                         [this](bool shown) { diskMap_.push_back(shown); });
        window_->Load();
        menu_ = window_->mainMenu();
        ASSERT_NE(menu_, nullptr);
    }

    // A wrong name is recorded as a failure together with its text, but the null still comes back.
    // Callers use the result directly, so the name must be one the window knows.
    ToolBar* bar(const QString& name) const {
        ToolBar* found = window_->toolBar(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Gives null when the position holds something other than a tool button, such as a text box or
    // a separator. Tests that walk positions therefore assert on the result before using it.
    QToolButton* button(const QString& name, int position) const {
        return qobject_cast<QToolButton*>(bar(name)->PositionWidget(position));
    }
    // Copies of a QIcon share their cache key, so equal keys show that a button or menu entry
    // carries this very image of the list, without comparing pixels.
    qint64 imageKey(int number) const { return window_->imgMainToolBar().Icon(number).cacheKey(); }

    QTemporaryDir base_;
    test::FakeDialogService dialogs_;
    // Declared after the folder and the dialog service it is built with, so it is destroyed before
    // them.
    std::unique_ptr<MainWindow> window_;
    // Belongs to the window; it is fetched after Load() and is not deleted here.
    PopupMenu* menu_ = nullptr;
    // Each state the window reported for the disk map, oldest first, starting with the one from
    // Load().
    std::vector<bool> diskMap_;
};

// --- toolbars ------------------------------------------------------------------------------------

TEST_F(ToolbarsAndMenusTest, ToolbarPositionsHaveTheirTooltipImageAndStyle) {
    // One toolbar position and what must be seen there; image is a number in the window's image
    // list.
    struct Spot {
        const char* bar;
        int position;
        const char* toolTip;
        int image;
        ToolBar::ButtonStyle style;
    };
    // Tool tips are compared letter for letter, so "Broder" and "Under line" are written just as
    // the toolbars show them.
    const Spot spots[] = {
        {"sizeToolBar", 0, "", 1, ToolBar::Normal},
        {"sizeToolBar", 5, "Refresh", 3, ToolBar::Normal},
        {"generalToolBar", 3, "Edit object", 36, ToolBar::Normal},
        {"generalToolBar", 7, "Background", 7, ToolBar::DropDown},
        {"generalToolBar", 8, "Clear background", 24, ToolBar::Normal},
        {"textToolBar", 0, "Back style", 9, ToolBar::Check},
        {"textToolBar", 9, "Bold", 13, ToolBar::Check},
        {"textToolBar", 11, "Under line", 15, ToolBar::Check},
        {"textToolBar", 18, "Broder", 20, ToolBar::Check},
        {"textToolBar", 20, "Font color", 22, ToolBar::Normal},
        {"pictureToolBar", 1, "Resize", 23, ToolBar::Check},
        {"pictureToolBar", 3, "Fit to page", 41, ToolBar::Normal},
        {"editorToolBar", 0, "Rules", 6, ToolBar::Normal},
        {"editorToolBar", 1, "Broders", 20, ToolBar::Normal},
        {"editorToolBar", 3, "Align horizontally in Center", 30, ToolBar::Normal},
        {"editorToolBar", 13, "Save current side", 29, ToolBar::Normal},
        {"editorToolBar", 15, "Disk map", 38, ToolBar::Check},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(std::string(spot.bar) + " " + std::to_string(spot.position));
        QToolButton* at = button(spot.bar, spot.position);
        // Stops here if the position is no tool button; the checks below would otherwise use a
        // null pointer.
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->toolTip(), QString::fromLatin1(spot.toolTip));
        EXPECT_EQ(at->icon().cacheKey(), imageKey(spot.image));
        EXPECT_EQ(at->isCheckable(), spot.style == ToolBar::Check);
        // Checked in both directions: a drop-down position must be a DropDownButton, and a normal
        // or check position must not be one.
        EXPECT_EQ(qobject_cast<DropDownButton*>(at) != nullptr, spot.style == ToolBar::DropDown);
    }

    // Separators and placed windows take numbers too.
    const std::pair<const char*, std::vector<int>> gaps[] = {
        {"sizeToolBar", {4}},
        {"generalToolBar", {1, 4, 6}},
        {"textToolBar", {2, 4, 8, 13, 17}},
        {"pictureToolBar", {}},
        {"editorToolBar", {2, 5, 8, 10, 12, 14}},
    };
    // In the order of gaps, so both lists have to change together. sizeToolBar has 6 positions, 0
    // to 5, with its separator at 4.
    const int counts[] = {6, 9, 21, 4, 16};
    for (std::size_t i = 0; i < std::size(gaps); ++i) {
        ToolBar* toolbar = bar(gaps[i].first);
        EXPECT_EQ(toolbar->PositionCount(), counts[i]) << gaps[i].first;
        for (int position = 0; position < toolbar->PositionCount(); ++position) {
            // Each position is compared, not just the listed ones, so a separator that is extra
            // fails like one that is missing. pictureToolBar has an empty list: none of its four
            // positions may be a separator.
            const bool gap = std::find(gaps[i].second.begin(), gaps[i].second.end(), position) !=
                             gaps[i].second.end();
            EXPECT_EQ(toolbar->actions().at(position)->isSeparator(), gap)
                << gaps[i].first << " " << position;
        }
    }
    // Compares pointers: the box on the toolbar must be the same object the window hands out, not
    // merely one that looks like it.
    EXPECT_EQ(bar("sizeToolBar")->PositionWidget(1), window_->txtWidthF());
    EXPECT_EQ(bar("sizeToolBar")->PositionWidget(3), window_->txtHeightF());
    EXPECT_EQ(bar("textToolBar")->PositionWidget(3), window_->cboFont());
    EXPECT_EQ(bar("textToolBar")->PositionWidget(5), window_->cboSize());
}

// Takes the expected values from the tables themselves and so covers every row. The handwritten
// values in the test above guard against a table that is itself changed by mistake.
TEST_F(ToolbarsAndMenusTest, EveryTablePositionIsOnItsToolbar) {
    ASSERT_EQ(MainToolBarTables().size(), 5u);
    for (const ToolBarTable& table : MainToolBarTables()) {
        ToolBar* toolbar = bar(table.name);
        ASSERT_EQ(toolbar->PositionCount(), static_cast<int>(table.positions.size()));
        // Positions are used as indexes into actions() below, which only works while each position
        // has exactly one action.
        ASSERT_EQ(toolbar->actions().size(), toolbar->PositionCount());
        for (int position = 0; position < toolbar->PositionCount(); ++position) {
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(position));
            const ToolBarPosition& row = table.positions[static_cast<std::size_t>(position)];
            QWidget* widget = toolbar->PositionWidget(position);
            // A placed window is recognised first and by its object name; the row's style does not
            // matter for it. What is neither a window nor a separator must be a button.
            if (row.window != nullptr) {
                EXPECT_EQ(widget->objectName(), QLatin1String(row.window));
            } else if (row.style == ToolBar::Separator) {
                EXPECT_TRUE(toolbar->actions().at(position)->isSeparator());
            } else {
                auto* at = qobject_cast<QToolButton*>(widget);
                ASSERT_NE(at, nullptr);
                EXPECT_EQ(at->toolTip(), ToolBarToolTip(row));
                EXPECT_EQ(at->icon().cacheKey(), imageKey(ToolBarImage(row)));
                EXPECT_EQ(at->isCheckable(), row.style == ToolBar::Check);
            }
        }
    }
    // The named positions the program uses are the buttons they name.
    const std::tuple<const char*, int, const char*> named[] = {
        {"sizeToolBar", test::Pos("sizeToolBar", "Refresh"), "Refresh"},
        {"generalToolBar", test::Pos("generalToolBar", "NewObj"), "Add object"},
        {"generalToolBar", test::Pos("generalToolBar", "Colorbackground"), "Background"},
        {"textToolBar", test::Pos("textToolBar", "BackStyle"), "Back style"},
        {"textToolBar", test::Pos("textToolBar", "AutoSize"), "Auto size"},
        {"textToolBar", test::Pos("textToolBar", "Bold"), "Bold"},
        {"textToolBar", test::Pos("textToolBar", "Italic"), "Italic"},
        {"textToolBar", test::Pos("textToolBar", "Underline"), "Under line"},
        {"textToolBar", test::Pos("textToolBar", "Strikeout"), "Strikeout"},
        {"textToolBar", test::Pos("textToolBar", "CenterAlign"), "Center align"},
        {"textToolBar", test::Pos("textToolBar", "TextBorder"), "Broder"},
        {"textToolBar", test::Pos("textToolBar", "TextForeColor"), "Font color"},
        {"pictureToolBar", test::Pos("pictureToolBar", "PictureResize"), "Resize"},
        {"pictureToolBar", test::Pos("pictureToolBar", "PictureBorder"), "Broder"},
        {"editorToolBar", test::Pos("editorToolBar", "Rules"), "Rules"},
        {"editorToolBar", test::Pos("editorToolBar", "Delete"), "Delete object"},
        {"editorToolBar", test::Pos("editorToolBar", "DiskMap"), "Disk map"},
    };
    // Pos() looks the number up by name, so rows may move without breaking this list. The tool tip
    // then shows that the name still leads to the intended button.
    for (const auto& [name, position, toolTip] : named) {
        EXPECT_EQ(button(name, position)->toolTip(), QLatin1String(toolTip)) << name;
    }
}

TEST_F(ToolbarsAndMenusTest, PlacedBoxesHaveTheirSizeFontAndBehaviour) {
    for (QLineEdit* box : {window_->txtWidthF(), window_->txtHeightF()}) {
        ASSERT_NE(box, nullptr);
        // At 15 twips per pixel, 690 / 15 = 46 and 270 / 15 = 18.
        EXPECT_EQ(box->size(), QSize(46, 18)); // 690 x 270 twips
        EXPECT_FALSE(box->hasFrame());
        EXPECT_EQ(box->alignment(), Qt::AlignCenter);
        EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
        EXPECT_EQ(box->text(), QStringLiteral("6420")); // the Cover page, once it was activated
    }
    EXPECT_EQ(window_->txtWidthF()->objectName(), QStringLiteral("txtWidthF"));
    // The widths follow from the same 15 twips per pixel: 1695 / 15 = 113 and 855 / 15 = 57.
    const std::pair<QComboBox*, int> boxes[] = {{window_->cboFont(), 113},
                                                {window_->cboSize(), 57}};
    for (const auto& [box, width] : boxes) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->width(), width); // 1695 and 855 twips
        EXPECT_TRUE(box->isEditable());
        // Both boxes accept typed text, and this policy keeps that text from being added to the
        // list as a new entry.
        EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
        EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
    }
}

// Renders each image at toolbar size and compares the pixels, so two files that differ in their
// text but draw the same picture are caught as well.
TEST_F(ToolbarsAndMenusTest, ImagesAreFortyTwoDistinctScalableDrawings) {
    const ImageList& images = window_->imgMainToolBar();
    ASSERT_EQ(images.Count(), 42);
    // Holds the pixels of each image. Equal pictures fall together in a set, so 42 entries at the
    // end mean that no two look alike.
    QSet<QByteArray> seen;
    for (int number = 0; number < images.Count(); ++number) {
        SCOPED_TRACE(number);
        QFile file(ToolBarImagePath(number));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // An SVG can wrap a bitmap in an image element, which would blur when scaled; such a file
        // is refused even though it would load.
        EXPECT_FALSE(svg.contains("<image"));
        EXPECT_LT(svg.size(), 2000);

        // The pixel ratio is given as 1.0, so the result is 16 x 16 whatever screen the test runs
        // on.
        const QImage small = images.Icon(number).pixmap(QSize(16, 16), 1.0).toImage();
        ASSERT_EQ(small.size(), QSize(16, 16));
        int inked = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                inked += qAlpha(small.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        // At least 20 of the 256 pixels must be touched. An image that failed to draw would be
        // fully transparent and count 0.
        EXPECT_GE(inked, 20);
        // Brought to one format before the bytes are compared. ARGB32 takes 4 bytes a pixel, so 16
        // rows of 64 bytes give 1024 bytes with no padding that could differ.
        const QImage argb = small.convertToFormat(QImage::Format_ARGB32);
        seen.insert(QByteArray(reinterpret_cast<const char*>(argb.constBits()),
                               static_cast<int>(argb.sizeInBytes())));

        // Drawn afresh for a high-density screen, not scaled up.
        const QPixmap sharp = images.Icon(number).pixmap(QSize(16, 16), 2.0);
        // 16 pixels at a ratio of 2.0 make 32. QIcon does not enlarge a plain bitmap beyond its
        // own size, so a fixed 16 pixel image would fail here.
        EXPECT_EQ(sharp.size(), QSize(32, 32));
    }
    EXPECT_EQ(seen.size(), 42);
}

// --- main menu -----------------------------------------------------------------------------------

TEST_F(ToolbarsAndMenusTest, MenuBarShowsExactlyTheSevenVisibleTopLevelEntries) {
    // Walks all positions of the menu bar, hidden titles included, and gathers the visible ones
    // with their lists in the order they are shown.
    ToolBar* menuBar = bar("menuToolBar");
    QStringList shown;
    QList<QMenu*> lists;
    for (int position = 0; position < menuBar->PositionCount(); ++position) {
        auto* title = qobject_cast<QToolButton*>(menuBar->PositionWidget(position));
        ASSERT_NE(title, nullptr);
        // A widget is visible only when its window is shown too, so this relies on Load() having
        // shown the main window.
        if (title->isVisible()) {
            shown << title->text();
            lists << title->menu();
        }
    }
    // "&View" and "&Page", added after the layout's entries, show before "&Tools".
    EXPECT_EQ(shown,
              QStringList({"&File", "&Edit", "&Objects", "&View", "&Page", "&Tools", "&Help"}));
    // Each title must open the menu's own list and not a copy. The numbers are out of order
    // because they follow the titles from left to right.
    const QList<QMenu*> expected = {menu_->ListOf(1),  menu_->ListOf(9),  menu_->ListOf(20),
                                    menu_->ListOf(54), menu_->ListOf(61), menu_->ListOf(30),
                                    menu_->ListOf(34)};
    EXPECT_EQ(lists, expected);

    // A click on a title opens its list.
    QWidget* opened = nullptr;
    // Queued before the click, since an open list can hold the click until it closes. The timer
    // runs while the list is open, notes it and closes it so that the test can go on.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activePopupWidget();
        if (opened != nullptr) {
            opened->close();
        }
    });
    // Position 1 is the second title, "&Edit", whose list is number 9.
    QTest::mouseClick(menuBar->PositionWidget(1), Qt::LeftButton);
    EXPECT_EQ(opened, menu_->ListOf(9));
}

TEST_F(ToolbarsAndMenusTest, MenuEntriesAreNumberedFromOneWithCaptionKeyImageAndParent) {
    struct Spot {
        // Entries count from 1. Parent 0 means the top level, and image -1 means the entry must
        // have no icon.
        int number;
        const char* caption;
        const char* key;
        int parent;
        int image;
    };
    const Spot spots[] = {
        {1, "&File", "mnuFileTop", 0, -1},
        {3, "-", "mnuEdit(3)", 1, -1},
        {6, "Save As...", "Savecurrentside1", 1, 29},
        {8, "Exit", "Exit", 1, -1},
        {9, "&Edit", "Edit", 0, -1},
        {11, "-", "mnuEdit(2)", 9, -1},
        {19, "Picture", "Picture", 9, 6},
        {29, "Clear background", "Clearbackground", 20, 28},
        {31, "Object Editor", "ObjectEditor", 30, 36},
        {35, "&Help Topics", "HelpTopic", 34, 39},
        {37, "-", "mnuFile(4)", 34, -1},
        {38, "&About", "About", 34, -1},
        {39, "&Background", "mnuBackground", 0, -1},
        {40, "Color background", "COLOR", 39, 7},
        {42, "Picture background", "PIC", 39, 6},
        {43, "&Save", "mnuSave", 0, -1},
        {49, "Save both sides", "Savebothsides", 43, -1},
        // Added after those, so their numbers stay.
        {50, "Save", "Save", 1, 29},
        {52, "Undo", "Undo", 9, -1},
        {53, "Redo", "Redo", 9, -1},
        {54, "&View", "View", 0, -1},
        {55, "Zoom In", "ZoomIn", 54, -1},
        {60, "Rulers in Inches", "RulerInches", 54, -1},
        {61, "&Page", "PageMenu", 0, -1},
        {69, "Check cover", "CheckCover", 30, -1},
        {70, "Print...", "Print", 1, -1},
        {71, "Print preview", "PrintPreview", 1, -1},
        {72, "-", "mnuPrintLine", 1, -1},
        {73, "Printer calibration...", "PrinterCalibration", 30, -1},
        {74, "Fit to page", "FitToPage", 9, 41},
        {75, "-", "mnuStockLine", 61, -1},
        {76, "Label stock...", "LabelStock", 61, -1},
    };
    // The layout's 49 and the 27 added, then "Recent covers" and its file entries.
    ASSERT_EQ(menu_->Count(), 76 + 1 + Settings::kMaxRecentCovers);
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.number);
        EXPECT_EQ(menu_->ItemKey(spot.number), QLatin1String(spot.key));
        EXPECT_EQ(menu_->Parent(spot.number), spot.parent);
        // The caption "-" only marks a separator in this table; for those the caption itself is
        // not compared.
        EXPECT_EQ(menu_->IsSeparator(spot.number), QLatin1String(spot.caption) == "-");
        if (!menu_->IsSeparator(spot.number)) {
            EXPECT_EQ(menu_->Caption(spot.number), QLatin1String(spot.caption));
        }
        const QIcon icon = menu_->Action(spot.number)->icon();
        // With no image expected the icon must be null; otherwise it must be the very icon of the
        // image list.
        EXPECT_EQ(spot.image < 0 ? icon.isNull() : icon.cacheKey() == imageKey(spot.image), true);
    }
}

TEST_F(ToolbarsAndMenusTest, EveryLayoutEntryIsInTheMenuWhereItBelongs) {
    // The whole table, entry by entry.
    int parent = 0;
    // Counts the table's rows from 1, which makes it the menu number of the row: entries are
    // numbered in table order, wherever they are shown.
    int number = 0;
    for (const MainMenuEntry& entry : MainMenuEntries()) {
        ++number;
        SCOPED_TRACE(number);
        // A row that names a list moves there, and the rows after it stay in that list until
        // another one is named or a top-level row comes. Entry 50, "Save", needs this: it belongs
        // to list 1 although the entry before it is in list 43.
        if (entry.list != nullptr) {
            parent = menu_->IndexForKey(QLatin1String(entry.list));
        }
        // A top-level row becomes the parent of the rows that follow, while its own parent is 0.
        // Entry 9, "Edit", is such a row, and entries 10 to 19 then have parent 9.
        parent = entry.topLevel ? number : parent;
        EXPECT_EQ(menu_->ItemKey(number), QLatin1String(entry.key));
        EXPECT_EQ(menu_->Parent(number), entry.topLevel ? 0 : parent);
        // A hidden entry reads as disabled while it is out of its list; so do "Undo" and
        // "Redo" while a new cover has no step, and the Edit list's entries that work on the
        // selected object while there is none.
        const QString key = QLatin1String(entry.key);
        const bool noStep = key == u"Undo" || key == u"Redo";
        const bool noObject =
            QStringList{"Delete", "AlignHorizontally", "AlignVertically", "SendBack",
                        "BringFront", "Text", "Picture", "FitToPage"}
                .contains(key);
        EXPECT_EQ(menu_->IsEnabled(number), !entry.hidden && !noStep && !noObject);
        EXPECT_FALSE(menu_->IsChecked(number));
        EXPECT_EQ(menu_->IsVisible(number), !entry.hidden);
    }
    EXPECT_EQ(number, 76);
    // Each added entry shows where it belongs: "Save" before "Save As...", "Recent covers"
    // under "Open cover", and the print entries with their line before "Exit".
    const std::vector<int> file = menu_->Children(1);
    // Children() gives the order shown, which differs from the numbers: 50 stands before 6. Number
    // 77 is "Recent covers", the first one after the table's 76 entries.
    EXPECT_EQ(file, (std::vector<int>{2, 3, 4, 77, 5, 50, 6, 7, 70, 71, 72, 8}));
    // "Fit to page" after the picture commands, before the line above "Undo".
    const std::vector<int> edit = menu_->Children(9);
    EXPECT_EQ(edit, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 74, 51, 52, 53}));

    const QFont font = menu_->ListOf(1)->font();
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    // pointSize() gives whole points, so a font of 8.25 points would also read as 8.
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_FALSE(font.bold());
}

TEST_F(ToolbarsAndMenusTest, ChoosingAnEntryReportsItsKeyAndSeparatorsNothing) {
    // The spy counts every report, while lastCommand() holds only the newest. Both are needed to
    // show later that a choice reported nothing at all.
    QSignalSpy requests(window_.get(), &MainWindow::commandRequested);
    const std::pair<int, const char*> choices[] = {
        {2, "Addpicture"}, {4, "Opencover"},        {6, "Savecurrentside1"},
        {10, "Delete"},    {26, "Colorbackground"}, {33, "mnuPreview"},
        {36, "Support"},   {40, "COLOR"},           {44, "Savecurrentside"},
    };
    for (const auto& [number, key] : choices) {
        // Triggers the real menu action, so the link from the action to the dispatch is tested
        // too, not just the dispatch.
        menu_->Action(number)->trigger();
        EXPECT_EQ(window_->lastCommand(),
                  (CommandRequest{"m_cMenu", QString::fromLatin1(key), number}));
    }
    ASSERT_EQ(requests.count(), static_cast<int>(std::size(choices)));
    // The signal carries source, key and number as separate arguments; entry 1 of the spy is the
    // second choice, "Opencover".
    EXPECT_EQ(requests.at(1), (QList<QVariant>{"m_cMenu", "Opencover", 4}));

    // Given a key alone, the window has to find the number itself: "AlignVertically" is entry 13.
    window_->dispatchMenuKey(QStringLiteral("AlignVertically"));
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"m_cMenu", "AlignVertically", 13}));

    const int before = requests.count();
    // Each separator is tried both ways, through its action and through a direct dispatch, and
    // neither may report.
    for (const int separator : {3, 11, 37, 41}) {
        menu_->Action(separator)->trigger();
        window_->dispatchMenuItem(separator);
    }
    // Valid numbers run from 1 to Count(), so these two lie just outside at either end. They must
    // be ignored like separators and leave the last command as it was.
    window_->dispatchMenuItem(0);
    window_->dispatchMenuItem(menu_->Count() + 1);
    EXPECT_EQ(requests.count(), before);
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"m_cMenu", "AlignVertically", 13}));
}

TEST_F(ToolbarsAndMenusTest, ExitClosesTheWindowAndAboutOpensTheAboutBox) {
    QString modalTitle;
    // The About box is modal and holds trigger() until it closes, so the timer must be waiting
    // beforehand. It reads the title from inside the box's own event loop and closes the box.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modalTitle = modal->windowTitle();
            modal->close();
        }
    });
    menu_->Action(38)->trigger();
    EXPECT_EQ(modalTitle, QStringLiteral("About"));
    // Closing the About box must not take the main window with it; the Exit step below still needs
    // the window.
    EXPECT_TRUE(window_->isVisible());

    // Exit comes last because it closes the window. The object itself lives on in the fixture, so
    // its state can still be read.
    menu_->Action(8)->trigger();
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"m_cMenu", "Exit", 8}));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(window_->bAppClosing());
}

TEST_F(ToolbarsAndMenusTest, RefreshImageKeyReachesTheDispatch) {
    // This action is not in the numbered menu, so it is looked up by object name. The shortcut is
    // compared and the action triggered separately, which does not depend on the window having the
    // keyboard focus.
    auto* refresh = window_->findChild<QAction*>(QStringLiteral("mnuRefreshImage"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    refresh->trigger();
    // The source differs from the "m_cMenu" of the main menu, and the key is the action's object
    // name.
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"mnuHiden", "mnuRefreshImage", 1}));
}

TEST_F(ToolbarsAndMenusTest, BackgroundAndSaveListsAreHiddenFromTheMenuBar) {
    for (const int hidden : {39, 43}) {
        EXPECT_FALSE(menu_->IsVisible(hidden));
        // List 0 holds the top-level entries. Hidden ones must be gone from it altogether, not
        // just disabled.
        EXPECT_FALSE(menu_->ListOf(0)->actions().contains(menu_->Action(hidden)));
    }
    // The counter-check: a visible entry, "&Help", is found in the same way, so the two negative
    // results above mean something.
    EXPECT_TRUE(menu_->ListOf(0)->actions().contains(menu_->Action(34)));
    // Hiding the title must not empty its list. Separators have no text worth comparing, so they
    // are written as "-" to check their places too.
    QStringList saveList;
    for (const QAction* action : menu_->ListOf(43)->actions()) {
        saveList << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(saveList, QStringList({"Save current side", "-", "Save front side", "Save back side",
                                     "-", "Save both sides"}));
}

TEST_F(ToolbarsAndMenusTest, BackgroundArrowOpensTheColorAndPictureListBelowTheButton) {
    auto* background = qobject_cast<DropDownButton*>(bar("generalToolBar")->PositionWidget(7));
    ASSERT_NE(background, nullptr);
    QMenu* list = menu_->ListOf(39);
    ASSERT_FALSE(list->isVisible());

    // A press without a release: the list must already open on the press. The centre of the arrow
    // is used because the rest of the button is an ordinary click.
    QTest::mousePress(background, Qt::LeftButton, {}, background->ArrowRect().center());
    // The key "DropDown" tells the arrow from the button's face, which reports the same position
    // with an empty key.
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"generalToolBar", "DropDown", 7}));
    ASSERT_TRUE(list->isVisible());
    // height() is one past the button's last row, so this point lies directly under its left edge.
    const QPoint corner = background->mapToGlobal(QPoint(0, background->height()));
    EXPECT_EQ(list->pos(), corner);
    QStringList entries;
    for (const QAction* action : list->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(entries, QStringList({"Color background", "-", "Picture background"}));

    // The separator takes index 1, so index 2 is "Picture background", number 42 in the menu.
    list->actions().at(2)->trigger();
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"m_cMenu", "PIC", 42}));
    // Triggering an action from code does not close its menu, so the list would otherwise stay
    // open.
    list->close();
}

// --- rebar and font boxes ------------------------------------------------------------------------

TEST_F(ToolbarsAndMenusTest, RebarHoldsSixBandsInFourRows) {
    ReBar* rebar = window_->rebar();
    ASSERT_NE(rebar, nullptr);
    EXPECT_EQ(rebar->parentWidget(), window_->header());
    struct Band {
        const char* key;
        const char* text;
        const char* window;
        int row;
    };
    const Band bands[] = {
        {"MenuBar", "", "menuToolBar", 0},      {"GeneralBar", "Objects", "generalToolBar", 1},
        {"SizeBar", "Size", "sizeToolBar", 1},  {"LabelBar", "Label", "textToolBar", 2},
        {"PicBar", "Picture", "pictureToolBar", 3}, {"EditorBar", "Editor", "editorToolBar", 3},
    };
    ASSERT_EQ(rebar->BandCount(), 6);
    EXPECT_EQ(rebar->RowCount(), 4);
    // Lets pending layout events run first; the positions compared further down are only settled
    // after that.
    QApplication::processEvents();
    for (int band = 0; band < 6; ++band) {
        SCOPED_TRACE(band);
        const Band& expected = bands[band];
        EXPECT_EQ(rebar->BandKey(band), QLatin1String(expected.key));
        EXPECT_EQ(rebar->BandText(band), QLatin1String(expected.text));
        EXPECT_EQ(rebar->BandRow(band), expected.row);
        EXPECT_EQ(rebar->BandWindow(band), window_->toolBar(expected.window));
        EXPECT_TRUE(rebar->BandWindow(band)->isVisible());
        // Searches the whole band, its toolbar included, so the comparison also shows that there
        // is no second label anywhere in it.
        QStringList labels;
        for (const QLabel* label : rebar->BandFrame(band)->findChildren<QLabel*>()) {
            labels << label->text();
        }
        // A band without text must have no label at all, not an empty one; this is the menu bar's
        // case.
        EXPECT_EQ(labels, expected.text[0] == '\0' ? QStringList() : QStringList{expected.text});
    }
    // Laid out as rows: bands of one row side by side, each row below the one before.
    const auto frame = [rebar](int band) { return rebar->BandFrame(band)->geometry(); };
    EXPECT_EQ(frame(1).top(), frame(2).top());
    // right() is the last column inside the rectangle, so a strict comparison means that the two
    // bands do not overlap.
    EXPECT_LT(frame(1).right(), frame(2).left());
    EXPECT_EQ(frame(4).top(), frame(5).top());
    EXPECT_LT(frame(4).right(), frame(5).left());
    // Bands 0, 1, 3 and 4 stand for the four rows, since the two-band rows were shown above to
    // start at the same height.
    EXPECT_GT(frame(1).top(), frame(0).bottom());
    EXPECT_GT(frame(3).top(), frame(1).bottom());
    EXPECT_GT(frame(4).top(), frame(3).bottom());
}

TEST_F(ToolbarsAndMenusTest, FontBoxesListTheSystemFontsAndSizesEightToSeventyTwo) {
    // Plain family names in the system's order, each once: the foundry tags Qt adds to a
    // family of several foundries ("C059 [UKWN]") would be stored in project files.
    QStringList families;
    // Builds the expected list on its own: each family loses its foundry tag and only its first
    // appearance is kept, so the same name from two foundries gives one entry.
    for (const QString& family : QFontDatabase::families()) {
        const QString plain = PlainFamilyName(family);
        if (!plain.isEmpty() && !families.contains(plain)) {
            families << plain;
        }
    }
    QComboBox* box = window_->cboFont();
    QStringList fonts;
    for (int i = 0; i < box->count(); ++i) {
        fonts << box->itemText(i);
    }
    EXPECT_EQ(fonts, families);
    // Two empty lists would compare equal, so the system must have at least one font for this test
    // to mean anything.
    ASSERT_FALSE(fonts.isEmpty());

    // The box keeps its width, but its open list is wide enough for every name in full.
    box->setEnabled(true);
    // The box is disabled after loading because nothing is selected, so it had to be enabled
    // before its list could open.
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(box->width(), 113);
    // The viewport is the part without frame and scroll bar, so a name that fits in it is not
    // covered by either.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    const QFontMetrics metrics(list->font());
    int longest = 0;
    for (const QString& font : fonts) {
        longest = std::max(longest, metrics.horizontalAdvance(font));
    }
    EXPECT_GT(longest, box->width()); // else the check above proves nothing
    // The size hint has to cover the longest name as measured here. Without this, the comparison
    // with the viewport could pass on a hint that was itself too small.
    EXPECT_GE(list->sizeHintForColumn(0), longest);
    box->hidePopup();

    QComboBox* sizes = window_->cboSize();
    // From 8 to 72 in steps of 2: (72 - 8) / 2 + 1 = 33 entries, the last at index 32.
    ASSERT_EQ(sizes->count(), 33);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("8"));
    EXPECT_EQ(sizes->itemText(1), QStringLiteral("10"));
    EXPECT_EQ(sizes->itemText(32), QStringLiteral("72"));
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(sizes->itemText(i), QString::number(8 + 2 * i));
    }
}

// --- states --------------------------------------------------------------------------------------

TEST_F(ToolbarsAndMenusTest, LoadLeavesRulesAndDiskMapPressedAndTheObjectBarsDisabled) {
    EXPECT_TRUE(bar("editorToolBar")->IsPressed(0));  // Rules
    EXPECT_FALSE(bar("editorToolBar")->IsPressed(1)); // Broders
    EXPECT_TRUE(bar("editorToolBar")->IsPressed(15)); // Disk map
    EXPECT_EQ(diskMap_, std::vector<bool>{true});  // its command ran once, to show the outline

    // Walks every position, so separators and placed boxes must also read as disabled.
    for (const char* name : {"textToolBar", "pictureToolBar"}) {
        for (int position = 0; position < bar(name)->PositionCount(); ++position) {
            EXPECT_FALSE(bar(name)->IsPositionEnabled(position)) << name << " " << position;
        }
    }
    // The boxes are asked directly as well, since it is their own state that decides whether they
    // take input.
    EXPECT_FALSE(window_->cboFont()->isEnabled());
    EXPECT_FALSE(window_->cboSize()->isEnabled());
    for (const char* name : {"sizeToolBar", "generalToolBar", "editorToolBar"}) {
        for (int position = 0; position < bar(name)->PositionCount(); ++position) {
            EXPECT_TRUE(bar(name)->IsPositionEnabled(position)) << name << " " << position;
        }
    }
}

// Runs three text objects through the same window one after another, so each one must also clear
// what the one before it had set.
TEST_F(ToolbarsAndMenusTest, SelectingATextObjectEnablesAndSetsTheTextBar) {
    struct Case {
        TextObject text;
        std::vector<int>
            pressed; // of BackStyle, AutoSize, Bold, Italic, Underline, Strikeout, Border
        const char* fontName;
        const char* fontSize;
    };
    // An untouched object supplies the defaults: no button pressed, and Tahoma at 8.25 points.
    TextObject plain;
    TextObject everything;
    // This one works the other way round: 0 presses "Back style", while the default object leaves
    // the button up.
    everything.backStyle = 0;
    everything.autoSize = true;
    everything.fontBold = true;
    everything.fontItalic = true;
    everything.fontUnderline = true;
    everything.fontStrikethru = true;
    everything.borderStyle = 1;
    everything.fontName = QStringLiteral("Arial");
    everything.fontSize = 12.0f;
    everything.alignment = 1;
    TextObject boldBordered;
    boldBordered.fontBold = true;
    boldBordered.borderStyle = 1;
    boldBordered.fontName = QStringLiteral("Courier New");
    // Neither 10.5 nor the default 8.25 is in the size list, which holds even sizes only. The box
    // must show the number all the same, and 12.0 must appear as "12" without decimals.
    boldBordered.fontSize = 10.5f;
    // The two changed objects carry different alignments, yet the alignment buttons below must not
    // react to them.
    boldBordered.alignment = 2;
    // The second case presses all seven buttons and the third only 9 and 18, so a button that is
    // set but never released shows up here.
    const Case cases[] = {
        {plain, {}, "Tahoma", "8.25"},
        {everything, {0, 1, 9, 10, 11, 12, 18}, "Arial", "12"},
        {boldBordered, {9, 18}, "Courier New", "10.5"},
    };

    ToolBar* text = bar("textToolBar");
    // The alignment buttons keep whatever look they had.
    text->SetPressed(test::Pos("textToolBar", "LeftAlign"), false);
    // One alignment button is left up and one pressed, so a change in either direction would be
    // noticed.
    text->SetPressed(test::Pos("textToolBar", "CenterAlign"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        window_->UpdateToolbarsForSelection(c.text);
        for (const int position : {0, 1, 9, 10, 11, 12, 18}) {
            const bool expected =
                std::find(c.pressed.begin(), c.pressed.end(), position) != c.pressed.end();
            EXPECT_EQ(text->IsPressed(position), expected) << position;
        }
        EXPECT_FALSE(text->IsPressed(test::Pos("textToolBar", "LeftAlign")));
        EXPECT_TRUE(text->IsPressed(test::Pos("textToolBar", "CenterAlign")));
        EXPECT_FALSE(text->IsPressed(test::Pos("textToolBar", "RightAlign")));
        EXPECT_EQ(window_->cboFont()->currentText(), QLatin1String(c.fontName));
        EXPECT_EQ(window_->cboSize()->currentText(), QLatin1String(c.fontSize));

        // Selecting text must enable the whole bar, the positions of separators and boxes
        // included.
        for (int position = 0; position < text->PositionCount(); ++position) {
            EXPECT_TRUE(text->IsPositionEnabled(position)) << position;
        }
        EXPECT_TRUE(window_->cboFont()->isEnabled());
        EXPECT_TRUE(window_->cboSize()->isEnabled());
        for (int position = 0; position < 3; ++position) {
            EXPECT_FALSE(bar("pictureToolBar")->IsPositionEnabled(position)) << position;
        }
    }
    // The pressed look is what a click on a check button starts from.
    EXPECT_TRUE(qobject_cast<QToolButton*>(text->PositionWidget(test::Pos("textToolBar", "Bold")))
                    ->isChecked());
}

TEST_F(ToolbarsAndMenusTest, SelectingAPictureObjectEnablesAndSetsThePictureBarOnly) {
    // Starts from a selected text object, so that the text bar is on. After a plain load it is
    // already off, and the checks below would pass without anything having been switched.
    window_->UpdateToolbarsForSelection(TextObject{});
    ASSERT_TRUE(window_->cboFont()->isEnabled());

    // borderStyle alone decides the border button and stretch alone the resize button: {1, false}
    // presses only the first and {0, true} only the second.
    const std::tuple<std::int16_t, bool, bool, bool> cases[] = {
        // borderStyle, stretch -> Broder pressed, Resize pressed
        {1, false, true, false},
        {0, true, false, true},
        {0, false, false, false},
    };
    ToolBar* picture = bar("pictureToolBar");
    for (const auto& [borderStyle, stretch, border, resize] : cases) {
        PictureObject object;
        object.borderStyle = borderStyle;
        object.stretch = stretch;
        // The same window is used for all three cases, so the last one, with neither property set,
        // must release the button pressed by the second.
        window_->UpdateToolbarsForSelection(object);
        EXPECT_EQ(picture->IsPressed(test::Pos("pictureToolBar", "PictureBorder")), border);
        EXPECT_EQ(picture->IsPressed(test::Pos("pictureToolBar", "PictureResize")), resize);
        for (int position = 0; position < 3; ++position) {
            EXPECT_TRUE(picture->IsPositionEnabled(position)) << position;
        }
        for (int position = 0; position < bar("textToolBar")->PositionCount(); ++position) {
            EXPECT_FALSE(bar("textToolBar")->IsPositionEnabled(position)) << position;
        }
        EXPECT_FALSE(window_->cboFont()->isEnabled());
        EXPECT_FALSE(window_->cboSize()->isEnabled());
    }

    // Called without an object this means that nothing is selected, and the picture bar goes back
    // to disabled.
    window_->UpdateToolbarsForSelection();
    for (int position = 0; position < 3; ++position) {
        EXPECT_FALSE(picture->IsPositionEnabled(position)) << position;
    }
}

// --- clicks reach the dispatch -------------------------------------------------------------------

TEST_F(ToolbarsAndMenusTest, ClickingRealButtonsReachesTheDispatchWithTheirPosition) {
    QSignalSpy requests(window_.get(), &MainWindow::commandRequested);
    // Disabled until something is selected: nothing is reported.
    QTest::mouseClick(bar("textToolBar")->PositionWidget(test::Pos("textToolBar", "Bold")),
                      Qt::LeftButton);
    // A disabled button swallows the real mouse click, so it never becomes a command.
    EXPECT_EQ(requests.count(), 0);

    // Enables the text bar for the clicks below. The object is not bold, so the "Bold" button
    // starts unpressed and one click leaves it pressed.
    window_->UpdateToolbarsForSelection(TextObject{});
    // "Deselect" and "Add object" (generalToolBar 0 and 2) disable the text bar as they run: they
    // come after the text buttons.
    const std::pair<const char*, int> clicks[] = {
        {"sizeToolBar", 0},    {"sizeToolBar", 2},    {"sizeToolBar", 5},    {"textToolBar", 0},
        {"textToolBar", 9},    {"textToolBar", 16},   {"textToolBar", 20},   {"generalToolBar", 0},
        {"generalToolBar", 2}, {"generalToolBar", 7}, {"generalToolBar", 8}, {"editorToolBar", 1},
        {"editorToolBar", 6},  {"editorToolBar", 13},
    };
    for (const auto& [name, position] : clicks) {
        QWidget* widget = bar(name)->PositionWidget(position);
        // Away from the arrow of a drop-down button.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, widget->height() / 2));
        // Toolbar clicks carry an empty key; the bar's name and the position alone say which
        // button it was.
        EXPECT_EQ(window_->lastCommand(), (CommandRequest{name, QString(), position}));
    }
    // One report for each of the 14 clicks: a button that reported twice would still show the
    // right last command but fail here.
    EXPECT_EQ(requests.count(), static_cast<int>(std::size(clicks)));
    // A check button toggles itself.
    EXPECT_TRUE(bar("textToolBar")->IsPressed(test::Pos("textToolBar", "Bold")));

    // The picture bar is disabled for a text object, so a picture has to be selected before its
    // button can be clicked.
    window_->UpdateToolbarsForSelection(PictureObject{});
    QTest::mouseClick(
        bar("pictureToolBar")->PositionWidget(test::Pos("pictureToolBar", "PictureResize")),
        Qt::LeftButton);
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"pictureToolBar", QString(), 1}));

    // "Disk map" toggles itself and runs its command with the new state.
    QTest::mouseClick(bar("editorToolBar")->PositionWidget(test::Pos("editorToolBar", "DiskMap")),
                      Qt::LeftButton);
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"editorToolBar", QString(), 15}));
    // The first entry comes from Load(), which left the button pressed. The click releases it, and
    // so false is added.
    EXPECT_EQ(diskMap_, (std::vector<bool>{true, false}));
}

// Boxes report in the same form as buttons and menus: the box's name as source, the text as key
// and a number, which is the index for a font box and the character code for a size box.
TEST_F(ToolbarsAndMenusTest, FontBoxChoicesAndSizeBoxKeysReachTheDispatch) {
    window_->UpdateToolbarsForSelection(TextObject{});
    QComboBox* sizes = window_->cboSize();
    // Starts from the first entry, so one press of Down lands on index 1, which is size "10".
    sizes->setCurrentIndex(0);
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"cboSize", "10", 1}));
    QComboBox* fonts = window_->cboFont();
    fonts->setCurrentIndex(0);
    QTest::keyClick(fonts, Qt::Key_Down);
    // The entry at index 1 is read next, so the system needs at least two font families.
    ASSERT_GE(fonts->count(), 2);
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"cboFont", fonts->itemText(1), 1}));

    QLineEdit* width = window_->txtWidthF();
    width->setFocus();
    QTest::keyClick(width, Qt::Key_7);
    // The number is the character's code, 55 for '7'. The digit goes in at the end of the text and
    // makes "6420" into "64207".
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"txtWidthF", "7", '7'}));
    EXPECT_EQ(width->text(), QStringLiteral("64207"));
    QTest::keyClick(width, Qt::Key_Backspace);
    // Backspace is reported like a character, with code 8, and still edits the text: the digit
    // just typed is gone again.
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"txtWidthF", "\b", 8}));
    EXPECT_EQ(width->text(), QStringLiteral("6420"));
    QTest::keyClick(window_->txtHeightF(), Qt::Key_A);
    // A letter is reported too, although the size boxes keep only digits: the report does not
    // depend on the key being accepted.
    EXPECT_EQ(window_->lastCommand(), (CommandRequest{"txtHeightF", "a", 'a'}));
}

} // namespace
} // namespace zelvo
