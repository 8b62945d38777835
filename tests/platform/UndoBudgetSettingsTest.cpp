// The undo budget in the settings: whole megabytes under "undo", each key read on its own, the
// default for a value that is absent or not a whole number of megabytes in range.

#include "platform/model/Settings.h"

#include <QSettings>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

namespace zelvo {
namespace {

constexpr qint64 kMb = 1048576;

QSettings Store() {
    return QSettings(QStringLiteral("Zelvo"), QStringLiteral("Zelvo"));
}

class UndoBudgetSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Store().remove(QStringLiteral("undo")); }
    void TearDown() override { Store().remove(QStringLiteral("undo")); }
};

TEST_F(UndoBudgetSettingsTest, AbsentKeysGiveHalfAGigabyteOfMemoryAndAGigabyteOfDisk) {
    const UndoBudget budget = Settings().undoBudget();
    EXPECT_EQ(budget.memoryBytes, 512 * kMb);
    EXPECT_EQ(budget.diskBytes, 1024 * kMb);
}

TEST_F(UndoBudgetSettingsTest, EachKeyIsReadOnItsOwnAndAnInvalidOneGivesItsDefault) {
    struct Case {
        QVariant stored;
        std::optional<qint64> megabytes; // none: not valid, the key's default
    };
    const Case cases[] = {
        {64, 64},
        {QStringLiteral(" 300 "), 300},
        {1, 1},
        {1048576, 1048576}, // the largest, a terabyte
        {1048577, std::nullopt},
        {0, std::nullopt},
        {-5, std::nullopt},
        {2.5, std::nullopt},
        {QStringLiteral("2.5"), std::nullopt},
        {QStringLiteral("lots"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringList{QStringLiteral("64"), QStringLiteral("64")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        const auto expected = [&c](qint64 fallback) {
            return c.megabytes ? *c.megabytes * kMb : fallback;
        };
        // The memory key set, the disk key absent.
        Store().setValue(QStringLiteral("undo/Memory MB"), c.stored);
        Store().remove(QStringLiteral("undo/Disk MB"));
        UndoBudget budget = Settings().undoBudget();
        EXPECT_EQ(budget.memoryBytes, expected(512 * kMb));
        EXPECT_EQ(budget.diskBytes, 1024 * kMb);
        // The disk key set, the memory key valid.
        Store().setValue(QStringLiteral("undo/Memory MB"), 7);
        Store().setValue(QStringLiteral("undo/Disk MB"), c.stored);
        budget = Settings().undoBudget();
        EXPECT_EQ(budget.memoryBytes, 7 * kMb);
        EXPECT_EQ(budget.diskBytes, expected(1024 * kMb));
    }
}

} // namespace
} // namespace zelvo
