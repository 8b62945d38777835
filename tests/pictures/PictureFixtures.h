#pragma once
// Builders for the small pictures the loader tests feed in. Generated in the test rather than
// committed, so each fixture says in code what its bytes contain.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace zelvo::test {

void AppendU16(QByteArray& out, quint16 value);
void AppendU32(QByteArray& out, quint32 value);
void PutU16(QByteArray& out, qsizetype offset, quint16 value);
void PutU32(QByteArray& out, qsizetype offset, quint32 value);

// The image written by one of Qt's own writers ("BMP", "PNG", "JPG").
QByteArray EncodeWithQt(const QImage& image, const char* format, int quality = -1);

// A picture of distinct colours per pixel, so any swap of rows, columns or channels shows.
QImage PatternImage(int width, int height);

// A GIF89a of two frames, width x height: the first frame is red in its left half and green in
// its right half, the second all blue. Hand-made: Qt cannot write GIF.
QByteArray TwoFrameGif(int width, int height);

// A JPEG with an Exif APP1 segment carrying the given orientation tag, inserted after SOI.
QByteArray WithExifOrientation(const QByteArray& jpeg, quint16 orientation);

// Recomputes the CRC of the PNG chunk starting at chunkOffset (its length field).
void FixPngChunkCrc(QByteArray& png, qsizetype chunkOffset);

// One entry of an icon or cursor file.
struct IconEntryShape {
    int width;
    int height;
    int bits;    // 24 or 32 for a DIB entry
    QRgb colour; // the whole entry is this colour
    bool png = false;
};
// An icon (type 1) or cursor (type 2) with the entries in the given order. In a cursor the
// directory's planes and bit-count fields hold a hot spot (3, 5) instead.
QByteArray IconFile(quint16 type, const QList<IconEntryShape>& entries);

// A minimal Windows metafile with a placeable header: bounding box 0,0 to right,bottom in units
// of unitsPerInch, no drawing records.
QByteArray EmptyPlaceableMetafile(qint16 right, qint16 bottom, quint16 unitsPerInch);

} // namespace zelvo::test
