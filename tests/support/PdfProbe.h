#pragma once
// Reads back a PDF the program wrote, through an independent reader (poppler): its pages' boxes,
// text and rendering, and its image objects' pixel sizes from the file's own dictionaries. Only
// the test programs that check PDF documents link poppler and include this.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <vector>

namespace zelvo::test {

// An image object of the file: its pixel size and how its pixels are compressed ("FlateDecode",
// "DCTDecode"; empty when not at all).
struct PdfImage {
    QSize size;
    QByteArray filter;
};

class PdfProbe {
public:
    explicit PdfProbe(const QString& path)
        : document_(poppler::document::load_from_file(path.toStdString())) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes_ = file.readAll();
        }
    }

    bool isValid() const { return document_ != nullptr && !document_->is_locked(); }
    int pages() const { return document_ ? document_->pages() : 0; }

    // The first page's media box in points.
    QSizeF pagePoints() const {
        const std::unique_ptr<poppler::page> page = first();
        if (!page) {
            return {};
        }
        const poppler::rectf box = page->page_rect(poppler::media_box);
        return {box.width(), box.height()};
    }

    QString text() const {
        const std::unique_ptr<poppler::page> page = first();
        if (!page) {
            return {};
        }
        const poppler::byte_array utf8 = page->text().to_utf8();
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    // A page (the first unless said) on white paper at `dpi`, without antialiasing, so edges are
    // sharp; only the pixels of `area` (at that resolution) when one is given, so a small part can
    // be measured at a resolution the whole page would be too large for.
    QImage render(double dpi, int index = 0, const QRect& area = {}) const {
        const std::unique_ptr<poppler::page> page = at(index);
        if (!page || !poppler::page_renderer::can_render()) {
            return {};
        }
        poppler::page_renderer renderer;
        renderer.set_paper_color(0xffffffff);
        renderer.set_image_format(poppler::image::format_argb32);
        const bool part = area.isValid();
        const poppler::image image =
            renderer.render_page(page.get(), dpi, dpi, part ? area.x() : -1, part ? area.y() : -1,
                                 part ? area.width() : -1, part ? area.height() : -1);
        if (!image.is_valid()) {
            return {};
        }
        return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(),
                      image.height(), image.bytes_per_row(), QImage::Format_ARGB32)
            .convertToFormat(QImage::Format_RGB32);
    }

    // Every image object in the file, in the order written, from the file's own dictionaries.
    std::vector<PdfImage> images() const {
        std::vector<PdfImage> found;
        static const QRegularExpression dictionary(QStringLiteral("/Subtype\\s*/Image(.*?)>>"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression width(QStringLiteral("/Width\\s+(\\d+)"));
        static const QRegularExpression height(QStringLiteral("/Height\\s+(\\d+)"));
        static const QRegularExpression filter(QStringLiteral("/Filter\\s*/(\\w+)"));
        const QString text = QString::fromLatin1(bytes_);
        for (auto it = dictionary.globalMatch(text); it.hasNext();) {
            const QString entries = it.next().captured(1);
            found.push_back({QSize(width.match(entries).captured(1).toInt(),
                                   height.match(entries).captured(1).toInt()),
                             filter.match(entries).captured(1).toLatin1()});
        }
        return found;
    }

private:
    std::unique_ptr<poppler::page> first() const { return at(0); }
    std::unique_ptr<poppler::page> at(int index) const {
        return std::unique_ptr<poppler::page>(
            document_ && index < document_->pages() ? document_->create_page(index) : nullptr);
    }

    std::unique_ptr<poppler::document> document_;
    QByteArray bytes_;
};

} // namespace zelvo::test
