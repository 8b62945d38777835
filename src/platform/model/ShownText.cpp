#include "ShownText.h"

#include <vector>

namespace zelvo {
namespace {

constexpr qsizetype kHeadLength = kLongestShownName / 2;
constexpr qsizetype kTailLength = kLongestShownName - kHeadLength - 1; // one for "…"

bool ActsInsteadOfShowing(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) ||      // C0, DEL, C1
           c == 0x061c || c == 0x200e || c == 0x200f || // bidirectional marks
           (c >= 0x2028 && c <= 0x202e) ||              // separators, embeddings, overrides
           (c >= 0x2066 && c <= 0x2069);                // isolates
}

void AppendEscape(QString& out, char16_t c) {
    const bool small = c < 0x100;
    out += small ? QStringLiteral("\\x") : QStringLiteral("\\u");
    out += QString::number(c, 16).rightJustified(small ? 2 : 4, QLatin1Char('0'));
}

// Escapes text into out; when ends is given, records where each piece that must stay whole
// (a character, a surrogate pair, an escape) ends in out.
void Escape(QStringView text, Layout layout, QString& out, std::vector<qsizetype>* ends) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool kept = layout == Layout::Kept && (c == u'\n' || c == u'\t');
        if (ActsInsteadOfShowing(c) && !kept) {
            AppendEscape(out, c);
        } else {
            out += text[i];
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += text[++i];
            }
        }
        if (ends != nullptr) {
            ends->push_back(out.size());
        }
    }
}

} // namespace

QString EscapeControls(QStringView text, Layout layout) {
    QString out;
    out.reserve(text.size());
    Escape(text, layout, out, nullptr);
    return out;
}

QString ShownName(QStringView name) {
    QString escaped;
    escaped.reserve(name.size());
    std::vector<qsizetype> ends;
    Escape(name, Layout::Escaped, escaped, &ends);
    if (escaped.size() <= kLongestShownName) {
        return escaped;
    }
    // The head: whole pieces up to kHeadLength; the tail: whole pieces within the last
    // kTailLength (a piece starts where the one before it ends).
    qsizetype head = 0;
    for (const qsizetype end : ends) {
        if (end > kHeadLength) {
            break;
        }
        head = end;
    }
    qsizetype tailStart = escaped.size();
    for (auto it = ends.rbegin() + 1; it != ends.rend(); ++it) {
        if (escaped.size() - *it > kTailLength) {
            break;
        }
        tailStart = *it;
    }
    return escaped.left(head) + QChar(0x2026) + escaped.mid(tailStart);
}

} // namespace zelvo
