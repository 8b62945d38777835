#pragma once
// A window's commands as one table: one row per command with its key, caption, image, shortcut,
// handler and the test of when it may run. Toolbars, menus and popups are layouts that name rows
// by key; they keep nothing of a command's meaning themselves, so a command is found, changed or
// tested in one place.
//
// A handler gets a narrow context chosen by its window (the document it works on, the dialog
// service, a host for what lies outside the window), never the window itself. A row without a
// handler is inert: its key exists for a layout's sake and choosing it does nothing.
//
// Looking a key up is exact and case-sensitive. A layout key that names no row is a programming
// fault; windows check their layouts against the table when they build them, and the tests walk
// every layout entry to a row.

#include <QAnyStringView>
#include <QString>
#include <span>

namespace zelvo {

template <typename Context> struct Command {
    const char* key;
    const char* caption; // the menu's caption, and the toolbar's tooltip unless its layout says
    int image = -1;      // number in the window's image list; -1 for none
    const char* shortcut = ""; // in QKeySequence's portable text; empty for none
    void (*run)(Context&) = nullptr;
    // Whether the command may run now; null for always. A command that may not run does nothing.
    bool (*enabled)(const Context&) = nullptr;

    bool inert() const { return run == nullptr; }
};

template <typename Context> class CommandTable {
public:
    using Row = Command<Context>;

    constexpr explicit CommandTable(std::span<const Row> rows) : rows_(rows) {}

    std::span<const Row> rows() const { return rows_; }

    // The row of the key, or null.
    const Row* find(QAnyStringView key) const {
        for (const Row& row : rows_) {
            if (QAnyStringView::equal(key, QLatin1String(row.key))) {
                return &row;
            }
        }
        return nullptr;
    }

    // Whether the command may run in the context: it has a row and a handler, and its test passes.
    bool canRun(QAnyStringView key, const Context& context) const {
        const Row* row = find(key);
        return row != nullptr && !row->inert() &&
               (row->enabled == nullptr || row->enabled(context));
    }

    // Runs the command; false when it has no row, is inert or may not run now.
    bool run(QAnyStringView key, Context& context) const {
        if (!canRun(key, context)) {
            return false;
        }
        find(key)->run(context);
        return true;
    }

private:
    std::span<const Row> rows_;
};

} // namespace zelvo
