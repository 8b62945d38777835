/*
 * Measures a caption in whole pixels with the font it is drawn in, then converts the size to
 * twips.
 */
#include "TextObjectMetrics.h"

#include "platform/model/Units.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zelvo {

QFont TextObjectFont(const TextObject& label, float twipsPerPixel) {
    QFont font(label.fontName);
    // At least one pixel, since QFont takes no pixel size of 0 and a tiny point size may round
    // down to it.
    font.setPixelSize(std::max(1, PointsToPixels(label.fontSize, twipsPerPixel)));
    font.setBold(label.fontBold);
    font.setItalic(label.fontItalic);
    font.setUnderline(label.fontUnderline);
    font.setStrikeOut(label.fontStrikethru);
    return font;
}

QString DisplayCaption(const QString& caption) {
    QString text = caption;
    // The pairs go first; the other way round, "\r\n" would become two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QSizeF AutoSizeOf(const TextObject& label, float twipsPerPixel) {
    const QFontMetricsF metrics(TextObjectFont(label, twipsPerPixel));
    const QStringList lines = DisplayCaption(label.caption).split(QLatin1Char('\n'));
    double widest = 0.0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    double width = std::ceil(widest);
    // An empty caption still splits into one empty line, so it gets one line's height.
    double height = std::ceil(metrics.height() * static_cast<double>(lines.size()));
    if (label.borderStyle == 1) {
        width += 2.0;
        height += 2.0;
    }
    return QSizeF(PixelsToTwipsDouble(width, twipsPerPixel),
                  PixelsToTwipsDouble(height, twipsPerPixel));
}

} // namespace zelvo
