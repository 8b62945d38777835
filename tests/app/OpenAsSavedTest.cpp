// Through the real main window: a cover reopens with the stacking order it was saved with, and
// "Open cover" names the pictures it could not open.

#include "LoadedMainWindow.h"
#include "TestSupport.h"
#include "output/model/PageRenderer.h"
#include "platform/model/Units.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvo {
namespace {

class OpenAsSavedTest : public test::LoadedMainWindow {
protected:
    QString out(const char* name) const { return out_.filePath(QLatin1String(name)); }
    // A label, then a red picture of 100 x 50 pixels added over it, both where new objects go.
    void addLabelThenPictureOverIt() {
        window_->dispatchMenuKey(QStringLiteral("AddLabel"));
        const QString red = out("red.bmp");
        ASSERT_TRUE(test::SolidImage(100, 50, qRgb(255, 0, 0)).save(red, "BMP"));
        dialogs_.queueOpen({red});
        window_->dispatchMenuKey(QStringLiteral("Addpicture"));
        ASSERT_EQ(doc().stackingOrder(),
                  (std::vector<ObjectRef>{{ObjectKind::Text, 1}, {ObjectKind::Picture, 1}}));
    }
    void saveAndReopen(const char* name) {
        dialogs_.queueSave(out(name), 1);
        window_->dispatchMenuKey(QStringLiteral("Savecurrentside1"));
        window_->ClearWorkspace();
        dialogs_.queueOpen({out(name)});
        dialogs_.queueAnswer(QuestionAnswer::No);
        window_->dispatchMenuKey(QStringLiteral("Opencover"));
    }
    // A pixel on the label's own background, right of and below its caption.
    QPoint onLabelBackground() {
        const TextObject& label = *doc().label(1);
        return {
            static_cast<int>(TwipsToPixels(label.left + label.width, doc().twipsPerPixel())) - 4,
            static_cast<int>(TwipsToPixels(label.top + label.height, doc().twipsPerPixel())) - 3};
    }

    QTemporaryDir out_;
};

TEST_F(OpenAsSavedTest, APictureSentToBackStaysBehindTheLabelItWasUnder) {
    addLabelThenPictureOverIt();
    window_->dispatchMenuKey(QStringLiteral("SendBack")); // the picture, selected when added
    const std::vector<ObjectRef> sent = {{ObjectKind::Picture, 1}, {ObjectKind::Text, 1}};
    ASSERT_EQ(doc().stackingOrder(), sent);
    const QImage before = RenderPage(doc());
    const QPoint probe = onLabelBackground();
    ASSERT_EQ(before.pixel(probe), qRgb(0xE0, 0xE0, 0xE0));

    saveAndReopen("sent.zlv");
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << dialogs_.messages().join('\n').toStdString();
    EXPECT_EQ(doc().stackingOrder(), sent);
    const QImage after = RenderPage(doc());
    EXPECT_EQ(after.pixel(probe), qRgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(after, before);
}

TEST_F(OpenAsSavedTest, OpenCoverNamesThePicturesItCouldNotOpen) {
    addLabelThenPictureOverIt();
    ASSERT_TRUE(QFile::remove(doc().image(1)->tag)); // saved without its picture
    saveAndReopen("lost.zlv");
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(dialogs_.messages().front(),
              QStringLiteral("The cover ") + out("lost.zlv") +
                  QStringLiteral(" opened, but not all of it:\nPicture 1: its picture file "
                                 "\"0.tmp\" is missing."));
    EXPECT_EQ(doc().images().size(), 1u);
    EXPECT_TRUE(doc().image(1)->picture.isNull());
}

} // namespace
} // namespace zelvo
