#pragma once
// Fonts of the interface and the documents.
//
// The documents name their fonts (Tahoma, Arial, ...) and keep those names. Wine's free Tahoma
// lives in a folder fontconfig does not search, so it is registered with Qt here; Arial, Times
// and Courier resolve through fontconfig to the metric-compatible Liberation fonts.
//
// Font names shown to the user and stored in files are plain family names. Qt's family list
// tags a family that several foundries provide with the foundry ("C059 [UKWN]"); such a name
// means nothing on another machine, so the tag is dropped and the family listed once.

#include <QFont>
#include <QStringList>

namespace zelvo {

// Registers the bundled system fonts with Qt. Safe to call more than once.
void RegisterApplicationFonts();

// The family name without a trailing foundry tag: "C059 [UKWN]" gives "C059"; other names are
// returned as they are.
QString PlainFamilyName(const QString& family);
// The plain names of the families, each once, in the order of their first appearance; empty
// names are left out.
QStringList PlainFamilyNames(const QStringList& families);
// The plain names of every family of the font database, in the database's order.
QStringList FontFamilies();

// Tahoma 8.25 point, the font of every window and of new text objects.
QFont InterfaceFont();

} // namespace zelvo
