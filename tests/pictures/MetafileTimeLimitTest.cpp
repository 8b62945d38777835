#include "TestSupport.h"
#include "platform/model/PictureLoader.h"

#include <gtest/gtest.h>
#include <thread>

namespace zelvo {
namespace {

// A metafile that keeps libwmf busy for a minute is refused as damaged once its drawing time is
// up (without the limit it would load, a minute later); well-formed ones still draw. All the
// while the loader calls the waiting function installed on its thread, and only that one: a
// window uses it to keep painting.
TEST(MetafileTimeLimit, ADamagedMetafileThatDrawsForeverIsRefused) {
    int waits = 0;
    int outerWaits = 0;
    bool onOtherThread = false;
    const std::thread::id loader = std::this_thread::get_id();
    const WhilePictureLoads outer([&outerWaits] { ++outerWaits; });
    PictureLoadResult result;
    {
        const WhilePictureLoads waiting([&] {
            ++waits;
            onOtherThread = onOtherThread || std::this_thread::get_id() != loader;
        });
        // Another thread's loads do not reach this thread's function.
        std::thread other(
            [] { LoadPicture(test::CorpusPath(QStringLiteral("metafiles/wmf/text.wmf"))); });
        other.join();
        EXPECT_EQ(waits, 0);
        result = LoadPicture(test::DataPath("pictures/slow-text.wmf"));
    }
    EXPECT_EQ(result.error, PictureError::Unreadable);
    EXPECT_FALSE(result.message.isEmpty());
    // Called every few milliseconds for seconds: many times, where a frozen wait calls it never.
    EXPECT_GT(waits, 100);
    EXPECT_FALSE(onOtherThread);
    EXPECT_EQ(outerWaits, 0); // the inner function took its place

    const PictureLoadResult good = LoadPicture(test::CorpusPath("metafiles/wmf/text.wmf"));
    ASSERT_TRUE(good.ok()) << good.message.toStdString();
    EXPECT_EQ(good.image.size(), QSize(337, 453));
}

} // namespace
} // namespace zelvo
