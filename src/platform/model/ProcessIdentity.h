#pragma once
// Who owns a leftover file or folder, and whether that owner still runs.
//
// A process is named by its id, the moment it started (clock ticks since boot, from
// /proc/PID/stat) and the id of the boot it runs in. The id alone is not enough: ids are reused,
// and a folder left by a run before the last reboot may carry the id of a live process now. An
// owner counts as ended only when that is certain; when the system cannot tell (no /proc), a
// process with that id that exists counts as running, so nothing of a live program is removed.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace zelvo {

struct ProcessIdentity {
    std::int64_t pid = 0;
    std::uint64_t startTicks = 0; // 0: not known
    QString bootId;               // empty: not known

    // This process.
    static const ProcessIdentity& Current();

    // One line of text: "PID:START:BOOT"; Parse reads it back (surrounding white space allowed).
    QString text() const;
    static std::optional<ProcessIdentity> Parse(QStringView text);

    // False only when this process has certainly ended: no process with the id, or one that
    // started at another moment or in another boot.
    bool isRunning() const;

    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

} // namespace zelvo
