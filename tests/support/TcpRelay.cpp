/*
 * One thread runs a poll loop over a wake pipe, the listening socket and both sockets of each
 * relayed pair, and copies bytes from one side to the other. Cut, Restore and the destructor hand
 * it a command through command_ and a byte in the pipe, then wait until the loop has set command_
 * back to None. The sockets in pairs_ and the cut_ flag are touched by that thread alone, so the
 * mutex guards just the command.
 */
#include "TcpRelay.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zel::test {

namespace {

std::runtime_error Failure(const char *what)
{
    return std::runtime_error(std::string("TCP relay: ") + what);
}

// Tries the resolved addresses in order, IPv4 or IPv6, and returns the first socket that connects,
// or -1 when the name does not resolve or no address answers.
int ConnectTo(const QString &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), std::to_string(port).c_str(), &hints, &found) !=
        0)
        return -1;
    int socket = -1;
    for (addrinfo *address = found; address != nullptr && socket < 0; address = address->ai_next) {
        socket = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (socket >= 0 && ::connect(socket, address->ai_addr, address->ai_addrlen) != 0) {
            ::close(socket);
            // Back to -1, so that the loop goes on to the next address and a failure of the last
            // one is returned as such.
            socket = -1;
        }
    }
    freeaddrinfo(found);
    return socket;
}

} // namespace

TcpRelay::TcpRelay(QString serverHost, int serverPort)
    : serverHost_(std::move(serverHost))
    , serverPort_(serverPort)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system choose a free one; getsockname below reads back
    // which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        ::pipe(wake_) != 0) {
        if (listener_ >= 0)
            ::close(listener_);
        throw Failure("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listener and the pipe at once.
    thread_ = std::thread([this] { Run(); });
}

TcpRelay::~TcpRelay()
{
    // Order returns after the loop has closed its pairs, and join then waits for the thread to
    // leave Run; until then it may still use the descriptors closed below.
    Order(TCommand::Stop);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void TcpRelay::Cut()
{
    Order(TCommand::Cut);
}

void TcpRelay::Restore()
{
    Order(TCommand::Restore);
}

void TcpRelay::Order(TCommand command)
{
    // Held from setting the command until the wait releases it, so the relay thread cannot answer
    // before this thread is waiting.
    std::unique_lock lock(mutex_);
    command_ = command;
    const char byte = 1;
    if (::write(wake_[1], &byte, 1) != 1)
        throw Failure("cannot wake the relay thread");
    done_.wait(lock, [this] { return command_ == TCommand::None; });
}

void TcpRelay::Run()
{
    for (;;) {
        // Built anew each round: the pipe at 0, the listener at 1, then two entries for each pair.
        // Pair i has its client at 2 + 2i and its server at 3 + 2i, so pair 1 is at 4 and 5.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto &[client, server] : pairs_) {
            watched.push_back({client, POLLIN, 0});
            watched.push_back({server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        // Commands come before traffic, so data that arrived together with a Cut is dropped, not
        // forwarded.
        if (watched[0].revents != 0) {
            char byte;
            [[maybe_unused]] const auto read = ::read(wake_[0], &byte, 1);
            std::lock_guard lock(mutex_);
            const TCommand command = command_;
            if (command == TCommand::Cut || command == TCommand::Stop)
                CloseAll();
            // Cut sets the flag, Restore clears it and Stop leaves it. With cut_ true, Restore
            // gives false || (true && false), which is false.
            cut_ = command == TCommand::Cut || (cut_ && command != TCommand::Restore);
            command_ = TCommand::None;
            done_.notify_all();
            if (command == TCommand::Stop)
                return;
            // The other events may belong to sockets that CloseAll has just closed, so the loop
            // polls again with a fresh list.
            continue;
        }
        // Only the pairs that were polled have events; one accepted now waits for the next poll.
        const size_t polled = pairs_.size();
        std::vector<std::pair<int, int>> alive;
        for (size_t i = 0; i < polled; ++i) {
            const auto [client, server] = pairs_[i];
            const short fromClient = watched[2 + 2 * i].revents;
            const short fromServer = watched[3 + 2 * i].revents;
            // An end or error on either side ends the whole pair; a connection closed in one
            // direction is not kept half open.
            const bool open = (fromClient == 0 || Forward(client, server)) &&
                              (fromServer == 0 || Forward(server, client));
            if (open) {
                alive.push_back(pairs_[i]);
            } else {
                ::close(client);
                ::close(server);
            }
        }
        // Accept has to follow this assignment, which would otherwise drop the pair it adds.
        pairs_ = std::move(alive);
        if (watched[1].revents != 0)
            Accept();
    }
}

void TcpRelay::Accept()
{
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0)
        return;
    // While cut, a client is still accepted and then closed at once, the same as when the server
    // cannot be reached.
    const int server = cut_ ? -1 : ConnectTo(serverHost_, serverPort_);
    if (server < 0) {
        ::close(client);
        return;
    }
    pairs_.push_back({client, server});
}

void TcpRelay::CloseAll()
{
    for (const auto &[client, server] : pairs_) {
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
        ::close(client);
        ::close(server);
    }
    pairs_.clear();
}

// Called after poll reported an event, so recv finds data, an end (0) or an error (-1); the last
// two end the pair.
bool TcpRelay::Forward(int from, int to)
{
    char buffer[65536];
    const ssize_t received = ::recv(from, buffer, sizeof buffer, 0);
    if (received <= 0)
        return false;
    // send may take just part of the buffer: of 1000 bytes it may write 600, and the next turn
    // sends the remaining 400 from offset 600. MSG_NOSIGNAL turns a closed peer into an error
    // result instead of a SIGPIPE that would end the test program.
    for (ssize_t sent = 0; sent < received;) {
        const ssize_t written = ::send(to, buffer + sent, size_t(received - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

} // namespace zel::test
