/*
 * Builds small picture files as byte arrays, mostly field by field, so that a caller knows what
 * each byte means. The GIF, Exif, icon and metafile builders append their fields in file order
 * through AppendU16 and AppendU32, so the order of the calls is the layout. Sizes, offsets and
 * checksums are worked out from bytes that already exist, which is why payloads are built before
 * the headers that describe them. No state is kept between calls: a function returns a new array
 * or changes the one it is handed.
 */
#include "PictureFixtures.h"

#include <QBuffer>
#include <QtEndian>

namespace zelvo::test {

// Low byte first whatever the host's byte order: 0x0112 becomes 12 01.
void AppendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void AppendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Overwrites two bytes in place without growing the array, so offset + 2 must not pass its end.
void PutU16(QByteArray& out, qsizetype offset, quint16 value) {
    qToLittleEndian(value, out.data() + offset);
}

void PutU32(QByteArray& out, qsizetype offset, quint32 value) {
    qToLittleEndian(value, out.data() + offset);
}

QByteArray EncodeWithQt(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage PatternImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (1, 2) becomes red 60, green 130, blue 150. Up to 6 x 5 pixels each channel
            // stays within 0 to 255; beyond that qRgb keeps only the low eight bits, so red at x =
            // 6 is 4, not 260.
            image.setPixel(x, y, qRgb(20 + 40 * x, 30 + 50 * y, 200 - 10 * x - 20 * y));
        }
    }
    return image;
}

namespace {

// LZW data of 2-bit colour indices at the smallest code size, with a clear code before every
// pixel: the decoder then never adds a table entry and every code stays 3 bits wide, which
// keeps the encoder trivial and the stream valid.
QByteArray GifImageData(const QList<quint8>& indices) {
    // Codes 0 to 3 are the colours themselves, so an index must be below 4 or it would be read as
    // one of these two.
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    QList<int> codes;
    for (quint8 index : indices) {
        codes << kClear << index;
    }
    codes << kEnd;
    QByteArray packed;
    quint32 accumulator = 0;
    int bitCount = 0;
    for (int code : codes) {
        // Codes are packed from the low bit up and may straddle bytes. Indices 0, 1 give the codes
        // 4, 0, 4, 1, 5: after three codes 9 bits are held and 04 goes out, and the 7 bits left at
        // the end are flushed as 53.
        accumulator |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            packed.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bitCount -= 8;
        }
    }
    if (bitCount > 0) {
        packed.append(char(accumulator & 0xFF));
    }
    QByteArray data;
    data.append(char(2)); // minimum code size
    // The packed bytes go out in blocks led by a one-byte length, hence at most 255 each; the zero
    // length after the loop ends the chain.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data.append(char(block.size()));
        data.append(block);
    }
    data.append(char(0));
    return data;
}

void AppendGifFrame(QByteArray& gif, int width, int height, const QList<quint8>& indices) {
    // The length is passed explicitly because the literal contains zero bytes, where a plain C
    // string would stop.
    gif.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // graphic control: 0.1 s delay
    gif.append(char(0x2C));
    AppendU16(gif, 0);
    AppendU16(gif, 0);
    AppendU16(gif, quint16(width));
    AppendU16(gif, quint16(height));
    gif.append(char(0)); // no local colour table, not interlaced
    gif.append(GifImageData(indices));
}

quint32 Crc32(const char* data, qsizetype size) {
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction turns the low bit into a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out is 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A bitmap without a file header, as icon files hold it. The alpha of shape.colour is not used:
// 32-bit pixels are written as opaque, whereas a PNG entry keeps it.
QByteArray DibEntry(const IconEntryShape& shape) {
    QByteArray dib;
    AppendU32(dib, 40);
    AppendU32(dib, quint32(shape.width));
    AppendU32(dib, quint32(shape.height * 2)); // colour rows and mask rows
    AppendU16(dib, 1);
    AppendU16(dib, quint16(shape.bits));
    // Zero in the first of these fields means uncompressed pixels.
    for (int i = 0; i < 6; ++i) {
        AppendU32(dib, 0);
    }
    const int bytesPerPixel = shape.bits / 8;
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits take 9 bytes, stored as 12.
    const int rowBytes = (shape.width * bytesPerPixel + 3) / 4 * 4;
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < shape.width; ++x) {
        char* pixel = row.data() + x * bytesPerPixel;
        pixel[0] = char(qBlue(shape.colour));
        pixel[1] = char(qGreen(shape.colour));
        pixel[2] = char(qRed(shape.colour));
        if (bytesPerPixel == 4) {
            pixel[3] = char(0xFF);
        }
    }
    // One row serves for all, so the bottom-up row order of a bitmap makes no difference here.
    for (int y = 0; y < shape.height; ++y) {
        dib.append(row);
    }
    // AND mask: zero bits keep every pixel opaque.
    const int maskRowBytes = (shape.width + 31) / 32 * 4;
    dib.append(QByteArray(qsizetype(maskRowBytes) * shape.height, '\0'));
    return dib;
}

} // namespace

