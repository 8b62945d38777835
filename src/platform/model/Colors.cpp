#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace zelvo {
namespace {

// Classic defaults of the 25 system colours (index = low byte of the system colour value).
constexpr std::array<ColorRef, 25> kSystemDefaults = {
    MakeColorRef(200, 200, 200), // 0 scroll bar
    MakeColorRef(58, 110, 165),  // 1 desktop
    MakeColorRef(10, 36, 106),   // 2 active caption
    MakeColorRef(128, 128, 128), // 3 inactive caption
    MakeColorRef(212, 208, 200), // 4 menu
    MakeColorRef(255, 255, 255), // 5 window
    MakeColorRef(0, 0, 0),       // 6 window frame
    MakeColorRef(0, 0, 0),       // 7 menu text
    MakeColorRef(0, 0, 0),       // 8 window text
    MakeColorRef(255, 255, 255), // 9 caption text
    MakeColorRef(212, 208, 200), // 10 active border
    MakeColorRef(212, 208, 200), // 11 inactive border
    MakeColorRef(128, 128, 128), // 12 application workspace
    MakeColorRef(10, 36, 106),   // 13 highlight
    MakeColorRef(255, 255, 255), // 14 highlight text
    MakeColorRef(212, 208, 200), // 15 button face
    MakeColorRef(128, 128, 128), // 16 button shadow
    MakeColorRef(128, 128, 128), // 17 grey text
    MakeColorRef(0, 0, 0),       // 18 button text
    MakeColorRef(212, 208, 200), // 19 inactive caption text
    MakeColorRef(255, 255, 255), // 20 button highlight
    MakeColorRef(64, 64, 64),    // 21 3D dark shadow
    MakeColorRef(212, 208, 200), // 22 3D light
    MakeColorRef(0, 0, 0),       // 23 tooltip text
    MakeColorRef(255, 255, 225), // 24 tooltip background
};

std::optional<QPalette::ColorRole> PaletteRole(int index) {
    switch (index) {
    case 4:
    case 15:
    case 10:
    case 11:
    case 22:
        return QPalette::Button;
    case 5:
        return QPalette::Base;
    case 7:
    case 8:
        return QPalette::WindowText;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

QColor FromPlain(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

QColor ToQColor(ColorRef color) {
    if (!IsSystemColor(color)) {
        return FromPlain(color);
    }
    const int index = color & 0xFF;
    if (index >= static_cast<int>(kSystemDefaults.size())) {
        return QColor(Qt::black);
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const auto role = PaletteRole(index)) {
            return QGuiApplication::palette().color(*role);
        }
    }
    return FromPlain(kSystemDefaults[static_cast<std::size_t>(index)]);
}

ColorRef ToColorRef(const QColor& color) {
    const QColor rgb = color.toRgb();
    return MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace zelvo
