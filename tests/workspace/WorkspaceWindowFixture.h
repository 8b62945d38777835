#pragma once
// A shown workspace window of the design size (705 x 576 pixels at 15 twips per pixel) with a
// private folder and a scripted dialog service, and helpers that put objects on its page.
//
// Mouse events go through the window system path (QTEST_QPA_MOUSE_HANDLING), so the pressed
// widget keeps the pointer as it would under a real mouse; include this header first.

#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include "FakeDialogService.h"
#include "TestSupport.h"
#include "page/widgets/PageView.h"
#include "page/widgets/SizerHandle.h"
#include "page/widgets/WorkspaceWindow.h"
#include "platform/model/Units.h"
#include "platform/widgets/PopupMenu.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo {
inline void PrintTo(const ObjectRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}
} // namespace zelvo

namespace zelvo::test {

class WorkspaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<WorkspaceWindow>(dialogs_);
        window_->document().setWorkFolder(dir_.path());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_FLOAT_EQ(doc().twipsPerPixel(), 15.0f);
    }
    void TearDown() override { window_.reset(); }

    WorkspaceDocument& doc() { return window_->document(); }
    PageView* page() { return window_->page(); }
    // The number of the object popup's entry holding the key.
    int PopupEntry(const char* key) {
        const int number = window_->objectMenu()->IndexForKey(QLatin1String(key));
        EXPECT_GT(number, 0) << key;
        return number;
    }

    ObjectRef addText(const ObjectRect& rect) {
        const ObjectRef ref{ObjectKind::Text, doc().addLabel()};
        doc().setObjectRect(ref, rect);
        return ref;
    }
    ObjectRef addPicture(const ObjectRect& rect) {
        const ObjectRef ref{ObjectKind::Picture, doc().addImage()};
        doc().editImage(ref.index, [](PictureObject& p) { p.stretch = true; });
        doc().setObjectRect(ref, rect);
        return ref;
    }
    ObjectRect rectOf(ObjectRef ref) { return doc().objectRect(ref).value_or(ObjectRect{}); }
    bool handlesShown() {
        for (int k = 0; k < 4; ++k) {
            if (!window_->sizer(k)->isVisible()) {
                return false;
            }
        }
        return true;
    }
    bool handlesHidden() {
        for (int k = 0; k < 4; ++k) {
            if (window_->sizer(k)->isVisible()) {
                return false;
            }
        }
        return true;
    }

    QTemporaryDir dir_;
    FakeDialogService dialogs_;
    std::unique_ptr<WorkspaceWindow> window_;
};

// Waits for the model (the timers tick every 50 ms); false when it never happens.
template <typename Predicate> bool Eventually(Predicate predicate) {
    return QTest::qWaitFor(predicate, 3000);
}

} // namespace zelvo::test