QByteArray TwoFrameGif(int width, int height) {
    QByteArray gif("GIF89a");
    AppendU16(gif, quint16(width));
    AppendU16(gif, quint16(height));
    // The top bit announces the table and the low three bits, here 1, give its size as 2^(1+1).
    // The 2-bit indices in GifImageData rely on these four entries.
    gif.append(char(0x81)); // global colour table of 4 entries
    gif.append(char(0));    // background index
    gif.append(char(0));    // aspect
    gif.append("\xFF\x00\x00"
               "\x00\xFF\x00"
               "\x00\x00\xFF"
               "\xFF\xFF\xFF",
               12);
    QList<quint8> first;
    QList<quint8> second;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division gives the odd column to green: a width of 5 has 2 red columns and 3
            // green.
            first << (x < width / 2 ? 0 : 1);
            second << 2;
        }
    }
    AppendGifFrame(gif, width, height, first);
    AppendGifFrame(gif, width, height, second);
    gif.append(char(0x3B));
    return gif;
}

QByteArray WithExifOrientation(const QByteArray& jpeg, quint16 orientation) {
    QByteArray tiff("II*\0", 4);
    AppendU32(tiff, 8); // first directory right after the TIFF header
    AppendU16(tiff, 1); // one entry
    AppendU16(tiff, 0x0112);
    AppendU16(tiff, 3); // SHORT
    AppendU32(tiff, 1);
    AppendU16(tiff, orientation);
    // Pads the two-byte value to the four bytes a directory entry reserves for it.
    AppendU16(tiff, 0);
    AppendU32(tiff, 0); // no next directory
    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: 6 + 26 bytes of payload give
    // 34. JPEG stores it high byte first, unlike the little-endian TIFF data inside, so AppendU16
    // would not do.
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(payload);
    // The first two bytes must be the SOI marker, which has to stay in front of the new segment.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

void FixPngChunkCrc(QByteArray& png, qsizetype chunkOffset) {
    const quint32 length = qFromBigEndian<quint32>(png.constData() + chunkOffset);
    const qsizetype typeAndData = chunkOffset + 4;
    // The CRC covers the type and data but not the length field. For a 13-byte chunk at offset 8
    // it runs over 17 bytes from 12 and is stored at 29. Since the length is read from the chunk,
    // any edit to it must come first.
    const quint32 crc = Crc32(png.constData() + typeAndData, 4 + qsizetype(length));
    qToBigEndian(crc, png.data() + typeAndData + 4 + length);
}

QByteArray IconFile(quint16 type, const QList<IconEntryShape>& entries) {
    QList<QByteArray> images;
    for (const IconEntryShape& shape : entries) {
        if (shape.png) {
            QImage image(shape.width, shape.height, QImage::Format_ARGB32);
            image.fill(shape.colour);
            images << EncodeWithQt(image, "PNG");
        } else {
            images << DibEntry(shape);
        }
    }
    QByteArray file;
    AppendU16(file, 0);
    AppendU16(file, type);
    AppendU16(file, quint16(entries.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so at 38 for two entries;
    // each image then moves the offset on by its size. The images must be appended in directory
    // order.
    quint32 offset = quint32(6 + 16 * entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const IconEntryShape& shape = entries[i];
        // The field is one byte wide, and 0 stands for 256.
        file.append(char(shape.width >= 256 ? 0 : shape.width));
        file.append(char(shape.height >= 256 ? 0 : shape.height));
        file.append(char(0)); // colour count
        file.append(char(0)); // reserved
        AppendU16(file, type == 1 ? 1 : 3);
        AppendU16(file, type == 1 ? quint16(shape.bits) : 5);
        AppendU32(file, quint32(images[i].size()));
        AppendU32(file, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images) {
        file.append(image);
    }
    return file;
}

QByteArray EmptyPlaceableMetafile(qint16 right, qint16 bottom, quint16 unitsPerInch) {
    QByteArray wmf;
    AppendU32(wmf, 0x9AC6CDD7u);
    AppendU16(wmf, 0); // handle
    AppendU16(wmf, 0); // left
    AppendU16(wmf, 0); // top
    AppendU16(wmf, quint16(right));
    AppendU16(wmf, quint16(bottom));
    AppendU16(wmf, unitsPerInch);
    AppendU32(wmf, 0); // reserved
    quint16 checksum = 0;
    // The checksum is the XOR of the ten words before it, so those fields must all be written by
    // now.
    for (int i = 0; i < 10; ++i) {
        checksum ^= qFromLittleEndian<quint16>(wmf.constData() + 2 * i);
    }
    AppendU16(wmf, checksum);
    // Standard header: memory metafile, 9 words, version 3, then one end-of-file record.
    constexpr quint32 kHeaderWords = 9;
    constexpr quint32 kEndRecordWords = 3;
    AppendU16(wmf, 1);
    AppendU16(wmf, kHeaderWords);
    AppendU16(wmf, 0x0300);
    // The size is in 16-bit words and leaves out the placeable header: 9 + 3 = 12.
    AppendU32(wmf, kHeaderWords + kEndRecordWords);
    AppendU16(wmf, 0);               // objects
    AppendU32(wmf, kEndRecordWords); // largest record
    AppendU16(wmf, 0);               // unused
    // A record's size includes its own two words, plus one for the function number.
    AppendU32(wmf, kEndRecordWords);
    AppendU16(wmf, 0); // META_EOF
    return wmf;
}

} // namespace zelvo::test
