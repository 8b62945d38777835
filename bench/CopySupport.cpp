/*
 * Makes plain file copies and turns their times into the median that other results are divided by.
 * Each round creates the folder, copies with the clock on, then removes the folder and syncs off
 * the clock, so one round's writes do not slow the next.
 */
#include "CopySupport.h"

#include "platform/model/WorkDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace zelvo::bench {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Seven values give index 3, the middle; four give the mean of indexes 1 and 2; an empty list
    // gives 0.
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void PlainCopy(const QString& folder, const QStringList& sources) {
    for (const QString& source : sources) {
        const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        // Just the file name is kept, so sources from different folders need distinct names to get
        // a target each.
        const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        const int out = ::open(QFile::encodeName(target).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (in < 0 || out < 0) {
            std::abort();
        }
        struct stat st {};
        ::fstat(in, &st);
        off_t left = st.st_size;
        while (left > 0) {
            // Null offsets make the call advance both descriptors' own positions, so the read and
            // write fallback carries on where this stopped.
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
            if (n <= 0) {
                std::vector<char> buffer(128 * 1024);
                ssize_t r = 0;
                while ((r = ::read(in, buffer.data(), buffer.size())) > 0) {
                    if (::write(out, buffer.data(), size_t(r)) != r) {
                        std::abort();
                    }
                }
                break;
            }
            left -= n;
        }
        ::close(in);
        ::close(out);
    }
}

double PlainCopyMedianSeconds(const QStringList& sources, const QString& scratchFolder) {
    std::vector<double> times;
    // Eight rounds, 0 to 7; round 0 is not recorded, which leaves seven times.
    for (int i = 0; i <= kCopyRounds; ++i) {
        QDir().mkpath(scratchFolder);
        const double start = Now();
        PlainCopy(scratchFolder, sources);
        if (i > 0) {
            times.push_back(Now() - start);
        }
        RemoveWorkFolder(scratchFolder);
        ::sync();
    }
    return Median(times);
}

} // namespace zelvo::bench
