#include "TestSupport.h"
#include "platform/model/PictureLoader.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

// A metafile that keeps libwmf busy for a minute is refused as damaged once its drawing time is
// up (without the limit it would load, a minute later); well-formed ones still draw.
TEST(MetafileTimeLimit, ADamagedMetafileThatDrawsForeverIsRefused) {
    const PictureLoadResult result = LoadPicture(test::DataPath("pictures/slow-text.wmf"));
    EXPECT_EQ(result.error, PictureError::Unreadable);
    EXPECT_FALSE(result.message.isEmpty());

    const PictureLoadResult good = LoadPicture(test::CorpusPath("metafiles/wmf/text.wmf"));
    ASSERT_TRUE(good.ok()) << good.message.toStdString();
    EXPECT_EQ(good.image.size(), QSize(337, 453));
}

} // namespace
} // namespace zelvo
