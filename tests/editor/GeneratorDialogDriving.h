#pragma once
// What the generator and border dialog tests share: a real editor window on a patterned page,
// its menu entries, and the page a generator run makes from a given picture.

#include "EditorTestSupport.h"
#include "FakeDialogService.h"
#include "editor/widgets/EditorWindow.h"
#include "generators/model/Generators.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

namespace zelvo::test {

class GeneratorDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<EditorWindow>(dialogs_, host_, host_, nullptr);
        patternPage(472, 472);
    }
    void TearDown() override {
        host_.closing = true;
        window_.reset();
    }

    // A page of that size whose pixels all differ from their neighbours, so that every
    // generator's work shows.
    void patternPage(int width, int height) {
        QString reason;
        ASSERT_TRUE(window_->document().NewPicture(width, height, 0, &reason));
        PixelBuffer& pixels = page();
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = pixels.row(y);
            for (int x = 0; x < width; ++x) {
                row[4 * x] = static_cast<std::uint8_t>(x * 7 + y);
                row[4 * x + 1] = static_cast<std::uint8_t>(y * 5 + 3 * x);
                row[4 * x + 2] = static_cast<std::uint8_t>(x ^ y);
            }
        }
    }
    PixelBuffer& page() { return window_->document().current().pixels; }
    void choose(const QString& command, int argument = 0) {
        QAction* action = window_->actionFor(command, argument);
        ASSERT_NE(action, nullptr) << command.toStdString() << " " << argument;
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // The page one run of the generator makes from `start`, as "OK" runs it once, with the pen
    // the editor's scratch picture has now (a circular gradient leaves it changed for the circles).
    PixelBuffer RunOnce(const GeneratorValues& values, const PixelBuffer& start) {
        PixelBuffer result = start;
        GeneratorContext context;
        context.scratchPen = window_->document().generators().scratchPen;
        RunGenerator(values, result, context);
        return result;
    }

    FakeDialogService dialogs_;
    FakeEditorHost host_;
    std::unique_ptr<EditorWindow> window_;
};

} // namespace zelvo::test
