// One project with a picture object and an opaque label lying over the disc outline: the picture
// zelvo-cli render makes, the bitmap the designer's "Save As..." exports after "Open cover", and
// the page the workspace shows are the same pixels, with the outline over both objects.

#include "CliRun.h"
#include "TestSupport.h"
#include "app/LoadedMainWindow.h"
#include "page/widgets/PageView.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

const QRgb kOutline = qRgb(235, 238, 243); // the outline's colour, 0x00F3EEEB
const QRgb kPicture = qRgb(20, 40, 200);
const QRgb kLabel = qRgb(0, 160, 0);

// On the default 6420 x 6420 page (428 x 428 pixels) the outer circle's left edge runs through
// x 13 to 16 at mid height and the inner circle's top edge through y 145 to 147 at mid width. The
// picture (60 x 60 pixels at 0, 200) covers the first, the label (40 x 20 at 200, 140) the second.
QString SaveProjectOverTheOutline(const QTemporaryDir& dir) {
    WorkspaceDocument doc(dir.filePath(QStringLiteral("made")), 15.0f);
    QDir().mkpath(doc.workFolder());
    const QString file = doc.UniqueTmpFileName();
    EXPECT_TRUE(WriteWindowsBitmap(test::SolidImage(60, 60, kPicture), file));
    const int image = doc.addImage();
    doc.editImage(image, [&file](PictureObject& p) {
        p.tag = file;
        p.left = 0.0f;
        p.top = 3000.0f;
    });
    EXPECT_TRUE(doc.loadImageFromTag(image));
    const int label = doc.addLabel();
    doc.editLabel(label, [](TextObject& t) {
        t.caption.clear();
        t.autoSize = false;
        t.backStyle = 1;
        t.backColor = 0x0000A000;
        t.left = 3000.0f;
        t.top = 2100.0f;
        t.width = 600.0f;
        t.height = 300.0f;
    });
    const QString project = dir.filePath(QStringLiteral("over.zlv"));
    QString reason;
    EXPECT_TRUE(SaveWorkspace(doc, project, &reason)) << reason.toStdString();
    return project;
}

class RenderMatchesExport : public test::LoadedMainWindow {};

TEST_F(RenderMatchesExport, TheCliTheExportAndTheScreenShowTheOutlineOverTheObjects) {
    QTemporaryDir dir;
    const QString project = SaveProjectOverTheOutline(dir);

    const QString rendered = dir.filePath(QStringLiteral("cli.bmp"));
    const test::CliRun run = test::RunCli({QStringLiteral("render"), project, rendered});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage cli = QImage(rendered, "BMP").convertToFormat(QImage::Format_RGB32);

    dialogs_.queueOpen({project});
    window_->dispatchMenuKey(QStringLiteral("Opencover"));
    ASSERT_EQ(doc().images().size(), 1u);
    ASSERT_EQ(doc().labels().size(), 1u);
    dialogs_.queueSave(dir.filePath(QStringLiteral("export")), 2);
    window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
    const QImage exported = QImage(dir.filePath(QStringLiteral("export.bmp")), "BMP")
                                .convertToFormat(QImage::Format_RGB32);
    // The page as the workspace paints it on screen, without the selection's grips (child
    // widgets over the page, never part of a picture of it).
    QImage screen(cover_->page()->size(), QImage::Format_RGB32);
    cover_->page()->render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);

    ASSERT_EQ(cli.size(), QSize(428, 428));
    EXPECT_EQ(cli, exported);
    EXPECT_EQ(screen, exported);
    struct Probe {
        QPoint at;
        QRgb colour;
    };
    const Probe probes[] = {
        {{14, 214}, kOutline},  // outer circle over the picture
        {{40, 214}, kPicture},  // inside the picture, off the circle
        {{214, 146}, kOutline}, // inner circle over the label
        {{214, 155}, kLabel},   // inside the label, off the circle
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(cli.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();
        EXPECT_EQ(exported.pixel(p.at), p.colour) << p.at.x() << "," << p.at.y();
    }
}

} // namespace
} // namespace zelvo
