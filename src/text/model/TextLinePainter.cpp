#include "TextLinePainter.h"

#include "platform/model/Colors.h"
#include "platform/model/Units.h"
#include "workspace/model/TextObjectMetrics.h"

#include <QPainter>
#include <cmath>

namespace zelvo {
namespace {

// A line's label seen as an auto-sized, transparent text object at the page's 96 dpi, so the
// editor's lines take their fonts and sizes by the same rules as the cover's text objects.
TextObject LabelOf(const EditorTextLine& line) {
    TextObject label;
    label.caption = line.caption;
    label.fontName = line.fontName;
    label.fontSize = line.fontSize;
    label.fontBold = line.bold;
    label.fontItalic = line.italic;
    label.fontUnderline = line.underline;
    label.backStyle = 0;
    label.autoSize = true;
    return label;
}

// Whole glyph pixels in the label's own colour, on every device: the screen's subpixel or grey
// smoothing would otherwise make the view differ from the composed picture and the sheet.
QFont LineFont(const EditorTextLine& line) {
    QFont font = TextObjectFont(LabelOf(line), kDefaultTwipsPerPixel);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The caption drawn with its top-left corner at `at`: the first baseline lies the font's ascent
// below it. The glyphs are not clipped to the label's box, so an italic overhang stays whole.
void DrawCaption(QPainter& painter, const QString& caption, QPointF at, ColorRef color) {
    painter.setPen(ToQColor(color));
    painter.drawText(QRectF(at, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     caption);
}

} // namespace

QSizeF TextLineSize(const EditorTextLine& line) {
    const QSizeF twips = AutoSizeOf(LabelOf(line), kDefaultTwipsPerPixel);
    return twips / static_cast<double>(kDefaultTwipsPerPixel);
}

QRectF TextLinePaintRect(const EditorTextLine& line) {
    const QSizeF size = TextLineSize(line);
    const QRectF text(QPointF(line.left, line.top), size);
    const QRectF shadow(QPointF(line.shadowLeft(), line.shadowTop()), size);
    // Glyphs may reach past the advance widths (italic slant, negative bearings) and, marks
    // on capitals, above the ascent: half the font's height on each side and a quarter above
    // and below cover them.
    const double across = std::ceil(size.height() / 2.0) + 2.0;
    const double down = std::ceil(size.height() / 4.0) + 2.0;
    return text.united(shadow).adjusted(-across, -down, across, down);
}

void DrawTextLines(QPainter& painter, const TextLines& lines, QPointF origin, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    for (const EditorTextLine& line : lines) {
        if ((!line.textVisible && !line.shadowVisible) ||
            (!area.isNull() && !area.intersects(TextLinePaintRect(line)))) {
            continue;
        }
        const QString caption = DisplayCaption(line.caption);
        painter.setFont(LineFont(line));
        if (line.shadowVisible) {
            DrawCaption(painter, caption, QPointF(line.shadowLeft(), line.shadowTop()) + origin,
                        line.shadowColor);
        }
        if (line.textVisible) {
            DrawCaption(painter, caption, QPointF(line.left, line.top) + origin, line.textColor);
        }
    }
    painter.restore();
}

} // namespace zelvo
