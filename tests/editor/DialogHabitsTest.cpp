// The Object Editor's windows and dialogs from the keyboard and on second use: Return presses OK
// (never a colour swatch), every swatch's chooser starts at its colour, Tab reaches the generator
// panes' sliders and swatches, the generator dialogs keep what OK last accepted, the Text
// Editor's font box names a font the screen lacks, the first size shows the whole window, and the
// hidden project questions look as the editor's own.

#include "GeneratorDialogDriving.h"
#include "editor/widgets/EditorPageView.h"
#include "editor/widgets/NewPictureDialog.h"
#include "generators/model/GeneratorSettings.h"
#include "generators/widgets/BorderDialog.h"
#include "generators/widgets/GeneratorDialog.h"
#include "generators/widgets/ParameterPane.h"
#include "platform/DialogDriving.h"
#include "platform/model/BitmapWriter.h"
#include "platform/widgets/ColorSwatch.h"
#include "text/widgets/TextEditorWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <set>

namespace zelvo {
namespace {

using test::AnswerNextDialog;

class DialogHabitsTest : public test::GeneratorDialogFixture {
protected:
    // Runs `act` inside the next modal dialog of that type; a dialog `act` leaves open is a
    // failure, and is closed so that the test goes on.
    template <class Dialog>
    void answer(const std::function<void(Dialog*)>& act, const std::function<void()>& open) {
        bool answered = false;
        AnswerNextDialog<Dialog>([&](Dialog* d) {
            answered = true;
            act(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                d->reject();
            }
        });
        open();
        EXPECT_TRUE(answered);
    }
    void generator(int mode, const std::function<void(GeneratorDialog*)>& act) {
        answer<GeneratorDialog>(act, [&] { choose(QStringLiteral("Generator"), mode); });
    }
    void borders(const std::function<void(BorderDialog*)>& act) {
        answer<BorderDialog>(act, [&] { choose(QStringLiteral("AddBorders")); });
    }
};

TEST_F(DialogHabitsTest, ReturnInNewPicturePressesOkAndTheSwatchStartsAtItsColour) {
    answer<NewPictureDialog>(
        [this](NewPictureDialog* d) {
            EXPECT_TRUE(d->okButton()->isDefault());
            EXPECT_FALSE(d->picBackground()->autoDefault());
            dialogs_.queueColor(MakeColorRef(10, 20, 30));
            d->picBackground()->click();
            d->picBackground()->click(); // cancelled: the colour stays
            d->txtWidth()->setText(QStringLiteral("1500"));
            d->txtHeight()->setText(QStringLiteral("750"));
            QTest::keyClick(d->txtHeight(), Qt::Key_Return);
        },
        [this] { choose(QStringLiteral("NewPicture")); });
    // White at first, then the colour chosen; Return opened no chooser.
    EXPECT_EQ(dialogs_.colorsStartedAt(),
              (QVector<std::int32_t>{0xFFFFFF, MakeColorRef(10, 20, 30)}));
    EXPECT_EQ(page().width(), 100);
    EXPECT_EQ(page().height(), 50);
    EXPECT_EQ(page().row(49)[4 * 99 + 2], 10); // red, the third byte
}

TEST_F(DialogHabitsTest, ReturnInTheTextEditorPressesOkAndItsSwatchesStartAtTheLinesColours) {
    window_->document().current().lines[0].shadowColor = MakeColorRef(1, 2, 3);
    choose(QStringLiteral("EditText"));
    TextEditorWindow* editor = window_->textEditorWindow();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->okButton()->isDefault());
    editor->textSwatch()->click(); // both cancelled
    editor->shadowSwatch()->click();
    EXPECT_EQ(dialogs_.colorsStartedAt(),
              (QVector<std::int32_t>{0xFFFF00, MakeColorRef(1, 2, 3)})); // cyan, and the shadow's

    QTest::keyClicks(editor->lineText(), QStringLiteral("Side A"));
    QTest::keyClick(editor->lineText(), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(dialogs_.colorsStartedAt().size(), 2);
    EXPECT_EQ(window_->document().current().lines[0].caption, QStringLiteral("Side A"));
}

TEST_F(DialogHabitsTest, TheFontBoxNamesTheLinesFontEvenWhenTheScreenLacksIt) {
    const QString missing = QStringLiteral("Zelvo Missing Sans");
    auto& lines = window_->document().current().lines;
    lines[0].fontName = missing;
    lines[1].fontName = QStringLiteral("Arial");
    choose(QStringLiteral("EditText"));
    TextEditorWindow* editor = window_->textEditorWindow();
    QComboBox* box = editor->fontBox();
    EXPECT_EQ(box->currentText(), missing);
    const int listed = box->count();
    // Added in the box's order, without regard to case.
    const int at = box->currentIndex();
    if (at > 0) {
        EXPECT_LE(QString::compare(box->itemText(at - 1), missing, Qt::CaseInsensitive), 0);
    }
    if (at + 1 < listed) {
        EXPECT_GE(QString::compare(box->itemText(at + 1), missing, Qt::CaseInsensitive), 0);
    }
    const bool arialListed = box->findText(QStringLiteral("Arial"), Qt::MatchFixedString) >= 0;
    editor->lineList()->setCurrentRow(1);
    EXPECT_EQ(box->currentText(), QStringLiteral("Arial"));
    editor->lineList()->setCurrentRow(0);
    EXPECT_EQ(box->currentText(), missing);
    EXPECT_EQ(box->count(), listed + (arialListed ? 0 : 1)); // each name added once
    // Showing a font changes no line.
    EXPECT_EQ(lines[0].fontName, missing);
    EXPECT_EQ(lines[1].fontName, QStringLiteral("Arial"));
    editor->hide();
}

TEST_F(DialogHabitsTest, TabReachesEverySliderAndSwatchOfAGeneratorPane) {
    generator(2, [](GeneratorDialog* d) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        ParameterPane* pane = d->pane(2);
        std::set<QWidget*> wanted;
        for (const GeneratorParameter& parameter : d->values(2).description().parameters) {
            if (QScrollBar* bar = pane->slider(parameter.name)) {
                wanted.insert(bar);
            }
            if (ColorSwatch* swatch = pane->swatch(parameter.name)) {
                wanted.insert(swatch);
            }
        }
        ASSERT_EQ(wanted.size(), 9u); // the colour and eight sliders
        d->showMe()->setFocus();
        std::set<QWidget*> reached;
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        for (QWidget* control : wanted) {
            EXPECT_TRUE(reached.count(control) == 1) << control->metaObject()->className();
        }
        // A slider with the focus moves by its keys, and the setting follows.
        QScrollBar* number = pane->slider("number");
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Right);
        EXPECT_EQ(d->values(2).value("number"), 11);
        d->cancelButton()->click();
    });
}

