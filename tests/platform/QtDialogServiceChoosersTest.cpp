// The real colour and folder choosers, the web page hand-over and window icons.

#include "DialogDriving.h"
#include "platform/kernels/ColorRef.h"
#include "platform/widgets/FormIcon.h"
#include "platform/widgets/QtDialogService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

// These tests open the service's real dialogs, which block until closed. Each one therefore queues
// a handler first, then makes the call, and checks what the handler copied into locals once the
// call has returned. The folder tests share a fixture with a temporary tree, while the web page
// and icon tests need no handler. The sixteen values here are what a new service puts in the
// custom colour slots, with red in the low byte: 0xB89B8B is red 0x8B, green 0x9B, blue 0xB8.
const QVector<ColorRef> kInitialCustomColors{
    0xB89B8B, 0xFED5BC, 0xB7AC73, 0xC6F9C8, 0xFDC2BD, 0xFFF9C8, 0xD2D56C, 0xECA4EC,
    0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0xA0A0A0};

// Qt keeps custom colours as static state of QColorDialog, not per dialog. Calling this inside a
// handler therefore shows what the service loaded for the dialog then open.
QVector<ColorRef> CustomColorsShown() {
    QVector<ColorRef> shown;
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const QColor c = QColorDialog::customColor(i);
        shown << MakeColorRef(c.red(), c.green(), c.blue());
    }
    return shown;
}

TEST(QtColorDialog, StartsWhiteAndReturnsColorRefWithRedInTheLowByte) {
    QtDialogService service;
    QColor initial;
    QVector<ColorRef> shown;
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        shown = CustomColorsShown();
        // Three different bytes, so that swapped channels would change the result.
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    // Red 0x12 stays in the low byte, green 0x34 moves up 8 bits and blue 0x56 up 16, giving
    // 0x563412.
    EXPECT_EQ(service.ShowColorDialog(nullptr, kCentreOnScreen), 0x563412);
    EXPECT_EQ(initial, QColor(Qt::white));
    EXPECT_EQ(shown, kInitialCustomColors);

    AnswerNextDialog<QColorDialog>([](QColorDialog* d) { d->reject(); });
    // Cancel needs a value no colour can have: 0 would be black, and packed colours run from 0 to
    // 0xFFFFFF.
    EXPECT_EQ(service.ShowColorDialog(nullptr, kCentreOnScreen), -1);
}

TEST(QtColorDialog, StartsAtTheColourItIsGiven) {
    QtDialogService service;
    QColor initial;
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        d->reject();
    });
    // The packed value is 0x1E140A; the dialog must unpack it to red 10, green 20, blue 30.
    // Cancelling still gives -1, not the starting colour.
    EXPECT_EQ(service.ShowColorDialog(nullptr, kCentreOnScreen, MakeColorRef(10, 20, 30)), -1);
    EXPECT_EQ(initial, QColor(10, 20, 30));
}

TEST(QtColorDialog, CustomColorsChangedInTheDialogCarryOver) {
    QtDialogService service;
    EXPECT_EQ(service.customColors(), kInitialCustomColors);
    AnswerNextDialog<QColorDialog>([](QColorDialog* d) {
        // What "Add to Custom Colors" does when the user picks slot 3.
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        // Rejecting shows that custom colours are kept even when no colour is chosen.
        d->reject();
    });
    service.ShowColorDialog(nullptr, kCentreOnScreen);
    QVector<ColorRef> expected = kInitialCustomColors;
    // Slots count from 0, so this replaces the fourth entry, 0xC6F9C8, with 0x030201.
    expected[3] = MakeColorRef(1, 2, 3);
    EXPECT_EQ(service.customColors(), expected);

    // Something else in the process changes Qt's shared copy; the service shows its own.
    QColorDialog::setCustomColor(3, Qt::black);
    QVector<ColorRef> shownNext;
    AnswerNextDialog<QColorDialog>([&](QColorDialog* d) {
        shownNext = CustomColorsShown();
        d->reject();
    });
    service.ShowColorDialog(nullptr, kCentreOnScreen);
    // Slot 3 would read 0 here if the service left Qt's list as it found it. It has to load its
    // own copy before each dialog.
    EXPECT_EQ(shownNext, expected);
}

// Gives each test a new service and a temporary tree holding inner/deeper and outer side by side.
// The tree is removed with the fixture.
class FolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running on a missing tree.
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("inner/deeper")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("outer")));
    }
    // Joins the path without creating or checking the folder.
    QString Sub(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QtDialogService service_;
};

