#pragma once
// A named pipe for tests of code that must refuse one without waiting, and a watchdog for it.
//
// Opening a pipe for reading blocks until a writer comes. Should the code under test do that,
// the watchdog comes as a writer after a grace period and leaves at once, again and again, so
// the open returns (the reader then sees an empty file) and the test fails on the answer
// instead of hanging.

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zelvo::test {

class PipeWatchdog {
public:
    // Makes the pipe at path; created() says whether that worked.
    explicit PipeWatchdog(const QString& path, std::chrono::milliseconds grace = std::chrono::seconds(3))
        : path_(QFile::encodeName(path)),
          created_(::mkfifo(path_.constData(), 0600) == 0),
          thread_([this, grace] { run(grace); }) {}
    ~PipeWatchdog() {
        stop_ = true;
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool created() const { return created_; }

private:
    void run(std::chrono::milliseconds grace) {
        const auto start = std::chrono::steady_clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < grace) {
                continue;
            }
            // Succeeds only while a reader has the pipe open (or waits to).
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    QByteArray path_;
    bool created_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace zelvo::test
