/*
 * Joins the lobby to the worker pool: a connection whose head arrived becomes a worker task that
 * serves it, then hands it back to the lobby to linger or shuts and closes it.
 */
#include "cardservice/ConnectionReception.h"

#include <sys/socket.h>
#include <unistd.h>

namespace cardservice {

ConnectionReception::ConnectionReception(const ConnectionLimits& limits, Serve serve)
    : serve_(std::move(serve))
    , workers_(limits.workers)
    , lobby_(ConnectionLobby::Times{limits.times.floor, limits.linger},
             [this](int socket, Clock::time_point accepted) {
                 workers_.enqueue([this, socket, accepted] {
                     if (serve_(socket, accepted) == ConnectionEnd::Linger) {
                         lobby_.linger(socket);
                     } else {
                         ::shutdown(socket, SHUT_RDWR);
                         ::close(socket);
                     }
                 });
             }) {}

void ConnectionReception::shutdown() {
    // The lobby stops first, so it hands no more connections to the workers; a queued task that
    // still asks to linger then has its connection closed at once.
    lobby_.stop();
    workers_.shutdown();
}

} // namespace cardservice