TEST_F(FolderChooserTest, ReturnsTheChosenFolderAndShowsItInTheStatusLine) {
    const QString inner = Sub(QStringLiteral("inner"));
    const QString expectedStatus = QStringLiteral("Auswahl: ") + inner;
    QString title;
    QString status;
    bool dirsOnly = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        dirsOnly = d->testOption(QFileDialog::ShowDirsOnly);
        // Looked up by the object name Qt gives its own widgets; a native chooser would have no
        // such child.
        auto* view = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // The dialog reads the folder in a thread of its own; then the user clicks "inner".
        QModelIndex item;
        // qWaitFor runs the event loop between tries, so the listing can arrive. The search starts
        // at the first row under the view's root index, because the model holds the whole file
        // system tree.
        const bool listed = QTest::qWaitFor([&] {
            const QModelIndexList found =
                view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                     QStringLiteral("inner"), 1, Qt::MatchExactly);
            // value(0) on an empty list gives an invalid index, so the wait goes on.
            item = found.value(0);
            return item.isValid();
        });
        // The dialog must be closed on this path too, or BrowseForFolder would not return. The
        // empty result then fails the checks below.
        if (!listed) {
            d->reject();
            return;
        }
        view->setCurrentIndex(item);
        const auto* label = d->findChild<QLabel*>(QStringLiteral("statusLine"));
        // Read before accepting, while the dialog still shows the selection.
        status = label != nullptr ? label->text() : QString();
        static_cast<QDialog*>(d)->accept();
    });
    const QString chosen =
        service_.BrowseForFolder(QStringLiteral("Pick"), dir_.path(), nullptr, true, true, false);
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(chosen.toStdString(), inner.toStdString());
    EXPECT_EQ(title.toStdString(), "Pick");
    EXPECT_TRUE(dirsOnly);
    EXPECT_EQ(status.toStdString(), expectedStatus.toStdString());
}

TEST_F(FolderChooserTest, CancelGivesAnEmptyText) {
    AnswerNextDialog<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(
        service_.BrowseForFolder(QStringLiteral("Pick"), dir_.path(), nullptr, false, true, false),
        QString());
}

TEST_F(FolderChooserTest, RootKeepsTheChooserInside) {
    const QString root = Sub(QStringLiteral("inner"));
    QString startedIn;
    QString afterUp;
    QString settledIn;
    bool returned = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        // The user goes one folder up, out of the root.
        d->findChild<QAbstractButton*>(QStringLiteral("toParentButton"))->click();
        // Read straight after the click, before events run again: the chooser has really left the
        // root, and the return happens later.
        afterUp = d->directory().absolutePath();
        const bool back = QTest::qWaitFor([&] { return d->directory().absolutePath() == root; });
        returned = back;
        // Taken even if the wait timed out, so a failure shows where the chooser ended up.
        settledIn = d->directory().absolutePath();
        d->reject();
    });
    // Starting outside the root starts at the root.
    service_.BrowseForFolder(QStringLiteral("Pick"), Sub(QStringLiteral("outer")), nullptr, false,
                             true, false, root);
    EXPECT_EQ(startedIn.toStdString(), root.toStdString());
    EXPECT_EQ(afterUp.toStdString(), dir_.path().toStdString());
    EXPECT_TRUE(returned);
    EXPECT_EQ(settledIn.toStdString(), root.toStdString());
}

// Records the addresses Qt hands over. Qt calls the handler by method name through the
// meta-object, so the class needs Q_OBJECT, a slot, and the moc include at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(QtWebPage, HandsTheAddressToTheDesktop) {
    UrlCatcher catcher;
    // Qt offers only a method name here; "open" is the slot above.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QtDialogService service;
    service.OpenWebPage(QStringLiteral("https://example.org/zelvo"));
    // The handler is registered for the whole process and points to a local object, so it has to
    // be removed before catcher goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/zelvo"))});
}

TEST(FormIcon, GivesTheWindowAndItsTopOwnerBothIconSizes) {
    // With owner set, the icon also goes to the topmost window; without it, to the window alone.
    // An unknown name changes neither and returns false.
    const struct {
        const char* name;
        bool owner;
        bool windowGetsIcon;
        bool topGetsIcon;
    } cases[] = {
        {"cd24", true, true, true},
        {"cd24", false, true, false},
        {"no-such-icon", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " owner " << c.owner);
        QWidget top;
        // Two levels of ownership tell the top owner from the direct one. Being locals, the
        // children are destroyed before their parents, so no parent deletes them.
        QDialog middle(&top);
        QDialog window(&middle);
        EXPECT_EQ(SetFormIcon(&window, QString::fromLatin1(c.name), c.owner), c.windowGetsIcon);
        EXPECT_EQ(!window.windowIcon().availableSizes().isEmpty(), c.windowGetsIcon);
        EXPECT_EQ(!top.windowIcon().availableSizes().isEmpty(), c.topGetsIcon);
        if (c.windowGetsIcon) {
            const QList<QSize> sizes = window.windowIcon().availableSizes();
            EXPECT_TRUE(sizes.contains(QSize(16, 16)));
            EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        }
    }
}

} // namespace
} // namespace zelvo

#include "QtDialogServiceChoosersTest.moc"
