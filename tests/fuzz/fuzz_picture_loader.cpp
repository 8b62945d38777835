// libFuzzer target for LoadPictureFromBytes: any bytes, under every name hint that changes the
// loader's path (".dib" allows a header-less bitmap), must give an image or a refusal, never a
// crash, a hang or a sanitizer report.

#include "platform/model/PictureLoader.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Larger inputs only slow the search down; every format's header lies in the first bytes.
constexpr std::size_t kMaxInputBytes = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // QtSvg and the font machinery need a GUI application; the offscreen platform needs no
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) {
        return -1; // not added to the corpus
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const zelvo::PictureLoadResult result =
        zelvo::LoadPictureFromBytes(bytes, QStringLiteral("input.dib"));
    // The result is whole either way: an image and no message, or a message and no image.
    if (result.ok() == result.image.isNull() || result.ok() != result.message.isEmpty()) {
        std::abort();
    }
    return 0;
}
