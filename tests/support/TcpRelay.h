#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zel::test {

// A TCP relay on 127.0.0.1 between clients and a server, which a test cuts as a stopped server
// would be (every relayed connection closed, new ones closed as they come) and restores (new
// connections reach the server again). It runs on a thread of its own, so that a test can cut it
// while its own thread waits inside a call to the client library.
class TcpRelay
{
public:
    // Throws std::runtime_error when it cannot listen.
    TcpRelay(QString serverHost, int serverPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    int Port() const { return port_; }

    // Both return once the relay works as asked.
    void Cut();
    void Restore();

private:
    enum class TCommand { None, Cut, Restore, Stop };

    void Run();
    void Order(TCommand command);
    void Accept();
    void CloseAll();
    // Moves what one side sent to the other; false when the pair has ended.
    static bool Forward(int from, int to);

    QString serverHost_;
    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    bool cut_ = false;
    std::vector<std::pair<int, int>> pairs_; // client, server

    std::mutex mutex_;
    std::condition_variable done_;
    TCommand command_ = TCommand::None;
    std::thread thread_;
};

} // namespace zel::test
