#include "RandomSequence.h"

namespace zelvo {

// The pairs loop stays scalar on purpose: compilers vectorise it with an emulated 64-bit multiply
// that takes about twice as long as the plain loop, whose iterations already overlap.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void RandomSequence::fill(double* out, std::size_t n) {
    if (!replay_.empty() || n < 2) {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = next();
        }
        return;
    }
    std::size_t i = 0;
    if (hasLow_) {
        out[i++] = next();
    }
    std::uint64_t state = state_;
    const std::size_t pairs = (n - i) / 2;
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
    for (std::size_t k = 0; k < pairs; ++k, i += 2) {
        state += kGamma;
        const std::uint64_t z = Mix(state);
        out[i] = Unit(static_cast<std::uint32_t>(z >> 32));
        out[i + 1] = Unit(static_cast<std::uint32_t>(z));
    }
    state_ = state;
    draws_ += 2 * pairs;
    if (i < n) {
        out[i] = next();
    }
}

} // namespace zelvo
