#pragma once
// What the Object Editor's tests share: a cover that records what the editor hands back and
// answers from its fields, and a recorder of the regions a widget is asked to paint.

#include "editor/widgets/EditorCommands.h"

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>

namespace zelvo::test {

class FakeEditorHost : public EditorHost, public CoverHandBack {
public:
    QString workspaceFolder() override { return folder; }
    void updateSourcePicture(const QString& file) override { updated << file; }
    QString addAsNewObject(const QString& /*file*/) override {
        ++added;
        return newObjectFile;
    }
    bool applicationClosing() const override { return closing; }

    QString folder;
    QStringList updated;
    int added = 0;
    QString newObjectFile;
    bool closing = false;
};

// Records the regions the watched widget is asked to paint.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
    QRegion painted;
};

} // namespace zelvo::test
