// Appending 1,000,000 lines of 100 bytes to a log, each line handed to the operating system before
// the write returns. Keep-open on is compared with spdlog's basic file sink flushing after every
// message; keep-open off with a plain open, append, close loop. Both sides run in the same
// iteration, so the ratio compares runs made under the same conditions.

#include <zel/tools/KQTextFile.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <string>
#include <unistd.h>

namespace zel::bench {
namespace {

constexpr int Lines = 1000000;
// 98 characters and CR LF: 100 bytes on disk for every line, for both sides.
const QString Text = QString(98, u'x');

using SteadyClock = std::chrono::steady_clock;

template <class Action> double secondsOf(const Action &action)
{
    const auto start = SteadyClock::now();
    action();
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

class Ours
{
public:
    Ours(const QString &path, bool keepOpen)
        : log_(nullptr)
    {
        log_.SetKeepOpen(keepOpen);
        log_.SetpathFileName(path);
    }
    void Write(int lines)
    {
        for (int i = 0; i < lines; ++i)
            log_.WriteText(Text, true);
    }

private:
    KQTextFile log_;
};

class SpdlogFlushingEveryMessage
{
public:
    explicit SpdlogFlushingEveryMessage(const QString &path)
        : logger_("bench",
                  std::make_shared<spdlog::sinks::basic_file_sink_st>(path.toStdString(), true))
        , text_(Text.toStdString())
    {
        // The message alone and the same line end, so both sides write the same bytes.
        logger_.set_formatter(std::make_unique<spdlog::pattern_formatter>(
            "%v", spdlog::pattern_time_type::local, "\r\n"));
        logger_.flush_on(spdlog::level::trace);
    }
    void Write(int lines)
    {
        for (int i = 0; i < lines; ++i)
            logger_.info(text_);
    }

private:
    spdlog::logger logger_;
    std::string text_;
};

class OpenAppendCloseLoop
{
public:
    explicit OpenAppendCloseLoop(const QString &path)
        : name_(path.toUtf8())
        , line_(Text.toUtf8() + "\r\n")
    {
        ::close(::open(name_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    }
    void Write(int lines)
    {
        for (int i = 0; i < lines; ++i) {
            const int fd = ::open(name_.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0 || ::write(fd, line_.constData(), size_t(line_.size())) != line_.size())
                std::abort();
            ::close(fd);
        }
    }

private:
    QByteArray name_;
    QByteArray line_;
};

qint64 sizeOf(const QString &path)
{
    const int fd = ::open(path.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return size;
}

// Ours and the peer write in turns, a block each, so a change of the machine's load or of the
// file system's state during the run weighs on both alike. The iteration's time is ours.
template <class Peer, class MakeOurs>
void compare(benchmark::State &state, const MakeOurs &makeOurs)
{
    constexpr int BlockLines = 10000;
    QTemporaryDir directory;
    const QString oursPath = directory.filePath("ours.log");
    const QString peerPath = directory.filePath("peer.log");
    double oursSeconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        double seconds = 0;
        {
            auto ours = makeOurs(oursPath);
            Peer peer(peerPath);
            for (int done = 0; done < Lines; done += BlockLines) {
                seconds += secondsOf([&] { ours.Write(BlockLines); });
                peerSeconds += secondsOf([&] { peer.Write(BlockLines); });
            }
        }
        oursSeconds += seconds;
        state.SetIterationTime(seconds);
        if (sizeOf(oursPath) != qint64(Lines) * 100 || sizeOf(peerPath) != qint64(Lines) * 100) {
            state.SkipWithError("a log does not hold every line");
            break;
        }
        ::unlink(oursPath.toUtf8().constData());
        ::unlink(peerPath.toUtf8().constData());
    }
    const double lines = double(Lines) * double(state.iterations());
    state.counters["lines_per_s"] = lines / oursSeconds;
    state.counters["peer_lines_per_s"] = lines / peerSeconds;
    // Below 1: ours takes less time than the peer.
    state.counters["time_ratio"] = oursSeconds / peerSeconds;
}

void BM_KeepOpenVsSpdlogFlushEveryMessage(benchmark::State &state)
{
    compare<SpdlogFlushingEveryMessage>(state,
                                        [](const QString &path) { return Ours(path, true); });
}
BENCHMARK(BM_KeepOpenVsSpdlogFlushEveryMessage)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_KeepOpenOffVsOpenAppendClose(benchmark::State &state)
{
    compare<OpenAppendCloseLoop>(state, [](const QString &path) { return Ours(path, false); });
}
BENCHMARK(BM_KeepOpenOffVsOpenAppendClose)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench

BENCHMARK_MAIN();
