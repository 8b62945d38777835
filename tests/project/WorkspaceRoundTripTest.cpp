// Workspaces made at random from fixed seeds, and workspaces whose texts hold every character a
// text can have: saved as projects and opened into fresh workspaces, they come back with the same
// records, field by field, and the same pictures.

#include "TestSupport.h"
#include "platform/model/BitmapWriter.h"
#include "project/model/DescriptionRecords.h"
#include "project/model/FileArchive.h"
#include "project/model/WorkspaceDescription.h"
#include "project/model/WorkspaceProject.h"
#include "workspace/model/WorkspaceDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zelvo {
namespace {

constexpr float kTwipsPerPixel = 15.0f;
constexpr float kSizeLimit = 16384 * kTwipsPerPixel; // the largest side, 245760 twips
constexpr float kPositionLimit = 1.0e7f;

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it leaves open stand for
// the C1 controls of the same number.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QString kFamilies[] = {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                             QStringLiteral("Liberation Serif")};

struct Workspace {
    QTemporaryDir dir;
    WorkspaceDocument doc{dir.path(), kTwipsPerPixel};
};

QString Character(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    ColorRef color() { return static_cast<ColorRef>(between(INT_MIN, INT_MAX)); }

    // A number as a project stores it (at most seven significant digits) within [lo, hi]; one
    // time in four a limit itself.
    float number(float lo, float hi) {
        if (chance(25)) {
            return chance(50) ? lo : hi;
        }
        for (;;) {
            const int digits = between(1, 7);
            const int first = digits == 1 ? 0 : static_cast<int>(std::pow(10, digits - 1));
            const int mantissa = between(first, static_cast<int>(std::pow(10, digits)) - 1);
            const std::string text =
                std::to_string(mantissa) + "e-" + std::to_string(between(0, std::min(digits, 3)));
            float value = std::strtof(text.c_str(), nullptr);
            if (lo < 0.0f && chance(50)) {
                value = -value;
            }
            if (value >= lo && value <= hi) {
                return value;
            }
        }
    }
    // Any font size a project holds: the largest, the command's floor, the smallest its stored
    // form keeps, or one between.
    float fontSize() {
        switch (between(0, 4)) {
        case 0:
            return kMaxFontSize;
        case 1:
            return kMinFontSize;
        case 2:
            return 1e-30f;
        default:
            return number(0.001f, kMaxFontSize);
        }
    }

    // A text a project can store, of up to maxLength characters: any Unicode scalar value (or,
    // with windows1252, any character that has a Windows-1252 byte), "#", "$", NUL and line
    // breaks often, but never five "#" or "$" in a row and no "#" at the end.
    QString text(int maxLength, bool windows1252) {
        QString text;
        const int length = between(0, maxLength);
        while (text.size() < length) {
            const QString c = Character(character(windows1252));
            if ((c == QLatin1String("#") || c == QLatin1String("$")) &&
                text.endsWith(c.repeated(4))) {
                continue;
            }
            text += c;
        }
        if (text.endsWith(QLatin1Char('#'))) {
            text += QLatin1Char('x');
        }
        return text;
    }

private:
    char32_t character(bool windows1252) {
        switch (between(0, 5)) {
        case 0:
            return U"#$\r\n"[between(0, 3)];
        case 1:
            return 0;
        case 2:
            return static_cast<char32_t>(between(0x20, 0x7E));
        default:
            break;
        }
        if (windows1252) {
            const int byte = between(0, 255);
            return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80]
                                                : static_cast<char32_t>(byte);
        }
        for (;;) {
            const auto c =
                static_cast<char32_t>(chance(33) ? between(0x10000, 0x10FFFF) : between(0, 0xFFFF));
            if (c < 0xD800 || c > 0xDFFF) {
                return c;
            }
        }
    }

    std::mt19937 rng_;
};

void AddLabels(Generator& g, WorkspaceDocument& doc, bool windows1252) {
    const int count = g.between(0, 6);
    for (int i = 0; i < count; ++i) {
        const int index = doc.addLabel();
        // A text object that sizes itself is measured: it gets a real font and a plain text.
        const bool autoSize = g.chance(20);
        doc.editLabel(index, [&](TextObject& t) {
            t.caption = g.text(autoSize ? 12 : 60, autoSize || windows1252);
            t.left = g.number(-kPositionLimit, kPositionLimit);
            t.top = g.number(-kPositionLimit, kPositionLimit);
            t.width = g.number(0.0f, kSizeLimit);
            t.height = g.number(0.0f, kSizeLimit);
            t.backStyle = static_cast<std::int16_t>(g.between(0, 1));
            t.fontName = autoSize ? kFamilies[g.between(0, 2)]
                                  : QStringLiteral("F") + g.text(20, windows1252);
            t.fontSize = autoSize ? g.number(kMinFontSize, 72.0f) : g.fontSize();
            t.autoSize = autoSize;
            t.fontBold = g.chance(50);
            t.fontItalic = g.chance(50);
            t.fontUnderline = g.chance(50);
            t.fontStrikethru = g.chance(50);
            t.alignment = static_cast<std::int16_t>(g.between(0, 2));
            t.borderStyle = static_cast<std::int16_t>(g.between(0, 1));
            t.backColor = g.color();
            t.foreColor = g.color();
            t.tag = g.text(30, windows1252);
        });
    }
}

