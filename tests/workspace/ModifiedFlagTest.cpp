// The workspace marks itself modified only when a value of the cover really changes: setting what
// is already there, or moving an object only past the disc outline, leaves it unmodified.

#include "workspace/model/WorkspaceDocument.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

// Runs a table of changes, each on a freshly built cover with one text object behind one picture,
// and compares the modified flag afterwards with what the row expects. Rows come mostly in pairs,
// a call that repeats the present state and one that differs from it. The set-up has to finish
// before the flag is cleared, so that only the row's own change can set it again.
TEST(ModifiedFlagTest, OnlyChangedValuesMarkTheCoverModified) {
    struct Case {
        const char* what;
        std::function<void(WorkspaceDocument&)> change;
        bool modifies;
    };
    // Both have index 1 because texts and pictures are numbered separately.
    const auto first = ObjectRef{ObjectKind::Text, 1};
    const auto second = ObjectRef{ObjectKind::Picture, 1};
    const Case cases[] = {
        {"the same page size", [](auto& d) { d.setPageSize(6420, 6420); }, false},
        {"another page height", [](auto& d) { d.setPageSize(6420, 6421); }, true},
        {"the same colour", [](auto& d) { d.setPageBackColor(kWhite); }, false},
        {"another colour", [](auto& d) { d.setPageBackColor(0x00FFFFFE); }, true},
        {"the same border", [](auto& d) { d.setPageBorderStyle(1); }, false},
        {"no border", [](auto& d) { d.setPageBorderStyle(0); }, true},
        {"clearing a clear page", [](auto& d) { d.ClearBackGround(); }, false},
        {"a text property set to its value",
         [](auto& d) { d.editLabel(1, [](TextObject& t) { t.caption = QStringLiteral("A"); }); },
         false},
        {"a text property changed",
         [](auto& d) { d.editLabel(1, [](TextObject& t) { t.fontItalic = true; }); }, true},
        {"a picture property set to its value",
         [](auto& d) { d.editImage(1, [](PictureObject& p) { p.stretch = false; }); }, false},
        {"a picture property changed",
         [](auto& d) { d.editImage(1, [](PictureObject& p) { p.borderStyle = 0; }); }, true},
        {"the same place",
         [&](auto& d) {
             d.setObjectRect(first, {10, 20, 300, 400});
         },
         false},
        {"another place",
         [&](auto& d) {
             // Only left differs, 11 against 10, so a single twip already counts as a change.
             d.setObjectRect(first, {11, 20, 300, 400});
         },
         true},
        {"the front object to the front", [&](auto& d) { d.bringToFront(second); }, false},
        {"the back object to the back", [&](auto& d) { d.sendToBack(first); }, false},
        {"the back object to the front", [&](auto& d) { d.bringToFront(first); }, true},
        {"the front object to the back", [&](auto& d) { d.sendToBack(second); }, true},
        {"removing an object that is not there",
         [](auto& d) {
             d.removeObject({ObjectKind::Text, 7});
         },
         false},
        {"removing an object", [&](auto& d) { d.removeObject(second); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document per row keeps one change from reaching the next. The rows for an
        // unchanged page rely on its defaults: 6420 by 6420, white, border style 1.
        WorkspaceDocument doc{QString(), 15.0f};
        doc.addLabel();
        doc.editLabel(1, [](TextObject& t) { t.caption = QStringLiteral("A"); });
        doc.setObjectRect(first, {10, 20, 300, 400});
        doc.addImage();                // in front of the text object
        // The stack is now text, picture, outline, so bringing the picture to the front can only
        // carry it past the outline.
        doc.bringDiscOutlineToFront(); // the outline over both, as after every command
        doc.setModified(false);
        // Attached after the set-up, whose signals would otherwise be counted too.
        QSignalSpy changed(&doc, &WorkspaceDocument::changed);
        c.change(doc);
        EXPECT_EQ(doc.isModified(), c.modifies);
        if (c.modifies) {
            EXPECT_EQ(changed.count(), 1); // windows repaint for a real change
        }
    }
}

} // namespace
} // namespace zelvo
