#pragma once
// Text from outside (file names, captions, names and values typed on a command line, texts read
// from files) as a message or a finding shows it.
//
// Such text may hold characters that act instead of showing: an escape sequence sets a
// terminal's title or clears its screen, a line break or carriage return forges a line of its
// own, a bidirectional override shows "cover.zlv.exe" reversed. EscapeControls shows each of them
// as an escape: "\x1b" for the C0 and C1 controls and DEL, "\u202e" for the bidirectional marks,
// embeddings, overrides and isolates and the line and paragraph separators. A backslash is left
// as it is, so escaping what was escaped already changes nothing.
//
// ShownName does the same and also shortens a name longer than kLongestShownName characters
// (counted after escaping): its start and its end, which keeps a file's extension, around "…".
// A 100 KB name on a command line then makes a readable message instead of a screenful.
//
// Use ShownName where a message quotes one name, EscapeControls on whole messages and lines that
// were built from outside text elsewhere (findings, a library's reason).

#include <QString>
#include <QStringView>

namespace zelvo {

// A message's own layout: with Layout::Kept a line break "\n" and a tab stay as they are (a
// message of several lines, a list in columns); every other control character is escaped.
enum class Layout { Escaped, Kept };

QString EscapeControls(QStringView text, Layout layout = Layout::Escaped);

inline constexpr qsizetype kLongestShownName = 200;

// The name escaped and, when longer than kLongestShownName, shortened to that length: the first
// 100 and the last 99 characters around "…". An escape or a surrogate pair is never cut.
QString ShownName(QStringView name);

} // namespace zelvo
