/*
 * Keeps icons in a vector where an icon's position is its number, so entries are only appended.
 */
#include "ImageList.h"

namespace zelvo {

int ImageList::Add(const QIcon& icon) {
    icons_.push_back(icon);
    return Count() - 1;
}

QIcon ImageList::Icon(int number) const {
    if (number < 0 || number >= Count()) {
        return {};
    }
    return icons_[static_cast<std::size_t>(number)];
}

} // namespace zelvo