// Picture objects with pictures of their own; now and then one without a file, or whose file is
// gone by the time the project is saved (its record is still written).
void AddImages(Generator& g, WorkspaceDocument& doc) {
    const int count = g.between(0, 4);
    std::vector<QString> vanishing;
    for (int i = 0; i < count; ++i) {
        const int index = doc.addImage();
        if (g.chance(12)) {
            doc.editImage(index, [](PictureObject& p) { p.tag.clear(); });
        } else {
            const QString file = doc.UniqueTmpFileName();
            ASSERT_TRUE(WriteWindowsBitmap(
                test::SolidImage(g.between(1, 6), g.between(1, 6), g.color() | 0xFF000000u), file));
            doc.editImage(index, [&file](PictureObject& p) { p.tag = file; });
            ASSERT_TRUE(doc.loadImageFromTag(index));
            if (g.chance(12)) {
                vanishing.push_back(file);
            }
        }
        doc.editImage(index, [&g](PictureObject& p) {
            p.left = g.number(-kPositionLimit, kPositionLimit);
            p.top = g.number(-kPositionLimit, kPositionLimit);
            p.borderStyle = static_cast<std::int16_t>(g.between(0, 1));
            p.stretch = g.chance(50);
            if (p.stretch) {
                p.width = g.number(0.0f, kSizeLimit);
                p.height = g.number(0.0f, kSizeLimit);
            }
        });
    }
    for (const QString& file : vanishing) {
        ASSERT_TRUE(QFile::remove(file));
    }
}

void Generate(Generator& g, WorkspaceDocument& doc) {
    const bool windows1252 = g.chance(30);
    if (g.chance(50)) {
        ASSERT_TRUE(WriteWindowsBitmap(
            test::SolidImage(g.between(1, 9), g.between(1, 9), g.color() | 0xFF000000u),
            doc.backgroundFilePath()));
        ASSERT_TRUE(SetGlobal(doc, {QStringLiteral("GLOBAL"), QString(), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("0"),
                                    QStringLiteral("bg.tmp"), QStringLiteral("1")}));
    }
    doc.setCaption(g.text(40, windows1252));
    ASSERT_TRUE(doc.setPageSize(g.number(0.0f, kSizeLimit), g.number(0.0f, kSizeLimit)));
    doc.setPageBackColor(g.color());
    ASSERT_TRUE(doc.setPageBorderStyle(g.between(0, 1)));
    AddLabels(g, doc, windows1252);
    AddImages(g, doc);
    // Gaps in the numbering: the records come in element order and reopen without gaps.
    std::vector<ObjectRef> doomed;
    for (const ObjectRef& ref : doc.stackingOrder()) {
        if (g.chance(20)) {
            doomed.push_back(ref);
        }
    }
    for (const ObjectRef& ref : doomed) {
        doc.removeObject(ref);
    }
}

