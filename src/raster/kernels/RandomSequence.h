#pragma once
// The uniform pseudo-random numbers on [0, 1) that the random effects draw, one call per draw,
// in the order the effects state. Injectable: a test replays a chosen sequence, the program and
// zelvo-cli use a seeded generator. Not virtual: the effects call next() once or more per pixel.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelvo {

class RandomSequence {
public:
    // A generator (splitmix64) started from the seed; the same seed gives the same sequence.
    // Each 64-bit output gives two draws of 32 bits (the high half first), which is finer than
    // any effect can show and halves the cost of a draw. Its state advances by one addition, so
    // the outputs of a batch do not wait on each other.
    explicit RandomSequence(std::uint64_t seed = 0x5EED5EEDULL) : state_(seed) {}
    // Replays the given values in order, starting again at the first after the last.
    static RandomSequence Replay(std::vector<double> values) {
        RandomSequence sequence;
        sequence.replay_ = std::move(values);
        return sequence;
    }

    double next() {
        ++draws_;
        if (!replay_.empty()) {
            const double value = replay_[position_];
            position_ = position_ + 1 < replay_.size() ? position_ + 1 : 0;
            return value;
        }
        if (hasLow_) {
            hasLow_ = false;
            return Unit(low_);
        }
        state_ += kGamma;
        const std::uint64_t z = Mix(state_);
        low_ = static_cast<std::uint32_t>(z);
        hasLow_ = true;
        return Unit(static_cast<std::uint32_t>(z >> 32));
    }

    // The next n numbers into out, exactly as n calls of next() would give them.
    void fill(double* out, std::size_t n);

    // How many numbers have been drawn; lets tests check an effect's draw count.
    std::uint64_t draws() const { return draws_; }

private:
    static constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    static double Unit(std::uint32_t bits) {
        return static_cast<double>(bits) * (1.0 / 4294967296.0);
    }

    std::uint64_t state_;
    std::uint32_t low_ = 0;
    bool hasLow_ = false;
    std::vector<double> replay_;
    std::size_t position_ = 0;
    std::uint64_t draws_ = 0;
};

} // namespace zelvo
