// The real open and save dialogs, driven under the offscreen platform: results, cancel, the
// remembered filter, the filter texts the user reads, case-insensitive patterns and the
// overwrite question.

#include "DialogDriving.h"
#include "TestSupport.h"
#include "platform/widgets/FileDialogResults.h"
#include "platform/widgets/QtDialogService.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

// The tests drive one service whose fileSettings() carry filters, flags, title and start folder
// from one dialog to the next, so a setting changed by one call shows in the following one. A
// handler is queued before each Show call and runs while that call blocks; it inspects or fills in
// the dialog and then closes it. The returned FileDialogResult and the settings are checked
// afterwards. Filters are counted from 1 in the order they are listed, which makes this one 1 and
// kMedia 2.
const FileFilter kProject{QStringLiteral("Cover Project (*.zlv)"), QStringLiteral("*.zlv")};
const FileFilter kMedia{
    QStringLiteral("media files (*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur)"),
    QStringLiteral("*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur")};

// Each test gets its own folder and service, so remembered folders and filter choices do not pass
// from one test to another.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The order matters: the tests refer to these filters by position.
        service_.fileSettings().filters = {kProject, kMedia};
        service_.fileSettings().title = QStringLiteral("Choose");
        // Saving over the test's own files: no overwrite question, as callers normally pass.
        service_.fileSettings().flags = dialog_flags::SaveCallerFlags;
        // Starting in the temporary folder lets names typed without a path resolve to the test's
        // files.
        service_.fileSettings().initialFolder = dir_.path();
    }

    // Creates the file on disk, since an open dialog for existing files does not accept a missing
    // one. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString MakeFile(const QString& name) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(test::WriteFile(path, "x"));
        return path;
    }

    QTemporaryDir dir_;
    QtDialogService service_;
};

void SelectAndAccept(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides accept(); QDialog's is public
}

TEST_F(FileDialogTest, OpenAndSaveOfOneFileGiveTheSamePathWithTheirOwnFolderForm) {
    const QString path = MakeFile(QStringLiteral("cover.zlv"));

    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) { SelectAndAccept(d, path); });
    const FileDialogResult open = service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    QString offeredName;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        // Must be read before SelectAndAccept, which replaces the suggested name.
        offeredName = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        SelectAndAccept(d, path);
    });
    const FileDialogResult save =
        service_.ShowSaveDialog(nullptr, QStringLiteral("other.zlv"), kCentreOnScreen);

    EXPECT_FALSE(open.cancelled);
    EXPECT_EQ(open.count, 1);
    EXPECT_EQ(open.folder, dir_.path());
    EXPECT_EQ(open.names, QStringList{QStringLiteral("cover.zlv")});
    EXPECT_EQ(offeredName.toStdString(), "other.zlv");
    EXPECT_FALSE(save.cancelled);
    EXPECT_EQ(save.count, 1);
    // Save gives its folder with a trailing slash and open without: "/tmp/t/" against "/tmp/t".
    // Callers join folder and name differently, as the last two checks do.
    EXPECT_EQ(save.folder, dir_.path() + QLatin1Char('/'));
    // name() counts from 1, unlike the names list.
    EXPECT_EQ(save.name(1), QStringLiteral("cover.zlv"));
    EXPECT_EQ(save.filterIndex, 1);
    EXPECT_EQ(open.folder + QLatin1Char('/') + open.name(1), path);
    EXPECT_EQ(save.folder + save.name(1), path);
}

TEST_F(FileDialogTest, OpenOfSeveralFilesKeepsTheDialogsOrder) {
    MakeFile(QStringLiteral("b.zlv"));
    MakeFile(QStringLiteral("a.zlv"));
    AnswerNextDialog<QFileDialog>([](QFileDialog* d) {
        // Several names are typed as quoted words separated by spaces, and are taken relative to
        // the dialog's folder.
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("\"b.zlv\" \"a.zlv\""));
        static_cast<QDialog*>(d)->accept();
    });
    const FileDialogResult open = service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    EXPECT_EQ(open.count, 2);
    EXPECT_EQ(open.folder, dir_.path());
    // The typed order b, a must survive; sorting the names would give a, b.
    EXPECT_EQ(open.names, (QStringList{QStringLiteral("b.zlv"), QStringLiteral("a.zlv")}));
}

