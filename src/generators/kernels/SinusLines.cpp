#include "SinusLines.h"

#include "platform/kernels/Numbers.h"

#include <cmath>
#include <vector>

namespace zelvo {

float SinusDisplacement(int p, const SinusLinesSettings& settings) {
    const float wavelength = static_cast<float>(settings.wavelength10) / 10.0f;
    const auto angle =
        static_cast<float>(static_cast<double>(p) * static_cast<double>(wavelength) / 180.0 * 3.14);
    const double c = std::cos(static_cast<double>(angle)) * settings.amplitude;
    switch (settings.kind) {
    case SinusKind::Absolute:
        return static_cast<float>(std::fabs(c));
    case SinusKind::AbsoluteReversed:
        return static_cast<float>(-std::fabs(c));
    case SinusKind::Normal:
        break;
    }
    return static_cast<float>(c);
}

void DrawSinusLines(PixelBuffer& buf, const SinusLinesSettings& settings) {
    if (buf.empty() || settings.distance < 1 || settings.width < 1) {
        return;
    }
    const int across = settings.vertical ? buf.height() : buf.width(); // the curve's run
    const int repeat = settings.vertical ? buf.width() : buf.height(); // where lines repeat
    // The displacement of each position along the curve, worked out once.
    std::vector<float> displacement(static_cast<std::size_t>(across) + 1);
    for (int p = 0; p <= across; ++p) {
        displacement[static_cast<std::size_t>(p)] = SinusDisplacement(p, settings);
    }
    for (int p = 0; p <= across; ++p) {
        const float shift = displacement[static_cast<std::size_t>(p)];
        for (int line = 0; line <= repeat; line += settings.distance) {
            for (int j = 0; j < settings.width; ++j) {
                const float at = static_cast<float>(line) + shift + static_cast<float>(j);
                const int q = RoundHalfEvenToInt(static_cast<double>(at));
                const int x = settings.vertical ? q : p;
                const int y = settings.vertical ? p : q;
                if (x < 0 || y < 0 || x >= buf.width() || y >= buf.height()) {
                    continue;
                }
                PutColorRef(buf.row(y) + static_cast<std::size_t>(x) * 4, settings.color);
            }
        }
    }
}

} // namespace zelvo
