// The generator behind the random effects: batches give the same numbers as single draws, and
// the numbers lie in [0, 1) and spread over it.

#include "raster/kernels/RandomSequence.h"

#include <gtest/gtest.h>
#include <vector>

namespace zelvo {
namespace {

TEST(RandomSequence, BatchesGiveTheNumbersOfSingleDraws) {
    // Batch lengths that start on either half of a 64-bit output, odd and even, empty and long.
    const std::size_t lengths[] = {1, 2, 3, 0, 7, 4096, 1, 5000, 2};
    RandomSequence single(42);
    RandomSequence batched(42);
    for (std::size_t n : lengths) {
        std::vector<double> got(n);
        batched.fill(got.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(got[i], single.next()) << "batch of " << n << ", number " << i;
        }
        EXPECT_EQ(batched.draws(), single.draws());
    }
}

TEST(RandomSequence, ReplayedNumbersComeInOrderInBatchesToo) {
    RandomSequence rng = RandomSequence::Replay({0.25, 0.5, 0.75});
    std::vector<double> got(5);
    rng.fill(got.data(), got.size());
    EXPECT_EQ(got, (std::vector<double>{0.25, 0.5, 0.75, 0.25, 0.5}));
    EXPECT_EQ(rng.next(), 0.75);
    EXPECT_EQ(rng.draws(), 6u);
}

TEST(RandomSequence, NumbersLieInTheUnitIntervalAndFillIt) {
    RandomSequence rng(7);
    int buckets[10] = {};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const double r = rng.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++buckets[static_cast<int>(r * 10)];
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100); // within 10 % of even
    }
    // Different seeds give different sequences.
    EXPECT_NE(RandomSequence(1).next(), RandomSequence(2).next());
}

} // namespace
} // namespace zelvo
