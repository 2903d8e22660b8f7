#include "cardservice/CardService.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"
#include "cardservice/Random.h"
#include "cardservice/RequestJson.h"
#include "cardservice/Scenario.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <limits>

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
/// What a connection may cost: a request's head, its body, its time. Connections are held by the
/// server's event loop, idle or slow alike; only handlers take a worker.
const HttpLimits kHttpLimits;
/// What a "not Base64" fault sends: a text no Base64 decoder accepts.
constexpr std::string_view kNotBase64Body = "<<this reply is not Base64!>>";
constexpr std::string_view kNoLinkNow = "No secure link can be opened now. Please try again later";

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
    auto links = LinkSeal::create();
    if (!links) {
        fail("No secret could be made for secure links");
        return std::nullopt;
    }
    std::string error;
    auto server = HttpServer::start(options.port, certificate ? &*certificate : nullptr, kHttpLimits,
                                    handlers(), error);
    if (!server) {
        fail(error);
        return std::nullopt;
    }
    {
        std::lock_guard lock(mutex_);
        sessions_.assign(1, std::move(*first));
        links_ = std::move(links);
        newestLink_.reset();
        nextSessionId_ = 2;
        certificate_ = std::move(certificate);
        port_ = server->port();
        lastError_.clear();
    }
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    server_ = std::move(server);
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

HttpHandlers CardService::handlers() {
    return HttpHandlers{[this](const HttpRequest& head) { return answerHead(head); },
                        [this](const HttpRequest& request) { return handle(request); },
                        [this](const HttpRequest& head, int status) {
                            log_.complete(log_.add(loggedRequestOf(head)), status);
                        }};
}

void CardService::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCondition_.notify_all();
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
    return sessions_.empty() ? HostSettings{}
                             : settingsOf(sessions_.front().address, sessions_.front().serviceKeys.publicKey);
}