TEST_F(DialogHabitsTest, GeneratorDialogsKeepWhatOkAcceptedAndCancelDropsTheRest) {
    generator(2, [this](GeneratorDialog* d) {
        EXPECT_EQ(d->pane(2)->slider("alpha")->value(), 5);
        d->pane(2)->slider("alpha")->setValue(8);
        dialogs_.queueColor(MakeColorRef(0, 0, 255));
        d->pane(2)->swatch("color")->click();
        d->okButton()->click();
    });
    // Cancel and the close box: what was tried goes, what OK accepted stays.
    const std::function<void(GeneratorDialog*)> ends[] = {
        [](GeneratorDialog* d) { d->cancelButton()->click(); },
        [](GeneratorDialog* d) { d->close(); },
    };
    for (const auto& end : ends) {
        generator(2, [&](GeneratorDialog* d) {
            ParameterPane* pane = d->pane(2);
            EXPECT_EQ(pane->slider("alpha")->value(), 8);
            EXPECT_EQ(pane->valueLabel("alpha")->text(), QStringLiteral("080 %"));
            EXPECT_EQ(pane->swatch("color")->color(), MakeColorRef(0, 0, 255));
            pane->slider("alpha")->setValue(3);
            pane->option("style", 2)->click();
            pane->swatch("color")->click(); // cancelled chooser
            end(d);
        });
    }
    // The chooser started at the swatch's colour: red first, then the accepted blue twice.
    EXPECT_EQ(dialogs_.colorsStartedAt(),
              (QVector<std::int32_t>{MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255),
                                     MakeColorRef(0, 0, 255)}));
    generator(2, [](GeneratorDialog* d) {
        EXPECT_EQ(d->values(2).value("alpha"), 8);
        EXPECT_EQ(d->values(2).value("style"), 0);
        EXPECT_TRUE(d->pane(2)->option("style", 0)->isChecked());
        d->cancelButton()->click();
    });

    borders([](BorderDialog* d) {
        d->pane()->slider("width")->setValue(12);
        d->okButton()->click();
    });
    borders([](BorderDialog* d) {
        EXPECT_EQ(d->pane()->slider("width")->value(), 12);
        d->pane()->slider("width")->setValue(40);
        d->pane()->option("style", 1)->click();
        d->cancelButton()->click();
    });
    borders([](BorderDialog* d) {
        EXPECT_EQ(d->values().value("width"), 12);
        EXPECT_EQ(d->values().value("style"), 0);
        EXPECT_EQ(d->strip()->pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0)); // equal border
        d->cancelButton()->click();
    });
}

TEST_F(DialogHabitsTest, TheHiddenProjectQuestionsAskUnderTheEditorsTitle) {
    window_->runCommand(QStringLiteral("NewProject"));
    window_->runCommand(QStringLiteral("OpenProject"));
    ASSERT_EQ(dialogs_.questionLooks().size(), 2);
    EXPECT_EQ(dialogs_.questionLooks()[0].title, QStringLiteral("Object Editor"));
    EXPECT_TRUE(dialogs_.questionLooks()[0].noByDefault);
    EXPECT_EQ(dialogs_.questionLooks()[1].title, QStringLiteral("Object Editor"));
    EXPECT_FALSE(dialogs_.questionLooks()[1].noByDefault);
}

TEST_F(DialogHabitsTest, TheFirstSizeShowsTheWholeMenuBarAndThumbnailAndAWidePictureScrolls) {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    auto* bar = window_->findChild<QMenuBar*>(QStringLiteral("menuBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 11);
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
    }
    for (const QToolButton* more : bar->findChildren<QToolButton*>()) {
        EXPECT_FALSE(more->isVisible()); // no button for menus that did not fit
    }
    EXPECT_TRUE(window_->rect().contains(QRect(18, 387, 130, 130)));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage wide(1000, 300, QImage::Format_RGB32);
    wide.fill(qRgb(1, 2, 3));
    const QString file = dir.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(WriteWindowsBitmap(wide, file));
    window_->LoadPic(file);
    ASSERT_TRUE(window_->hbar()->isVisible());
    EXPECT_EQ(window_->hbar()->minimum(), window_->viewport()->width() - 1000);
    EXPECT_TRUE(window_->rect().contains(window_->hbar()->geometry()));
    window_->hbar()->setValue(window_->hbar()->minimum());
    EXPECT_EQ(window_->pageView()->x() + 1000, window_->viewport()->width());
}

} // namespace
} // namespace zelvo
