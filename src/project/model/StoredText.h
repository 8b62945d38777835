#pragma once
// How texts are stored as bytes in project files: archive entry names and the text description
// of a project.
//
// Files written by older versions hold Windows-1252 bytes, so a text whose every character has a
// Windows-1252 byte is stored that way and stays readable by them. A text with any other
// character (Japanese, Greek, most emoji) is stored as UTF-8 instead of losing characters.
//
// Reading takes bytes that are valid UTF-8 as UTF-8 and anything else as Windows-1252. Plain
// ASCII reads the same either way. All 256 byte values read: the five bytes Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081, U+008D, U+008F, U+0090 and U+009D, and
// those characters are written back as the same bytes, so any byte string survives a read and a
// write.
//
// One text would not survive the round trip as plain Windows-1252: characters whose Windows-1252
// bytes happen to form valid non-ASCII UTF-8 ("Ã©" is C3 A9, which reads as "é"). Such a text is
// written as UTF-8, so DecodeStoredText(EncodeStoredText(t)) == t for every text t.

#include <QByteArray>
#include <QString>

namespace zelvo {

QByteArray EncodeStoredText(const QString& text);
QString DecodeStoredText(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(const QByteArray& bytes);

} // namespace zelvo
