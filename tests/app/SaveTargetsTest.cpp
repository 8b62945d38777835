// What the program writes for the user through the real main window goes where it was asked only
// when that is a file, and a write that fails half way (a full disk, played by a file size limit)
// says why and keeps the previous file whole: "Save As..." in each type, the PDF offered by
// "Print..." and the calibration sheet.

#include "FileSizeLimit.h"
#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "app/widgets/CalibrationDialog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelvo {
namespace {

// Drives real save commands that must fail, then inspects the disk directly. The fixture queues
// the answers its dialog service will give, fires the menu command and reads back the messages
// that service collected. One test aims at a pipe, a socket and links leading to a pipe or a
// device; the other overwrites ordinary files under a file size limit. Both demand exactly one new
// message per attempt and no ".part" file in the temporary folder that holds the targets.
mode_t KindAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Follows links, where KindAt examines the link itself. Both give 0 for a path that cannot be
// examined, which equals none of the kinds expected below.
mode_t KindBehind(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty text fails
// for a missing file too.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveTargetsTest : public test::LoadedMainWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        LoadedMainWindow::SetUp();
    }
    QString out(const char* name) const { return out_.filePath(QLatin1String(name)); }
    QStringList leftovers() const {
        // QDir::Hidden makes names that start with a dot count as well.
        return QDir(out_.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    }
    // "Save As..." to `path` as type 1 project, 2 bitmap, 3 PNG or 4 PDF, replacing what is there.
    void saveAs(const QString& path, int type) {
        // Both replies are queued before the command is sent, so they are ready when the save asks
        // for them.
        dialogs_.queueSave(path, type);
        dialogs_.queueAnswer(QuestionAnswer::Yes);
        window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    }

    QTemporaryDir out_;
};

TEST_F(SaveTargetsTest, SaveAsRefusesWhatIsNotAFileAndLeavesItAsItIs) {
    const QString fifo = out("cover.zlv");
    const QString link = out("side.bmp");
    const QString socketPath = out("side.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // Strictly less, so that the zeroed address keeps a terminating zero after the copied name:
    // with a 108-byte sun_path the name may have 107 bytes.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const QString pdfLink = out("sheet.pdf");
    ASSERT_TRUE(QFile::link(fifo, pdfLink));

    const struct {
        QString path;
        int type;
        // Part of the expected message. For a direct target it follows "is"; the entry for the
        // link to the pipe leaves that word out, as a link's message says where it leads.
        const char* kind;
    } cases[] = {
        {fifo, 1, "is a named pipe (FIFO), not a file"},
        {pdfLink, 4, "a named pipe (FIFO), not a file"},
        {socketPath, 3, "is a socket, not a file"},
        {link, 2, "leads to /dev/null, a character device, not a file"},
    };
    for (const auto& c : cases) {
        const qsizetype before = dialogs_.messages().size();
        saveAs(c.path, c.type);
        // Fatal, because back() below needs at least one message.
        ASSERT_EQ(dialogs_.messages().size(), before + 1) << c.type;
        EXPECT_TRUE(dialogs_.messages().back().contains(c.path));
        EXPECT_TRUE(dialogs_.messages().back().contains(QLatin1String(c.kind)))
            << dialogs_.messages().back().toStdString();
        // All targets are examined after every attempt, not just the one saved to, so damage to a
        // neighbour shows up too.
        ASSERT_EQ(KindAt(fifo), mode_t(S_IFIFO)) << c.type;
        ASSERT_EQ(KindAt(socketPath), mode_t(S_IFSOCK)) << c.type;
        ASSERT_EQ(KindAt(pdfLink), mode_t(S_IFLNK)) << c.type;
        ASSERT_EQ(KindAt(link), mode_t(S_IFLNK)) << c.type;
        // The link must survive and still lead to the device: the check above sees the link, this
        // one what lies behind it.
        ASSERT_EQ(KindBehind(link), mode_t(S_IFCHR)) << c.type;
    }
    ::close(socket);
    // The refused project save must not have become the document's file name.
    EXPECT_TRUE(doc().projectFile().isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(SaveTargetsTest, AFullDiskIsReportedWithTheSystemsReasonAndTheOldFileKept) {
    // Large enough that none of them fits in 2 KiB: a 300 x 300 background picture.
    const QString picture = out("background.bmp");
    ASSERT_TRUE(test::SolidImage(300, 300, qRgb(200, 30, 30)).save(picture, "BMP"));
    dialogs_.queueOpen({picture});
    window_->dispatchMenuKey(QStringLiteral("Picturebackground"));
    ASSERT_FALSE(doc().page().picture.isNull());

    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"side.zlv", [&](const QString& path) { saveAs(path, 1); }},
        {"side.bmp", [&](const QString& path) { saveAs(path, 2); }},
        {"side.pdf", [&](const QString& path) { saveAs(path, 4); }},
        {"print.pdf",
         [&](const QString& path) {
             dialogs_.queueAnswer(QuestionAnswer::Yes); // no printer: the PDF instead
             dialogs_.queueSave(path);
             dialogs_.queueAnswer(QuestionAnswer::Yes); // replace it
             window_->dispatchMenuKey(QStringLiteral("Print"));
         }},
        {"calibration.pdf",
         [&](const QString& path) {
             // The dialog lives only for this call. The click is handled before mouseClick
             // returns, so the sheet is written while the caller's size limit still holds.
             CalibrationDialog dialog(dialogs_, window_.get());
             dialogs_.queueSave(path);
             dialogs_.queueAnswer(QuestionAnswer::Yes); // replace it
             QTest::mouseClick(dialog.printSheetButton(), Qt::LeftButton);
         }},
    };
    for (const auto& w : writers) {
        const QString path = out(w.name);
        // Written before the limit starts. At 17 bytes it is far below 2048, so a partly written
        // replacement could not be mistaken for it.
        ASSERT_TRUE(test::WriteFile(path, "the previous file"));
        const qsizetype before = dialogs_.messages().size();
        {
            // The inner block confines the limit to the write itself, so the checks and later
            // preparations run without it.
            test::FileSizeLimit full(2048);
            ASSERT_TRUE(full.active());
            w.write(path);
        }
        ASSERT_EQ(dialogs_.messages().size(), before + 1) << w.name;
        EXPECT_TRUE(dialogs_.messages().back().contains(path));
        // The system's text for EFBIG, the error a write beyond the size limit gives; a disk that
        // is really full would give another reason.
        EXPECT_TRUE(dialogs_.messages().back().contains(QStringLiteral("File too large")))
            << dialogs_.messages().back().toStdString();
        EXPECT_EQ(ReadAll(path), QByteArray("the previous file")) << w.name;
    }
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

} // namespace
} // namespace zelvo
