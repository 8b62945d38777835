#pragma once
// An Object Editor page as the drawings and the text dialogs see it: the picture's pixels and the
// fifty text lines laid over them, and the two pages together (0 the front, 1 the back).
//
// TextPages is what the Text Editor and the new-text box change: the lines of either page, which
// page is shown, and the hiding of the front page's lines. The editor's document provides it; the
// text dialogs know nothing else of the editor.

#include "platform/kernels/ColorRef.h"
#include "raster/kernels/PixelBuffer.h"
#include "text/model/TextLine.h"

#include <array>
#include <optional>

namespace zelvo {

// A page's first size, the area "Copy picture fit" fills and the copy "as is" centres on, and
// where the front page starts on the printed sheet.
constexpr int kFitSide = 472;

struct EditorPage {
    PixelBuffer pixels;
    ColorRef backColor = 0xFFFFFF;
    TextLines lines;
    std::optional<PixelBuffer> undo; // UndoPic, present while UndoSaved
};

using EditorPages = std::array<EditorPage, 2>;

class TextPages {
public:
    virtual int curPic() const = 0;
    virtual EditorPage& page(int index) = 0;
    virtual const EditorPage& page(int index) const = 0;
    EditorPage& current() { return page(curPic()); }
    const EditorPage& current() const { return page(curPic()); }
    // ClearText: hides every line of the front page.
    virtual void ClearText() = 0;

protected:
    ~TextPages() = default;
};

} // namespace zelvo