TEST_F(FileDialogTest, CancelGivesNothing) {
    // A value other than the first filter, so that a reset by cancelling would be noticed.
    service_.fileSettings().filterIndex = 2;
    for (const bool save : {false, true}) {
        // Queued inside the loop because each answer serves one dialog.
        AnswerNextDialog<QFileDialog>([](QFileDialog* d) { d->reject(); });
        const FileDialogResult result =
            save ? service_.ShowSaveDialog(nullptr, QStringLiteral("x.zlv"), kCentreOnScreen)
                 : service_.ShowOpenDialog(nullptr, kCentreOnScreen);
        SCOPED_TRACE(save ? "save" : "open");
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.count, 0);
        // 0 lies outside the filter numbers, which start at 1. The stored setting keeps its 2, as
        // checked after the loop.
        EXPECT_EQ(result.filterIndex, 0);
        EXPECT_TRUE(result.folder.isEmpty());
        EXPECT_TRUE(result.names.isEmpty());
    }
    EXPECT_EQ(service_.fileSettings().filterIndex, 2);
}

TEST_F(FileDialogTest, SaveKeepsTheChosenFilterForTheNextDialog) {
    const QString path = MakeFile(QStringLiteral("picture.bmp"));
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        // The dialog knows its filters by their Qt text, so the same conversion the service uses
        // has to supply it here.
        d->selectNameFilter(QtNameFilter(kMedia));
        SelectAndAccept(d, path);
    });
    const FileDialogResult save =
        service_.ShowSaveDialog(nullptr, QStringLiteral("picture.bmp"), kCentreOnScreen);
    EXPECT_EQ(save.filterIndex, 2);
    EXPECT_EQ(service_.fileSettings().filterIndex, 2);

    int shownNext = -1;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        // The combo box counts from 0, so the stored filter 2 appears as index 1.
        shownNext = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentIndex();
        d->reject();
    });
    service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    EXPECT_EQ(shownNext, 1); // the second filter
}

TEST_F(FileDialogTest, ShowsTheTitleAndTheFilterDescriptionsExactly) {
    QStringList shown;
    QString title;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        const auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // A missing combo box leaves the list empty, so the comparison fails instead of the test
        // crashing.
        for (int i = 0; combo != nullptr && i < combo->count(); ++i) {
            shown << combo->itemText(i);
        }
        d->reject();
    });
    service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    EXPECT_EQ(title, QStringLiteral("Choose"));
    // The user must see the descriptions as written, semicolons included, with no second pattern
    // list added.
    EXPECT_EQ(shown, (QStringList{kProject.description, kMedia.description}));
}

