#pragma once
// Numbered 16 x 16 images for the toolbars and menus. Buttons and menu entries refer to images by
// their number, which counts from 0 in the order the images were added and never changes.
// Icon() of a number that was never handed out is a null icon, not an error.

#include <QIcon>
#include <QSize>
#include <vector>

namespace zelvo {

class ImageList {
public:
    // Adds an image and returns its number.
    int Add(const QIcon& icon);
    QIcon Icon(int number) const;
    int Count() const { return static_cast<int>(icons_.size()); }
    QSize ImageSize() const { return {16, 16}; }

private:
    std::vector<QIcon> icons_;
};

} // namespace zelvo
