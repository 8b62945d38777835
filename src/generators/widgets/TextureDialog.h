#pragma once
// The texture dialog (frmEditorTexture), modeless over the Object Editor, in the two modes of the
// menu entry that opens it:
// - picture tube: a picture of the chosen folder stamped once into the placement frame (the
//   editor's dotted frame) that the scales size and the offsets move, the mask colour left out,
//   blended over the page;
// - texture: the page tiled from its top-left corner with a picture of the program's texture
//   folder at its own size, blended over the page.
// "Show me" previews from the page as the dialog found it, as often as wanted; OK applies once
// after the undo snapshot; Cancel, or the close box, puts that page back and hides the frame.
//
// The dialog is made once and kept. Every opening sets it up again: the folder ("Pictures Path",
// else the program's texture folder) and the mode's file list, the mode's frame of controls, the
// page kept for the previews, the first picture of the list loaded; the scales at 100 % with
// "Lock scales" checked and both opacities at 50 %. The mask colour goes back to black. The values
// are the generator model's (GeneratorSettings.h), so the dialog and `zelvo-cli gen` give the same
// pixels for the same settings.
//
// Failures show in the message line under the list: a picture that cannot be read (the picture
// loaded before stays), a folder that is missing or holds no pictures, OK or "Show me" with no
// picture loaded (which then change nothing).

#include "generators/model/GeneratorSettings.h"
#include "raster/kernels/PixelBuffer.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelvo {

class DialogService;
class GeneratorCanvas;
class ParameterPane;

class TextureDialog : public QDialog {
    Q_OBJECT
public:
    // The menu entry's TextureMode.
    enum Mode { PictureTube = 0, Texture = 1 };

    // The file patterns of the two modes' lists (matched without regard to case). PNG and JPEG
    // under their long name are added because they are common picture files on this system.
    static const QStringList& TubePatterns();
    static const QStringList& TexturePatterns();

    // frame: the placement frame lying on the page; pageChanged: repaints the page.
    TextureDialog(GeneratorCanvas& document, DialogService& dialogs, QFrame& frame,
                  std::function<void()> pageChanged, QWidget* owner);

    // Sets the dialog up for the mode and shows it, modeless. Opening it again while it is open
    // first takes back a preview, so the kept page never holds one.
    void OpenInMode(Mode mode);
    Mode mode() const { return mode_; }

    // The values a run uses: the tube's or the texture's, as the controls hold them.
    const GeneratorValues& values() const { return mode_ == PictureTube ? tube_ : texture_; }
    const PixelBuffer& picture() const { return picture_; }
    // The folder the file list shows.
    const QString& listFolder() const { return listFolder_; }

    QLineEdit* folderBox() const { return txtDir_; }
    QPushButton* openDirectory() const { return openDirectory_; }
    QListWidget* fileList() const { return fileList_; }
    QLabel* preview() const { return preview_; }
    QLabel* sizeLabel() const { return sizeLabel_; }
    QLabel* messageLine() const { return message_; }
    // The two "Adjustments" frames and the controls in them (ParameterPane.h), by the values'
    // names: "mask", "lock", "scale-x", "scale-y", "alpha", "x", "y"; the texture's "alpha".
    QGroupBox* tubeFrame() const { return tubeFrame_; }
    QGroupBox* textureFrame() const { return textureFrame_; }
    ParameterPane* tubeControls() const { return tubePane_; }
    ParameterPane* textureControls() const { return texturePane_; }
    QPushButton* showMe() const { return showMe_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void reject() override;

private:
    void build();
    QGroupBox* buildFrame(const char* objectName, ParameterPane* pane);
    void setUp();
    void showFolder(const QString& folder, const QStringList& patterns);
    void loadFile(int row);
    void tubeValueChanged(const QString& name);
    void centreFrame();
    void placeFrame();
    void chooseFolder();
    void run(bool apply);

    GeneratorCanvas& document_;
    DialogService& dialogs_;
    QFrame& placementFrame_;
    std::function<void()> pageChanged_;
    Mode mode_ = PictureTube;
    GeneratorValues tube_;
    GeneratorValues texture_;
    PixelBuffer picture_; // the picture the dialog loaded last
    QString listFolder_;

    QLineEdit* txtDir_;
    QPushButton* openDirectory_;
    QListWidget* fileList_;
    QLabel* preview_;
    QLabel* sizeLabel_;
    QLabel* message_;
    ParameterPane* tubePane_;
    ParameterPane* texturePane_;
    QGroupBox* tubeFrame_;
    QGroupBox* textureFrame_;
    QPushButton* showMe_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace zelvo
