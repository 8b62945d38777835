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
    // A generator (splitmix64) started from the seed; the same seed gives the same sequence.
    // Its state advances by one addition, so draws in a tight loop do not wait on each other.
    explicit RandomSequence(std::uint64_t seed = 0x5EED5EEDULL) : state_(seed) {}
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
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0); // 53 bits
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
