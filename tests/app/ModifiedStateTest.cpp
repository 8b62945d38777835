// Closing asks "Save changes to the cover?" only after a real change of the cover: commands that
// set what is already there, or change only the view, leave the cover as saved. Each case starts
// from a freshly saved cover and runs one command through its real toolbar position or menu key.

#include "CommandPositions.h"
#include "FakeDialogService.h"
#include "app/model/ProductIdentity.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/ToolBars.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/widgets/ToolBar.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
namespace {

// A loaded main window of its own: closing it is what each case checks.
struct Cover {
    QTemporaryDir base;
    test::FakeDialogService dialogs;
    std::unique_ptr<MainWindow> window;

    Cover() {
        SetProductIdentity();
        window = std::make_unique<MainWindow>(dialogs, base.path());
        window->Load();
    }
    WorkspaceDocument& doc() { return window->Workspaces(0)->document(); }
    // A real click on an enabled toolbar position, away from a drop-down arrow.
    void click(const char* bar, int position) {
        QWidget* widget = window->toolBar(QLatin1String(bar))->PositionWidget(position);
        ASSERT_TRUE(widget->isEnabled()) << bar << " " << position;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, widget->height() / 2));
    }
    ObjectRef addText(float left) {
        const ObjectRef ref{ObjectKind::Text, doc().addLabel()};
        doc().setObjectRect(ref, {left, 1000, 1000, 500});
        return ref;
    }
    // "Save As..." as a project: the cover is saved and counts as unchanged.
    void save() {
        dialogs.queueSave(base.filePath(QStringLiteral("saved")), 1);
        window->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
        ASSERT_FALSE(doc().isModified());
    }
};

struct Case {
    const char* what;
    std::function<void(Cover&)> prepare; // before the save
    std::function<void(Cover&)> command;
    bool changes;
};

void Nothing(Cover&) {}

void TwoLabelsFrontSelected(Cover& c) {
    c.addText(500);
    c.window->Workspaces(0)->SelectObject(c.addText(3000));
}

void TwoLabelsBackSelected(Cover& c) {
    const ObjectRef back = c.addText(500);
    c.addText(3000);
    c.window->Workspaces(0)->SelectObject(back);
}

void CentredLabelSelected(Cover& c) {
    const ObjectRef ref = c.addText(2710); // (6420 - 1000) / 2
    c.window->Workspaces(0)->SelectObject(ref);
}

TEST(ModifiedStateTest, OnlyRealChangesMakeClosingAsk) {
    const Case cases[] = {
        // Commands that change nothing of the cover.
        {"Refresh with the page's own size", Nothing,
         [](Cover& c) { c.click("sizeToolBar", test::Pos("sizeToolBar", "Refresh")); }, false},
        {"apply the page's own width", Nothing,
         [](Cover& c) { c.click("sizeToolBar", test::Pos("sizeToolBar", "ApplyWidth")); }, false},
        {"first Broders click", Nothing,
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "Borders")); }, false},
        {"bring the front object to the front", TwoLabelsFrontSelected,
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "BringFront")); },
         false},
        {"BringFront key on the front object", TwoLabelsFrontSelected,
         [](Cover& c) { c.window->dispatchMenuKey(QStringLiteral("BringFront")); }, false},
        {"send the back object to the back", TwoLabelsBackSelected,
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "SendBack")); }, false},
        {"clear a clear background", Nothing,
         [](Cover& c) {
             c.click("generalToolBar", test::Pos("generalToolBar", "Clearbackground"));
         },
         false},
        {"Clearbackground key on a clear background", Nothing,
         [](Cover& c) { c.window->dispatchMenuKey(QStringLiteral("Clearbackground")); }, false},
        {"white colour background on a white page", Nothing,
         [](Cover& c) {
             c.dialogs.queueColor(0x00FFFFFF);
             c.window->dispatchMenuKey(QStringLiteral("Colorbackground"));
         },
         false},
        {"left align on a left-aligned label", CentredLabelSelected,
         [](Cover& c) { c.click("textToolBar", test::Pos("textToolBar", "LeftAlign")); }, false},
        {"centre a centred label", CentredLabelSelected,
         [](Cover& c) {
             c.click("editorToolBar", test::Pos("editorToolBar", "AlignHorizontally"));
         },
         false},
        // The same commands when they do change something.
        {"Refresh with a new width", Nothing,
         [](Cover& c) {
             c.window->txtWidthF()->setText(QStringLiteral("7000"));
             c.click("sizeToolBar", test::Pos("sizeToolBar", "Refresh"));
         },
         true},
        {"second Broders click",
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "Borders")); },
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "Borders")); }, true},
        {"bring the back object to the front", TwoLabelsBackSelected,
         [](Cover& c) { c.click("editorToolBar", test::Pos("editorToolBar", "BringFront")); },
         true},
        {"clear a coloured background",
         [](Cover& c) {
             c.dialogs.queueColor(0x000000FF);
             c.window->dispatchMenuKey(QStringLiteral("Colorbackground"));
         },
         [](Cover& c) {
             c.click("generalToolBar", test::Pos("generalToolBar", "Clearbackground"));
         },
         true},
        {"right align on a left-aligned label", CentredLabelSelected,
         [](Cover& c) { c.click("textToolBar", test::Pos("textToolBar", "RightAlign")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cover cover;
        c.prepare(cover);
        cover.save();
        c.command(cover);
        EXPECT_EQ(cover.doc().isModified(), c.changes);
        cover.dialogs.queueAnswer(QuestionAnswer::Cancel);
        // Unchanged: closed at once without a word. Changed: asked, and Cancel keeps it open.
        EXPECT_EQ(cover.window->close(), !c.changes);
        EXPECT_EQ(cover.dialogs.questions(),
                  c.changes ? QStringList{QStringLiteral("Save changes to the cover?")}
                            : QStringList{});
    }
}

} // namespace
} // namespace zelvo
