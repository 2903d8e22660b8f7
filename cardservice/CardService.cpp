#include "cardservice/CardService.h"

#include "foundation/Text.h"

#include "cardservice/BodyFraming.h"
#include "cardservice/BoundedServer.h"
#include "cardservice/ConnectionDrop.h"
#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"
#include "cardservice/Random.h"
#include "cardservice/RequestJson.h"
#include "cardservice/Scenario.h"
#include "cardservice/SecureLinks.h"

#include <algorithm>
#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

namespace cardservice {

namespace {

using foundation::Json;
namespace error = protocol::error;

constexpr std::size_t kTokenBytes = 16;
/// How old a request may be ("requestId" carries when it was made), and how far ahead of the
/// service's clock a client's may run.
constexpr auto kReplaySpan = std::chrono::minutes(10);
constexpr auto kClockSkew = std::chrono::minutes(2);
constexpr std::size_t kReplayCapacity = 4096;
constexpr std::size_t kMaximumBody = 1 << 20;
constexpr std::size_t kDroppedBodyAllowance = 8 << 20;
/// Enough workers that slow connections leave room for ordinary ones; the reserve is never held
/// by a connection slow to send its request. A request (and a TLS handshake) is slow past a
/// second; it may take ten, and a second more for each 64 KiB it delivers (26 s for the largest
/// body). A connection silent for ten seconds is closed without a worker.
constexpr ConnectionLimits kConnectionLimits{
    {std::chrono::seconds(1), std::chrono::seconds(10), 64 * 1024}, 256, 256 - 32, std::chrono::seconds(2)};
/// The longest silence while a request's header or body arrives.
constexpr auto kReadTimeout = std::chrono::seconds(3);
/// The longest a client may leave a reply unread before it is given up (a long history's reply
/// is megabytes; a client busy with the first of them still gets the rest).
constexpr auto kWriteTimeout = std::chrono::seconds(30);
/// TLS 1.2 with forward secrecy and an AEAD cipher only (TLS 1.3 has nothing else).
constexpr const char* kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20";
constexpr auto kStartTimeout = std::chrono::seconds(5);
/// What a "not Base64" fault sends: a text no Base64 decoder accepts.
constexpr std::string_view kNotBase64Body = "<<this reply is not Base64!>>";

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<crypto::KeyPair> keyPairFromPrivateHex(std::string_view hex) {
    auto decoded = crypto::hexDecode(hex);
    if (!decoded) {
        return std::nullopt;
    }
    const crypto::SecureBytes privateKey(*decoded);
    OPENSSL_cleanse(decoded->data(), decoded->size());
    auto publicKey = crypto::publicKeyOf(privateKey.span());
    if (!publicKey) {
        return std::nullopt;
    }
    return crypto::KeyPair{privateKey, std::move(*publicKey)};
}

std::string jsonBody(const Json& json) {
    return foundation::jsonText(json).value_or("{}");
}

/// "bitUrl" replies carry their errors inside "exception", where the client reads them.
std::string bitUrlErrorBody(std::string_view code, std::string_view message) {
    return jsonBody(Json{{"exception", errorBody(code, message)}});
}

template <class Server>
std::unique_ptr<BoundedServer<Server>> boundedServer(std::unique_ptr<BoundedServer<Server>> server) {
    server->limitConnections(kConnectionLimits);
    return server;
}

} // namespace

std::shared_ptr<CardService> CardService::create(IssuerState state) {
    return foundation::make<CardService>(std::move(state));
}

CardService::CardService(IssuerState state)
    : issuer_(std::move(state)) {}

CardService::~CardService() {
    stop();
}

std::optional<HostSettings> CardService::start(const Options& options) {
    if (running()) {
        fail("The card service is already running");
        return std::nullopt;
    }
    auto first = installKeys(options);
    if (!first) {
        return std::nullopt;
    }
    std::optional<SelfSignedCertificate> certificate;
    if (options.tls && !(certificate = SelfSignedCertificate::generate())) {
        fail("No certificate could be made for TLS");
        return std::nullopt;
    }
    auto server = makeServer(certificate);
    const std::string host = "127.0.0.1";
    const int port = !server            ? -1
                     : options.port > 0 ? (server->bind_to_port(host, options.port) ? options.port : -1)
                                        : server->bind_to_any_port(host);
    // The library listens with a backlog of 5, which drops connections in a burst; a second
    // listen() on the bound socket raises it.
    if (port > 0 && listener_ >= 0) {
        listen(listener_, SOMAXCONN);
    }
    if (port <= 0) {
        fail("Could not listen on " + host + (options.port > 0 ? ":" + std::to_string(options.port) : ""));
        return std::nullopt;
    }
    {
        std::lock_guard lock(mutex_);
        sessions_.assign(1, std::move(*first));
        nextSessionId_ = 2;
        certificate_ = std::move(certificate);
        port_ = port;
        lastError_.clear();
    }
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    httplib::Server* listening = server.get();
    server_ = std::move(server);
    thread_ = std::thread([listening] { listening->listen_after_bind(); });
    // stop() only reaches a server that is already accepting, so wait for that here.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!listening->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return hostSettings();
}

std::optional<Session> CardService::installKeys(const Options& options) {
    std::optional<crypto::KeyPair> serviceKeys =
        options.servicePrivateKeyHex ? keyPairFromPrivateHex(*options.servicePrivateKeyHex) : std::nullopt;
    if (options.servicePrivateKeyHex && !serviceKeys) {
        fail("The service private key is not a valid raw X9.63 private key");
        return std::nullopt;
    }
    std::optional<crypto::KeyPair> appKeys;
    std::optional<crypto::Bytes> appPublicKey;
    if (options.appPublicKeyHex) {
        appPublicKey = crypto::hexDecode(*options.appPublicKeyHex);
    } else if ((appKeys = crypto::generateP256KeyPair())) {
        appPublicKey = appKeys->publicKey;
    }
    if (!appPublicKey) {
        fail("The app public key is not valid hex, or no key pair could be made");
        return std::nullopt;
    }
    std::optional<Session> first;
    {
        std::lock_guard lock(mutex_);
        options_ = options;
        options_.servicePrivateKeyHex.reset(); // the key lives on in the session, wiped with it
        appPublicKey_ = *appPublicKey;
        appPrivateKey_ = appKeys ? std::optional(appKeys->privateKey) : std::nullopt;
        first = makeSession(1, std::move(serviceKeys), false);
    }
    if (!first) {
        fail("The service key and the app public key do not agree (ECDH failed)");
    }
    return first;
}

std::unique_ptr<httplib::Server>
CardService::makeServer(const std::optional<SelfSignedCertificate>& certificate) {
    std::unique_ptr<httplib::Server> server;
    if (certificate) {
        auto secure = boundedServer(std::make_unique<BoundedServer<httplib::SSLServer>>(
            certificate->certificate(), certificate->privateKey()));
        SSL_CTX* context = secure->ssl_context();
        if (context == nullptr || SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
            SSL_CTX_set_cipher_list(context, kTls12Ciphers) != 1) {
            return nullptr;
        }
        server = std::move(secure);
    } else {
        server = boundedServer(std::make_unique<BoundedServer<httplib::Server>>());
    }
    if (!server->is_valid()) {
        return nullptr;
    }
    server->set_payload_max_length(kMaximumBody);
    server->set_read_timeout(kReadTimeout);
    server->set_write_timeout(kWriteTimeout);
    // Small replies on kept-alive connections would otherwise wait for Nagle's delayed ACK.
    server->set_tcp_nodelay(true);
    // Address reuse lets a restart take its port back at once; port sharing (the library's
    // default) would let a second service on the same port split the requests silently.
    listener_ = -1;
    server->set_socket_options([this](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener_ = socket;
    });
    // Every request is judged on its head before its body is read; a client that waits for
    // "100 Continue" before it sends the body gets the refusal instead.
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return answerHead(request, response) ? httplib::Server::HandlerResponse::Handled
                                             : httplib::Server::HandlerResponse::Unhandled;
    });
    server->set_expect_100_continue_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            return answerHead(request, response) ? response.status : 100;
        });
    server->Post(".*",
                 [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& content) { receive(request, response, content); });
    return server;
}

