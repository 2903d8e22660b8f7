#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

/// What the server saw of one request.
struct SeenRequest {
    std::string method;
    std::string path;   // decoded
    std::string target; // as it came on the request line
    std::string body;
    httplib::Headers headers;
    int remotePort = 0; // the client's side of the connection: equal ports, one connection
};

/// A real HTTP (or HTTPS) server on 127.0.0.1 with a port the system chose, serving in the
/// background from construction until destruction. Every request it routes is recorded.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// Serves plain HTTP with the given routes (path pattern → handler, any method).
    explicit LoopbackServer(std::vector<std::pair<std::string, Handler>> routes);
    /// Serves HTTPS with the given certificate and key (PEM files).
    LoopbackServer(std::vector<std::pair<std::string, Handler>> routes,
                   const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~LoopbackServer();

    /// The server's address followed by `path`.
    std::string url(const std::string& path) const;
    std::vector<SeenRequest> seen() const;

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme,
                   std::vector<std::pair<std::string, Handler>> routes);

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::thread thread_;
};

/// A loopback port where nothing listens (connecting to it is refused).
int unusedLoopbackPort();

} // namespace nettest
