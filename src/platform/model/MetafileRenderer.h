#pragma once
// Draws Windows metafiles into bitmaps at their natural size at 96 dpi.
//
// WMF goes through libwmf's gd device (an in-memory true-colour image): the size comes from the
// placeable header, or from the drawing's bounds when there is none, as wmf_display_size gives
// it. EMF goes through libemf2svg and QSvgRenderer: the size comes from the header's frame
// rectangle (0.01 mm units). Both check that size against the picture limits before anything is
// drawn, so a metafile claiming a huge picture costs nothing. Both return RGB32 on white: a
// metafile has no background of its own, and the programs that make clip art assume paper.
//
// The libraries are quiet on damaged files (libwmf's error and debug reports are switched off);
// a file they cannot play comes back as Unreadable.

#include "platform/model/PictureLoader.h"

#include <QByteArray>

namespace zelvo {

PictureLoadResult RenderWindowsMetafile(const QByteArray& bytes);
PictureLoadResult RenderEnhancedMetafile(const QByteArray& bytes);

} // namespace zelvo
