#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

// Both public constructors only choose the server type and scheme, and then delegate to the
// private one.
LoopbackServer::LoopbackServer(std::vector<std::pair<std::string, Handler>> routes)
    : LoopbackServer(std::make_unique<httplib::Server>(), "http", std::move(routes)) {}

LoopbackServer::LoopbackServer(std::vector<std::pair<std::string, Handler>> routes,
                               const std::filesystem::path& certificate, const std::filesystem::path& key)
    : LoopbackServer(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()), "https",
                     std::move(routes)) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme,
                               std::vector<std::pair<std::string, Handler>> routes)
    : server_(std::move(server))
    , scheme_(std::move(scheme)) {
    // Each pattern is registered for GET, POST, PUT, PATCH and DELETE. Other methods match no
    // route and are not recorded.
    for (auto& [pattern, handler] : routes) {
        auto recording = [this, handler = std::move(handler)](const httplib::Request& request,
                                                              httplib::Response& response) {
            {
                // The lock is released before the handler runs, so a slow handler does not block
                // `seen()`.
                std::lock_guard lock(mutex_);
                // `remote_port` is kept so tests can tell whether requests shared a connection.
                seen_.push_back({request.method, request.path, request.target, request.body, request.headers,
                                 request.remote_port});
            }
            handler(request, response);
        };
        server_->Get(pattern, recording);
        server_->Post(pattern, recording);
        server_->Put(pattern, recording);
        server_->Patch(pattern, recording);
        server_->Delete(pattern, recording);
    }
    // This allows up to 100 requests over one kept-alive connection.
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true); // no Nagle delay on a reused connection
    // Binding here, before the thread starts, makes `port_` known when the constructor returns. A
    // value of 0 or less means the bind failed.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping before the accept loop runs would be lost, so wait until it does.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // The constructor waited for `is_running`, so this stop always reaches a running accept loop
    // before the join.
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

// The log is copied under the lock, so callers can read it while handlers are still appending.
std::vector<SeenRequest> LoopbackServer::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

// The zeroed address has port 0, so bind makes the system pick a free loopback port. `getsockname`
// reads that port back, and closing the socket leaves nothing listening on it.
int unusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace nettest