void CardService::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCondition_.notify_all();
    if (server_) {
        server_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    server_.reset();
    std::lock_guard lock(mutex_);
    port_ = 0;
}

bool CardService::running() const {
    std::lock_guard lock(mutex_);
    return port_ != 0;
}

int CardService::port() const {
    std::lock_guard lock(mutex_);
    return port_;
}

std::string CardService::baseUrl() const {
    std::lock_guard lock(mutex_);
    return baseUrlLocked();
}

std::string CardService::baseUrlLocked() const {
    return std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string CardService::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

HostSettings CardService::hostSettings() const {
    std::lock_guard lock(mutex_);
    return sessions_.empty() ? HostSettings{} : settingsOf(sessions_.front());
}

HostSettings CardService::currentSettings() const {
    std::lock_guard lock(mutex_);
    return sessions_.empty() ? HostSettings{} : settingsOf(sessions_.back());
}

std::optional<crypto::SecretText> CardService::appPrivateKeyHex() const {
    std::lock_guard lock(mutex_);
    if (!appPrivateKey_) {
        return std::nullopt;
    }
    return crypto::hexEncodeSecret(appPrivateKey_->span());
}

IssuerState CardService::state() const {
    std::lock_guard lock(mutex_);
    return issuer_.state();
}

void CardService::updateState(const std::function<void(IssuerState&)>& change) {
    std::lock_guard lock(mutex_);
    change(issuer_.state());
}

bool CardService::applyScenario(std::string_view text) {
    const auto scenario = Scenario::parse(text);
    if (!scenario) {
        return false;
    }
    std::lock_guard lock(mutex_);
    scenario->applyTo(issuer_.state());
    for (const auto& [operation, fault] : scenario->faults()) {
        faults_.insert_or_assign(operation, fault);
    }
    return true;
}

void CardService::setFault(std::string_view operation, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.insert_or_assign(std::string(operation), std::move(fault));
}

void CardService::clearFault(std::string_view operation) {
    std::lock_guard lock(mutex_);
    if (const auto found = faults_.find(operation); found != faults_.end()) {
        faults_.erase(found);
    }
}

void CardService::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

bool CardService::answerHead(const httplib::Request& request, httplib::Response& response) {
    const BodyFraming framing = bodyFramingOf(request, kMaximumBody);
    std::optional<Answer> refusal;
    if (framing == BodyFraming::Invalid) {
        refusal =
            Answer{400, errorBodyText(error::kMalformedRequest, "The request body's framing is not valid")};
    } else if (framing == BodyFraming::TooLarge) {
        refusal = Answer{413, errorBodyText(error::kTooLarge, "The request body is too large")};
    } else if (request.method == "POST") {
        refusal = refusalOfUnauthenticated(request);
    }
    if (!refusal && request.method == "POST") {
        return false;
    }
    // Whatever body the refused request carries is never read: the connection ends after the
    // answer, as it must when the body's end cannot be told.
    if (carriesBody(request, framing)) {
        closeConnectionAfterReply();
        response.set_header("Connection", "close");
    }
    if (!refusal) {
        handle(request, response);
        return true;
    }
    response.status = refusal->status;
    response.set_content(refusal->body, "application/json");
    log_.complete(log_.add(loggedRequestOf(request)), refusal->status);
    return true;
}

void CardService::receive(const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& content) {
    // Authenticated, and framed within the limit (see `answerHead`).
    httplib::Request bounded = request;
    // The library bounds only bodies with a Content-Length; a chunked one is bounded here, as
    // it arrives. Past the limit the rest is read and dropped, up to an allowance: a client that
    // sends its whole body before it reads then still gets the 413, which a close on unread data
    // would lose to a reset.
    std::size_t received = 0;
    std::size_t dropped = 0;
    const bool complete = content([&](const char* data, std::size_t length) {
        if (dropped == 0 && length <= kMaximumBody - received) {
            received += length;
            bounded.body.append(data, length);
            return true;
        }
        dropped += length;
        return dropped <= kDroppedBodyAllowance;
    });
    if (!complete || dropped > 0) {
        if (!complete) {
            closeConnectionAfterReply(); // what is left of the body cannot be told from a next request
        }
        response.status = dropped > 0 ? 413 : 400;
        response.set_content(
            dropped > 0 ? errorBodyText(error::kTooLarge, "The request body is too large")
                        : errorBodyText(error::kMalformedRequest, "The request body could not be read"),
            "application/json");
        log_.complete(log_.add(loggedRequestOf(request)), response.status);
        return;
    }
    handle(bounded, response);
}

std::optional<CardService::Answer>
CardService::refusalOfUnauthenticated(const httplib::Request& request) const {
    const bool tenantKnown =
        request.get_header_value(std::string(protocol::kTenantHeader)) == options_.tenantName;
    if (isBitUrl(request)) {
        if (!tenantKnown) {
            return Answer{401, bitUrlErrorBody(error::kUnauthorised, "The tenant is not known")};
        }
        return std::nullopt;
    }
    const auto address = ServiceAddress::fromTarget(request.target);
    const auto session = address ? sessionFor(*address) : std::nullopt;
    if (!session || !sameSecret(session->address.token, address->token)) {
        return Answer{401, errorBodyText(error::kUnauthorised, "The service address is not valid")};
    }
    const std::string token = request.get_header_value(std::string(protocol::kTokenHeader));
    if (!sameSecret(token, session->address.token)) {
        return Answer{401, errorBodyText(error::kUnauthorised, "The request token is not valid")};
    }
    if (!tenantKnown) {
        return Answer{401, errorBodyText(error::kUnauthorised, "The tenant is not known")};
    }
    return std::nullopt;
}

bool CardService::isBitUrl(const httplib::Request& request) {
    return foundation::percentDecoded(request.target) == protocol::kBitUrlPath;
}

LoggedRequest CardService::loggedRequestOf(const httplib::Request& request) {
    LoggedRequest entry;
    entry.method = request.method;
    entry.target = request.target;
    if (isBitUrl(request)) {
        entry.endPoint = protocol::op::kBitUrl;
    }
    for (const auto& [name, value] : request.headers) {
        entry.headers.emplace_back(name, value);
    }
    return entry;
}

void CardService::handle(const httplib::Request& request, httplib::Response& response) {
    LoggedRequest entry = loggedRequestOf(request);
    std::uint64_t sequence = 0;
    if (request.method != "POST") {
        log_.complete(log_.add(std::move(entry)), 405);
        response.status = 405;
        response.set_content(errorBodyText(error::kMalformedRequest, "Requests are sent with POST"),
                             "application/json");
        return;
    }
    const Answer answer = isBitUrl(request) ? answerBitUrl(request, entry, sequence)
                                            : answerOperation(request, entry, sequence);
    if (sequence == 0) {
        sequence = log_.add(std::move(entry));
    }
    if (answer.drop && dropConnection(request)) {
        log_.complete(sequence, 0);
        return;
    }
    response.status = answer.status;
    if (answer.challenge) {
        response.set_header("WWW-Authenticate", "Bearer realm=\"card service\"");
    }
    if (!answer.body.empty()) {
        response.set_content(answer.body, answer.contentType);
    }
    log_.complete(sequence, answer.status);
}

CardService::Answer CardService::answerOperation(const httplib::Request& request, LoggedRequest& entry,
                                                 std::uint64_t& sequence) {
    const auto rejection = [&](int status, std::string_view code, std::string_view message) {
        sequence = log_.add(entry);
        return Answer{status, errorBodyText(code, message)};
    };
    // Authenticated when its body was read; a session gone since then is refused all the same.
    const auto address = ServiceAddress::fromTarget(request.target);
    const auto session = address ? sessionFor(*address) : std::nullopt;
    if (!session) {
        return rejection(401, error::kUnauthorised, "The service address is not valid");
    }

    const DecodedRequest decoded = session->codec.decodeRequest(request.body);
    switch (decoded.error) {
    case RequestError::None:
        break;
    case RequestError::UnknownOperation:
        entry.endPoint = decoded.envelope.endPoint;
        entry.request = *decoded.decrypted;
        entry.deviceId = decoded.envelope.deviceId;
        return rejection(404, error::kUnknownOperation, "Unknown operation");
    case RequestError::MalformedBody:
    case RequestError::Undecryptable:
    case RequestError::MalformedEnvelope:
        // One answer for every way a body fails to open, so that none tells its kind.
        return rejection(400, error::kMalformedRequest, "The request could not be read");
    }
    entry.endPoint = decoded.envelope.endPoint;
    entry.request = decoded.envelope.request;
    entry.deviceId = decoded.envelope.deviceId;
    if (!admit(*session, decoded.envelope.request.at("requestId").get<std::string>(),
               decoded.envelope.deviceId.value_or(""))) {
        return rejection(409, error::kReplayed, "The request was already received, or is too old");
    }
    sequence = log_.add(entry);

    const auto fault = takeFault(decoded.envelope.endPoint);
    if (auto replaced = faultAnswer(fault)) {
        return *replaced;
    }
    OperationResult result;
    if (auto record = fault ? fault->replacedRecord() : std::nullopt) {
        result.body = std::move(*record);
    } else {
        std::lock_guard lock(mutex_);
        result =
            issuer_.perform(decoded.envelope, session->secureLink, session->address.sessionId, clockNow());
    }
    if (result.status != 200) {
        return Answer{result.status, jsonBody(result.body)};
    }
    Answer answer{200, "", "text/plain"};
    if (fault && fault->kind == Fault::Kind::NotBase64) {
        answer.body = kNotBase64Body;
        return answer;
    }
    std::optional<EnvelopeCodec> codec = session->codec;
    if (fault && fault->kind == Fault::Kind::WrongKey) {
        const auto otherKeys = crypto::generateP256KeyPair();
        codec =
            otherKeys ? EnvelopeCodec::forKeys(otherKeys->privateKey.span(), appPublicKey_) : std::nullopt;
    }
    answer.body = codec ? codec->sealReply(result.body).value_or(std::string(kNotBase64Body))
                        : std::string(kNotBase64Body);
    return answer;
}

CardService::Answer CardService::answerBitUrl(const httplib::Request& request, LoggedRequest& entry,
                                              std::uint64_t& sequence) {
    entry.endPoint = protocol::op::kBitUrl;
    const auto body = parseRequestJson(request.body);
    if (body) {
        entry.request = *body;
    }
    sequence = log_.add(entry);
    const bool wellFormed = body && body->is_object() && body->value("endPoint", Json()) == Json(true);
    if (!wellFormed) {
        return Answer{400, bitUrlErrorBody(error::kMalformedRequest, "The secure link request is not valid")};
    }
    const auto fault = takeFault(std::string(protocol::op::kBitUrl));
    if (auto replaced = faultAnswer(fault)) {
        return *replaced;
    }
    if (fault && fault->kind == Fault::Kind::NotBase64) {
        return Answer{200, std::string(kNotBase64Body), "text/plain"};
    }
    if (auto record = fault ? fault->replacedRecord() : std::nullopt) {
        return Answer{200, jsonBody(*record)};
    }
    std::optional<Session> session;
    {
        std::lock_guard lock(mutex_);
        session = makeSession(nextSessionId_++, std::nullopt, true);
        // A wrong-key fault hands out a key and an address that the service never installs.
        if (session && !(fault && fault->kind == Fault::Kind::WrongKey)) {
            SecureLinks::makeRoomForNewLink(sessions_);
            sessions_.push_back(*session);
        }
    }
    if (!session) {
        return Answer{500, bitUrlErrorBody(error::kForced, "No secure link could be opened")};
    }
    const std::string url = session->address.url(baseUrl());
    const Json reply{{"result",
                      {{"secureUrl", url},
                       {"publicKey", crypto::hexEncode(session->serviceKeys.publicKey)},
                       {"url", url}}}};
    return Answer{200, jsonBody(reply)};
}

std::optional<CardService::Answer> CardService::faultAnswer(const std::optional<Fault>& fault) {
    if (!fault) {
        return std::nullopt;
    }
    if (fault->delay.count() > 0 && !pause(fault->delay)) {
        return Answer{503, "", "text/plain", true};
    }
    switch (fault->kind) {
    case Fault::Kind::Status:
        return Answer{fault->status, fault->body};
    case Fault::Kind::Drop:
        return Answer{0, "", "text/plain", true};
    case Fault::Kind::Unauthenticated:
        return Answer{401, "", "text/plain", false, true};
    case Fault::Kind::DelayOnly:
    case Fault::Kind::NotBase64:
    case Fault::Kind::WrongKey:
    case Fault::Kind::Record:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Fault> CardService::takeFault(const std::string& operation) {
    std::lock_guard lock(mutex_);
    const auto found = faults_.find(operation);
    if (found == faults_.end()) {
        return std::nullopt;
    }
    Fault fault = found->second;
    if (found->second.times && --*found->second.times <= 0) {
        faults_.erase(found);
    }
    return fault;
}

bool CardService::pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(stopMutex_);
    return !stopCondition_.wait_for(lock, delay, [this] { return stopping_; });
}

std::optional<Session> CardService::makeSession(int id, std::optional<crypto::KeyPair> keys,
                                                bool secureLink) const {
    if (!keys) {
        keys = crypto::generateP256KeyPair();
    }
    const auto token = randomHex(kTokenBytes);
    if (!keys || !token) {
        return std::nullopt;
    }
    auto codec = EnvelopeCodec::forKeys(keys->privateKey.span(), appPublicKey_);
    if (!codec) {
        return std::nullopt;
    }
    return Session{ServiceAddress{id, *token},
                   std::move(*keys),
                   std::move(*codec),
                   secureLink,
                   std::chrono::steady_clock::now(),
                   std::make_shared<ReplayWindow>(kReplaySpan, kClockSkew, kReplayCapacity),
                   ""};
}

bool CardService::admit(const Session& session, const std::string& requestId, const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    SecureLinks::markUsed(sessions_, session.address.sessionId, deviceId, std::chrono::steady_clock::now());
    return session.replays->admit(requestId, clockNow());
}

ReplayWindow::Clock::time_point CardService::clockNow() const {
    return options_.clock
               ? ReplayWindow::Clock::time_point(std::chrono::duration_cast<ReplayWindow::Clock::duration>(
                     std::chrono::duration<double>(options_.clock().timeIntervalSince1970())))
               : ReplayWindow::Clock::now();
}

std::optional<Session> CardService::sessionFor(const ServiceAddress& address) const {
    std::lock_guard lock(mutex_);
    for (const auto& session : sessions_) {
        if (session.address.sessionId == address.sessionId) {
            return session;
        }
    }
    return std::nullopt;
}

HostSettings CardService::settingsOf(const Session& session) const {
    HostSettings settings;
    const std::string base =
        std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    settings.dynamicURLString = session.address.url(base);
    settings.serverPublicString = crypto::hexEncode(session.serviceKeys.publicKey);
    if (appPrivateKey_) {
        settings.privateKeyString = crypto::hexEncodeSecret(appPrivateKey_->span());
    }
    if (certificate_) {
        settings.certificatePem = certificate_->pem();
    }
    settings.nuvTenantName = options_.tenantName;
    const auto& card = issuer_.state().card;
    settings.nuvCDParams = Json{{"entityId", card.entityId}, {"kitNo", card.kitNo}};
    return settings;
}

void CardService::fail(std::string message) {
    std::lock_guard lock(mutex_);
    lastError_ = std::move(message);
}

} // namespace cardservice
