#pragma once
// The Object Editor's hand-back to the cover, which the main window gives the editor: the
// picture the editor was opened on goes back into its object, or the editor's picture becomes a
// new picture object. Each is one step of the cover's undo ("Edit Object", "Add Object"). When
// the cover cannot take the picture (no picture object selected, a file that cannot be copied or
// read), a message names the file and the reason; before, the editor hid and the cover silently
// kept the old picture.

#include "app/widgets/CoverCommands.h"
#include "editor/widgets/EditorCommands.h"

#include <functional>

namespace zelvo {

class EditorHandBack final : public CoverHandBack {
public:
    // activeCover: the commands' context on the active workspace, asked at each call.
    explicit EditorHandBack(std::function<CoverContext()> activeCover);

    void updateSourcePicture(const QString& file) override;
    QString addAsNewObject(const QString& file) override;

private:
    // "The picture FILE could not be put on the cover: REASON"
    static void sayNotTaken(CoverContext& context, const QString& file, const QString& reason);

    std::function<CoverContext()> activeCover_;
};

} // namespace zelvo
