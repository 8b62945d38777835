#pragma once
// The page a generator dialog works on, and the steps around a run: keep the page as the dialog
// found it, show a run on it ("Show me"), apply one ("OK") or put the page back (Cancel). The
// Object Editor's document provides it; the generator dialogs know nothing else of the editor.

#include "generators/model/Generators.h"
#include "raster/kernels/PixelBuffer.h"

namespace zelvo {

class GeneratorCanvas {
public:
    // The pixels of the page shown.
    virtual const PixelBuffer& pagePixels() const = 0;
    virtual void KeepSavedPicture() = 0;
    virtual void RestoreSavedPicture() = 0;
    // The page as the dialog found it, then the generator with those settings on it; `picture`
    // is the texture or tube picture, if any.
    virtual void PreviewGenerator(const GeneratorValues& values,
                                  const PixelBuffer* picture = nullptr) = 0;
    // The page as the dialog found it, the undo snapshot, then the generator.
    virtual void ApplyGenerator(const GeneratorValues& values,
                                const PixelBuffer* picture = nullptr) = 0;

protected:
    ~GeneratorCanvas() = default;
};

} // namespace zelvo
