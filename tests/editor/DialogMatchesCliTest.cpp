// The same settings give the same picture whether a user sets them in the dialogs and presses OK
// or a script passes them to `zelvo-cli gen`: the page the editor shows against the bitmap the
// command writes from the same starting picture.

#include "GeneratorDialogDriving.h"
#include "cli/CliRun.h"
#include "generators/widgets/BorderDialog.h"
#include "generators/widgets/GeneratorDialog.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/DialogDriving.h"
#include "raster/model/BufferFiles.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>

namespace zelvo {
namespace {

// Blue, green and red of every pixel; the bitmap the command writes has no fourth byte.
std::vector<std::uint8_t> Colours(const PixelBuffer& buf) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(buf.width()) * buf.height() * 3);
    for (int y = 0; y < buf.height(); ++y) {
        for (int x = 0; x < buf.width(); ++x) {
            const std::uint8_t* p = buf.row(y) + static_cast<std::size_t>(x) * 4;
            bytes.insert(bytes.end(), p, p + 3);
        }
    }
    return bytes;
}

class DialogMatchesCli : public test::GeneratorDialogFixture {
protected:
    // What `zelvo-cli gen` makes of the page as it is now.
    std::vector<std::uint8_t> FromCli(const QStringList& generatorAndSettings) {
        const QString in = folder_.filePath(QStringLiteral("in.bmp"));
        const QString out = folder_.filePath(QStringLiteral("out.bmp"));
        QString error;
        EXPECT_TRUE(WriteBufferToFile(page(), in, &error)) << error.toStdString();
        QStringList args{QStringLiteral("gen"), generatorAndSettings.front(), in, out};
        args += generatorAndSettings.mid(1);
        const test::CliRun run = test::RunCli(args);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        PixelBuffer written;
        EXPECT_TRUE(ReadPictureIntoBuffer(out, &written, &error)) << error.toStdString();
        return Colours(written);
    }

    QTemporaryDir folder_;
};

TEST_F(DialogMatchesCli, TheGeneratorsDialogAndTheCommandGiveTheSameBytes) {
    const struct {
        int mode;
        std::function<void(ParameterPane*)> set;
        QStringList cli;
    } cases[] = {
        {2,
         [](ParameterPane* p) {
             p->option("style", 5)->click(); // "Crossed line 45°"
             p->slider("number")->setValue(20);
             p->slider("width")->setValue(3);
             p->slider("distance")->setValue(17);
             p->slider("alpha")->setValue(7);
         },
         {"lines", "style=crossed45", "number=20", "width=3", "distance=17", "alpha=7"}},
        {1,
         [](ParameterPane* p) {
             p->option("style", 1)->click(); // "Circular gradient #2"
             p->slider("radius")->setValue(120);
             p->slider("aspect")->setValue(5);
             p->slider("alpha")->setValue(9);
         },
         {"circular", "style=circular2", "radius=120", "aspect=5", "alpha=9"}},
        {7,
         [](ParameterPane* p) {
             p->flag("phasing")->click();
             p->slider("x")->setValue(10);
             p->slider("reduced")->setValue(20);
         },
         {"echo", "phasing=1", "x=10", "reduced=20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cli.front().toStdString());
        const std::vector<std::uint8_t> expected = FromCli(c.cli);
        test::AnswerNextDialog<GeneratorDialog>([&](GeneratorDialog* d) {
            c.set(d->pane(c.mode));
            d->okButton()->click();
        });
        choose(QStringLiteral("Generator"), c.mode);
        EXPECT_TRUE(Colours(page()) == expected);
        choose(QStringLiteral("Undo"));
    }
}

TEST_F(DialogMatchesCli, TheBordersDialogAndTheCommandGiveTheSameBytes) {
    const std::vector<std::uint8_t> expected =
        FromCli({"border", "style=gradient2", "width=40", "x=10", "alpha=10"});
    test::AnswerNextDialog<BorderDialog>([](BorderDialog* d) {
        ParameterPane* p = d->pane();
        p->option("style", 2)->click(); // "Gradient border #2"
        p->slider("width")->setValue(40);
        p->slider("x")->setValue(10);
        p->slider("alpha")->setValue(10);
        d->okButton()->click();
    });
    choose(QStringLiteral("AddBorders"));
    EXPECT_TRUE(Colours(page()) == expected);
}

} // namespace
} // namespace zelvo
