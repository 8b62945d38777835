#pragma once
// The uniform pseudo-random numbers on [0, 1) that the random effects draw, one call per draw,
// in the order the effects state. Injectable: a test replays a chosen sequence, the program and
// zelvo-cli use a seeded generator. Not virtual: the effects call next() once or more per pixel.

#include <cstdint>
#include <utility>
#include <vector>

namespace zelvo {

class RandomSequence {
public:
    // A generator (xorshift64*) started from the seed; the same seed gives the same sequence.
    explicit RandomSequence(std::uint64_t seed = 0x5EED5EEDULL)
        : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {}
    // Replays the given values in order, starting again at the first after the last.
    static RandomSequence Replay(std::vector<double> values) {
        RandomSequence sequence;
        sequence.replay_ = std::move(values);
        return sequence;
    }

    double next() {
        if (!replay_.empty()) {
            const double value = replay_[position_];
            position_ = position_ + 1 < replay_.size() ? position_ + 1 : 0;
            ++draws_;
            return value;
        }
        ++draws_;
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t mixed = state_ * 0x2545F4914F6CDD1DULL;
        return static_cast<double>(mixed >> 11) * (1.0 / 9007199254740992.0); // 53 bits
    }

    // How many numbers have been drawn; lets tests check an effect's draw count.
    std::uint64_t draws() const { return draws_; }

private:
    std::uint64_t state_;
    std::vector<double> replay_;
    std::size_t position_ = 0;
    std::uint64_t draws_ = 0;
};

} // namespace zelvo