HostSettings CardService::currentSettings() const {
    {
        std::lock_guard lock(mutex_);
        if (newestLink_) {
            return settingsOf(newestLink_->first, newestLink_->second);
        }
    }
    return hostSettings();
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

HeadJudgement CardService::answerHead(const HttpRequest& head) {
    if (head.method != "POST") {
        return {handle(head)};
    }
    HeadJudgement judgement = judgeCredentials(head);
    if (judgement.refusal) {
        log_.complete(log_.add(loggedRequestOf(head)), judgement.refusal->status);
    }
    return judgement;
}

HeadJudgement CardService::judgeCredentials(const HttpRequest& request) const {
    // Of two, a reader in front of the service may have judged the other: neither is taken.
    if (request.headerCount(protocol::kTenantHeader) > 1 || request.headerCount(protocol::kTokenHeader) > 1) {
        constexpr std::string_view kRepeated = "The request head could not be read";
        return {HttpReply{400, isBitUrl(request) ? bitUrlErrorBody(error::kMalformedRequest, kRepeated)
                                                 : errorBodyText(error::kMalformedRequest, kRepeated)}};
    }
    const bool tenantKnown = request.header(protocol::kTenantHeader) == options_.tenantName;
    if (isBitUrl(request)) {
        if (!tenantKnown) {
            return {HttpReply{401, bitUrlErrorBody(error::kUnauthorised, "The tenant is not known")}};
        }
        return {std::nullopt, kBitUrlBodyLimit, false}; // anyone who knows the tenant may ask
    }
    const auto address = ServiceAddress::fromTarget(request.target);
    const auto session = address ? sessionFor(*address) : std::nullopt;
    // A link made and not used yet is held nowhere: its address proves itself.
    const bool validAddress =
        session ? sameSecret(session->address.token, address->token) : address && linkOpens(*address);
    if (!validAddress) {
        return {HttpReply{401, errorBodyText(error::kUnauthorised, "The service address is not valid")}};
    }
    const std::string token = request.header(protocol::kTokenHeader);
    if (!sameSecret(token, address->token)) {
        return {HttpReply{401, errorBodyText(error::kUnauthorised, "The request token is not valid")}};
    }
    if (!tenantKnown) {
        return {HttpReply{401, errorBodyText(error::kUnauthorised, "The tenant is not known")}};
    }
    // A link no device has used yet went to whoever asked "bitUrl": its token proves nothing.
    const bool provenToken = session && (!session->secureLink || !session->deviceId.empty());
    return {std::nullopt,
            kOperationBodyLimit,
            provenToken,
            {address->sessionId, session ? session->deviceId : std::string()}};
}

bool CardService::isBitUrl(const HttpRequest& request) {
    return request.target == protocol::kBitUrlPath; // as sent, as for every operation address
}

LoggedRequest CardService::loggedRequestOf(const HttpRequest& request) {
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

HttpReply CardService::handle(const HttpRequest& request) {
    LoggedRequest entry = loggedRequestOf(request);
    std::uint64_t sequence = 0;
    if (request.method != "POST") {
        log_.complete(log_.add(std::move(entry)), 405);
        return HttpReply{405, errorBodyText(error::kMalformedRequest, "Requests are sent with POST")};
    }
    // Returned without a copy: a long history's reply is megabytes.
    HttpReply answer = isBitUrl(request) ? answerBitUrl(request, entry, sequence)
                                         : answerOperation(request, entry, sequence);
    if (sequence == 0) {
        sequence = log_.add(std::move(entry));
    }
    log_.complete(sequence, answer.drop ? 0 : answer.status);
    return answer;
}

HttpReply CardService::answerOperation(const HttpRequest& request, LoggedRequest& entry,
                                       std::uint64_t& sequence) {
    const auto rejection = [&](int status, std::string_view code, std::string_view message) {
        sequence = log_.add(entry);
        return HttpReply{status, errorBodyText(code, message)};
    };
    // Authenticated when its body was read; a session gone since then is refused all the same.
    const auto address = ServiceAddress::fromTarget(request.target);
    auto session = address ? sessionFor(*address) : std::nullopt;
    const bool firstUse = !session && address && linkOpens(*address);
    if (firstUse) {
        session = unheldLink(*address);
    }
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
    // Only the app could have sealed this body: from now on the service holds the link.
    if (firstUse && !(session = holdLink(*session))) {
        return rejection(503, error::kTooManyAttempts, kNoLinkNow);
    }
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
        return HttpReply{result.status, jsonBody(result.body)};
    }
    if (fault && fault->kind == Fault::Kind::Reshaped) {
        // A page of transactions comes as text: it is reshaped as the object it holds.
        if (result.bodyText) {
            result.body = Json::parse(*result.bodyText, nullptr, false);
            result.bodyText.reset();
        }
        fault->reshape(result.body);
    }
    HttpReply answer{200, "", "text/plain"};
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
    auto sealed = !codec            ? std::nullopt
                  : result.bodyText ? codec->seal(*result.bodyText)
                                    : codec->sealReply(result.body);
    answer.body = std::move(sealed).value_or(std::string(kNotBase64Body));
    return answer;
}

HttpReply CardService::answerBitUrl(const HttpRequest& request, LoggedRequest& entry,
                                    std::uint64_t& sequence) {
    entry.endPoint = protocol::op::kBitUrl;
    const auto body = parseRequestJson(request.body);
    if (body) {
        entry.request = *body;
    }
    sequence = log_.add(entry);
    const bool wellFormed = body && body->is_object() && body->value("endPoint", Json()) == Json(true);
    if (!wellFormed) {
        return HttpReply{400,
                         bitUrlErrorBody(error::kMalformedRequest, "The secure link request is not valid")};
    }
    const auto fault = takeFault(std::string(protocol::op::kBitUrl));
    if (auto replaced = faultAnswer(fault)) {
        return *replaced;
    }
    if (fault && fault->kind == Fault::Kind::NotBase64) {
        return HttpReply{200, std::string(kNotBase64Body), "text/plain"};
    }
    if (auto record = fault ? fault->replacedRecord() : std::nullopt) {
        return HttpReply{200, jsonBody(*record)};
    }
    std::optional<ServiceAddress> address;
    std::optional<crypto::KeyPair> keys;
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        full = !SecureLinks::roomForNewLink(sessions_, std::chrono::steady_clock::now()) ||
               nextSessionId_ == std::numeric_limits<int>::max();
        if (!full && fault && fault->kind == Fault::Kind::WrongKey) {
            // A key and an address that the service never made.
            address = ServiceAddress{nextSessionId_++, randomHex(kTokenBytes).value_or("0")};
            keys = crypto::generateP256KeyPair();
        } else if (!full) {
            address = links_->address(nextSessionId_++, clockNow());
            keys = links_->keysOf(*address);
            if (keys) {
                newestLink_.emplace(*address, keys->publicKey);
            }
        }
    }
    if (full) {
        return HttpReply{503, bitUrlErrorBody(error::kTooManyAttempts, kNoLinkNow)};
    }
    if (!keys) {
        return HttpReply{500, bitUrlErrorBody(error::kForced, "No secure link could be opened")};
    }
    const std::string url = address->url(baseUrl());
    Json reply{
        {"result", {{"secureUrl", url}, {"publicKey", crypto::hexEncode(keys->publicKey)}, {"url", url}}}};
    if (fault && fault->kind == Fault::Kind::Reshaped) {
        fault->reshape(reply);
    }
    return HttpReply{200, jsonBody(reply)};
}

