#pragma once
// COLORREF values as the model and the files hold them: 0x00BBGGRR, red in the low byte.
// A value with the top bit set names a system colour (its low byte is the system colour index);
// those are mapped to real colours only at the Qt boundary (see model/Colors.h).

#include <cstdint>

namespace zelvo {

using ColorRef = std::int32_t;

constexpr ColorRef kWhite = 0x00FFFFFF;
constexpr ColorRef kBlack = 0x00000000;

constexpr bool IsSystemColor(ColorRef c) {
    return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0;
}
constexpr int RedOf(ColorRef c) {
    return c & 0xFF;
}
constexpr int GreenOf(ColorRef c) {
    return (c & 0xFF00) / 256;
}
constexpr int BlueOf(ColorRef c) {
    return (c & 0xFF0000) / 65536;
}
constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// System colours used by the windows (0x80000000 | index).
constexpr ColorRef kSysButtonFace = static_cast<ColorRef>(0x8000000Fu);
constexpr ColorRef kSysWindowText = static_cast<ColorRef>(0x80000008u);
constexpr ColorRef kSysWindow = static_cast<ColorRef>(0x80000005u);
constexpr ColorRef kSysAppWorkspace = static_cast<ColorRef>(0x8000000Cu);
constexpr ColorRef kSysHighlight = static_cast<ColorRef>(0x8000000Du);

} // namespace zelvo