TEST_F(FileDialogTest, ListsFilesWhoseSuffixDiffersInCase) {
    MakeFile(QStringLiteral("PHOTO.BMP"));
    MakeFile(QStringLiteral("notes.txt"));
    // Selects the media filter, whose pattern is the lower-case *.bmp.
    service_.fileSettings().filterIndex = 2;
    QStringList listed;
    bool appeared = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        const auto* view = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // Reads the rows through the view's own model, so files hidden by the filter are left out.
        auto names = [view] {
            QStringList out;
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                out << model->index(row, 0, view->rootIndex()).data().toString();
            }
            return out;
        };
        // The dialog reads folders in a thread of its own; wait for the listing, not for time.
        appeared = QTest::qWaitFor([&] { return names().contains(QStringLiteral("PHOTO.BMP")); });
        // Read again after the wait, so that on a timeout the failure message shows what was
        // listed.
        listed = names();
        d->reject();
    });
    service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    EXPECT_TRUE(appeared);
    EXPECT_TRUE(listed.contains(QStringLiteral("PHOTO.BMP"))) << listed.join(' ').toStdString();
    // This says something only because PHOTO.BMP has appeared: an empty listing would pass it too.
    EXPECT_FALSE(listed.contains(QStringLiteral("notes.txt")));
}

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingOnlyWhenTheFlagsSaySo) {
    // No flags and the default save flags both ask; the flags callers pass do not.
    const struct {
        std::uint32_t flags;
        bool asks;
    } cases[] = {
        {0, true}, {dialog_flags::SaveDefaultFlags, true}, {dialog_flags::SaveCallerFlags, false}};
    for (const auto& c : cases) {
        service_.fileSettings().flags = c.flags;
        // Starts as the wrong answer, so the check fails if the handler does not run.
        bool confirms = !c.asks;
        AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
            // Qt's option is the negative one: set means no question.
            confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
            d->reject();
        });
        service_.ShowSaveDialog(nullptr, QStringLiteral("x.zlv"), kCentreOnScreen);
        EXPECT_EQ(confirms, c.asks) << std::hex << c.flags;
        // The helper that reads the flags must agree with what the real dialog was given.
        EXPECT_EQ(AsksBeforeOverwrite(c.flags), c.asks) << std::hex << c.flags;
    }
}

// A save can fail in the folder chosen (/proc refuses files): the dialog must not go back there,
// and no dialog may start in /proc, /sys or /dev, whose listings can hang it.
TEST_F(FileDialogTest, OnlyRememberedFoldersOutsideTheSystemOnesAreStartedIn) {
    // An initial folder would take the place of the remembered one, so it is cleared first.
    service_.fileSettings().initialFolder.clear();
    const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    service_.RememberFolder(dir_.path());
    QString startedIn;
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        // The file is chosen in another folder than the one the dialog started in, to show that
        // choosing alone does not move the start folder.
        SelectAndAccept(d, elsewhere + QStringLiteral("/cover.zlv"));
    });
    const FileDialogResult save =
        service_.ShowSaveDialog(nullptr, QStringLiteral("cover.zlv"), kCentreOnScreen);
    EXPECT_EQ(save.folder, elsewhere + QLatin1Char('/'));
    EXPECT_EQ(startedIn, dir_.path());
    EXPECT_EQ(service_.StartFolder(), dir_.path()); // choosing is not saving
    service_.RememberFolder(elsewhere);
    EXPECT_EQ(service_.StartFolder(), elsewhere);

    for (const char* system : {"/proc", "/proc/self", "/sys/kernel", "/dev", "/dev/fd"}) {
        const QString folder = QLatin1String(system);
        EXPECT_TRUE(QtDialogService::IsSystemFolder(folder)) << system;
        service_.RememberFolder(folder);
        // Remembering a system folder is ignored, and the earlier folder stays in force.
        EXPECT_EQ(service_.StartFolder(), elsewhere) << system;
        service_.fileSettings().initialFolder = folder;
        // As initial folder it is passed over as well, and the remembered one is used instead.
        EXPECT_EQ(service_.StartFolder(), elsewhere) << system;
    }
    // A link into /proc counts as /proc; names that only begin alike do not.
    const QString link = dir_.filePath(QStringLiteral("to-proc"));
    // The link lies in the temporary folder, so its path looks ordinary; it has to be resolved
    // before it is compared.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), link));
    EXPECT_TRUE(QtDialogService::IsSystemFolder(link));
    // "/devices" begins with "/dev", so a match must end at a whole path component.
    EXPECT_FALSE(QtDialogService::IsSystemFolder(QStringLiteral("/devices")));
    EXPECT_FALSE(QtDialogService::IsSystemFolder(dir_.path()));

    // Repeats the check through a real dialog, where the loop above asked StartFolder() alone.
    service_.fileSettings().initialFolder = QStringLiteral("/proc");
    AnswerNextDialog<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        d->reject();
    });
    service_.ShowOpenDialog(nullptr, kCentreOnScreen);
    EXPECT_EQ(startedIn, elsewhere);
}

} // namespace
} // namespace zelvo