std::optional<HttpReply> CardService::faultAnswer(const std::optional<Fault>& fault) {
    if (!fault) {
        return std::nullopt;
    }
    if (fault->delay.count() > 0 && !pause(fault->delay)) {
        return HttpReply::dropped();
    }
    switch (fault->kind) {
    case Fault::Kind::Status:
        return HttpReply{fault->status, fault->body};
    case Fault::Kind::Drop:
        return HttpReply::dropped();
    case Fault::Kind::Unauthenticated: {
        HttpReply challenge(401, "", "text/plain");
        challenge.headers.emplace_back("WWW-Authenticate", "Bearer realm=\"card service\"");
        return challenge;
    }
    case Fault::Kind::DelayOnly:
    case Fault::Kind::NotBase64:
    case Fault::Kind::WrongKey:
    case Fault::Kind::Record:
    case Fault::Kind::Reshaped:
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
    if (found->second.skipped > 0) {
        --found->second.skipped;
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
    return sessionOf(ServiceAddress{id, *token}, std::move(*keys), secureLink);
}

std::optional<Session> CardService::sessionOf(ServiceAddress address, crypto::KeyPair keys,
                                              bool secureLink) const {
    auto codec = EnvelopeCodec::forKeys(keys.privateKey.span(), appPublicKey_);
    if (!codec) {
        return std::nullopt;
    }
    return Session{std::move(address),
                   std::move(keys),
                   std::move(*codec),
                   secureLink,
                   std::chrono::steady_clock::now(),
                   std::make_shared<ReplayWindow>(kReplaySpan, kClockSkew, kReplayCapacity),
                   ""};
}

bool CardService::admit(const Session& session, const std::string& requestId, const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    SecureLinks::markUsed(sessions_, session.address.sessionId, deviceId, std::chrono::steady_clock::now(),
                          retiring());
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

bool CardService::linkOpens(const ServiceAddress& address) const {
    std::lock_guard lock(mutex_);
    return links_ && links_->opens(address, clockNow());
}

std::optional<Session> CardService::unheldLink(const ServiceAddress& address) const {
    std::lock_guard lock(mutex_);
    auto keys = links_ ? links_->keysOf(address) : std::nullopt;
    return keys ? sessionOf(address, std::move(*keys), true) : std::nullopt;
}

std::optional<Session> CardService::holdLink(const Session& link) {
    std::lock_guard lock(mutex_);
    const auto held = std::find_if(sessions_.begin(), sessions_.end(), [&](const Session& session) {
        return session.address.sessionId == link.address.sessionId;
    });
    if (held != sessions_.end()) {
        return *held; // another request used it first
    }
    if (!SecureLinks::makeRoomForNewLink(sessions_, std::chrono::steady_clock::now(), retiring())) {
        return std::nullopt;
    }
    sessions_.push_back(link);
    return link;
}

SecureLinks::Dropped CardService::retiring() {
    return [this, now = clockNow()](const Session& dropped) { links_->retire(dropped.address, now); };
}

HostSettings CardService::settingsOf(const ServiceAddress& address, const crypto::Bytes& publicKey) const {
    HostSettings settings;
    settings.dynamicURLString = address.url(baseUrlLocked());
    settings.serverPublicString = crypto::hexEncode(publicKey);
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