QString FileName(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// The records of b are those of a: every field, objects in element order, and the pictures.
void ExpectSameRecords(const WorkspaceDocument& a, const WorkspaceDocument& b) {
    EXPECT_EQ(b.caption(), a.caption());
    EXPECT_EQ(b.page().width, a.page().width);
    EXPECT_EQ(b.page().height, a.page().height);
    EXPECT_EQ(b.page().backColor, a.page().backColor);
    EXPECT_EQ(b.page().borderStyle, a.page().borderStyle);
    EXPECT_EQ(FileName(b.page().tag), FileName(a.page().tag));
    EXPECT_EQ(b.page().picture, a.page().picture);
    ASSERT_EQ(b.labels().size(), a.labels().size());
    for (auto x = a.labels().begin(), y = b.labels().begin(); x != a.labels().end(); ++x, ++y) {
        const TextObject& s = x->second;
        const TextObject& t = y->second;
        SCOPED_TRACE(x->first);
        EXPECT_EQ(t.caption, s.caption);
        EXPECT_EQ((ObjectRect{t.left, t.top, t.width, t.height}),
                  (ObjectRect{s.left, s.top, s.width, s.height}));
        EXPECT_EQ(t.backStyle, s.backStyle);
        EXPECT_EQ(t.fontName, s.fontName);
        EXPECT_EQ(t.fontSize, s.fontSize);
        EXPECT_EQ(t.autoSize, s.autoSize);
        EXPECT_EQ((std::vector<bool>{t.fontBold, t.fontItalic, t.fontUnderline, t.fontStrikethru}),
                  (std::vector<bool>{s.fontBold, s.fontItalic, s.fontUnderline, s.fontStrikethru}));
        EXPECT_EQ(t.alignment, s.alignment);
        EXPECT_EQ(t.borderStyle, s.borderStyle);
        EXPECT_EQ(t.backColor, s.backColor);
        EXPECT_EQ(t.foreColor, s.foreColor);
        EXPECT_EQ(t.tag, s.tag);
    }
    ASSERT_EQ(b.images().size(), a.images().size());
    for (auto x = a.images().begin(), y = b.images().begin(); x != a.images().end(); ++x, ++y) {
        const PictureObject& s = x->second;
        const PictureObject& t = y->second;
        SCOPED_TRACE(x->first);
        EXPECT_EQ((ObjectRect{t.left, t.top, t.width, t.height}),
                  (ObjectRect{s.left, s.top, s.width, s.height}));
        EXPECT_EQ(t.borderStyle, s.borderStyle);
        EXPECT_EQ(t.stretch, s.stretch);
        EXPECT_EQ(FileName(t.tag), FileName(s.tag));
        // A picture whose file was gone when saving opens without it.
        EXPECT_EQ(t.picture, QFileInfo::exists(s.tag) ? s.picture : QImage());
    }
}

TEST(WorkspaceRoundTrip, GeneratedWorkspacesReopenWithTheSameRecords) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Generator g(seed);
        Workspace a;
        Generate(g, a.doc);
        const QString project = a.dir.filePath(QStringLiteral("generated.zlv"));
        QString reason;
        ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();
        Workspace b;
        ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason)) << reason.toStdString();
        ExpectSameRecords(a.doc, b.doc);
        EXPECT_EQ(DescribeWorkspace(b.doc), DescribeWorkspace(a.doc));
    }
}

// Every character of a set, spread in chunks over the caption, the text objects' texts, font
// names and tags; opened again, the texts in that order are the set once more.
TEST(WorkspaceRoundTrip, EveryCharacterATextCanHoldComesBack) {
    QString windows1252;
    for (char32_t c = 0; c <= 0xFF; ++c) {
        windows1252 +=
            c >= 0x80 && c <= 0x9F ? Character(kWindows1252High[c - 0x80]) : Character(c);
    }
    const auto range = [](char32_t first, char32_t last) {
        QString text;
        for (char32_t c = first; c <= last; ++c) {
            if (c < 0xD800 || c > 0xDFFF) {
                text += Character(c);
            }
        }
        return text;
    };
    struct Case {
        const char* name;
        QString characters;
        bool oneBytePerCharacter; // stored as Windows-1252, otherwise as UTF-8
    };
    const Case cases[] = {
        {"Windows-1252", windows1252, true},
        {"basic plane", range(0, 0xFFFF), false},
        {"planes 1 to 8", range(0x10000, 0x8FFFF), false},
        {"planes 9 to 16", range(0x90000, 0x10FFFF), false},
    };
    constexpr qsizetype kChunk = 8192;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace a;
        const auto chunk = [&c](qsizetype n) { return c.characters.mid(n * kChunk, kChunk); };
        a.doc.setCaption(chunk(0));
        qsizetype next = 1;
        while (next * kChunk < c.characters.size()) {
            const int index = a.doc.addLabel();
            a.doc.editLabel(index, [&](TextObject& t) {
                t.fontName = chunk(next++); // never blank: a blank one reads as none
                t.caption = chunk(next++);
                t.tag = chunk(next++);
            });
        }
        const QString project = a.dir.filePath(QStringLiteral("all.zlv"));
        QString reason;
        ASSERT_TRUE(SaveWorkspace(a.doc, project, &reason)) << reason.toStdString();
        FileArchive archive;
        ASSERT_TRUE(archive.LoadFile(project, true));
        const QString text = *DescribeWorkspace(a.doc);
        EXPECT_EQ(archive.Entry(archive.FindEntry(QStringLiteral("tmpobjs"))).size,
                  c.oneBytePerCharacter ? text.size() : text.toUtf8().size());

        Workspace b;
        ASSERT_TRUE(OpenWorkspace(b.doc, project, &reason)) << reason.toStdString();
        QString texts = b.doc.caption();
        for (const auto& [index, label] : b.doc.labels()) {
            texts += label.fontName + label.caption + label.tag;
        }
        EXPECT_TRUE(texts == c.characters) << texts.size() << " of " << c.characters.size();
        ExpectSameRecords(a.doc, b.doc);
    }
}

} // namespace
} // namespace zelvo
