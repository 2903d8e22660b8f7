#pragma once

#include "cardservice/CardServiceOptions.h"
#include "cardservice/Fault.h"
#include "cardservice/HostSettings.h"
#include "cardservice/HttpServer.h"
#include "cardservice/Issuer.h"
#include "cardservice/LinkSeal.h"
#include "cardservice/RequestLog.h"
#include "cardservice/SecureLinks.h"
#include "cardservice/SelfSignedCertificate.h"
#include "cardservice/Session.h"
#include "foundation/Object.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardservice {

/// The local issuer card service: an HTTP(S) server on 127.0.0.1, on its own threads, that speaks
/// the card-service wire protocol, keeps a small issuer's state, follows scripted scenarios and
/// faults, and logs every request it receives. Every public member is thread-safe.
class CardService : public foundation::Object {
    FOUNDATION_OBJECT(CardService)
public:
    using Options = CardServiceOptions;

    /// The longest "bitUrl" body: the host's card parameters and "endPoint", a few dozen bytes as
    /// the app sends them, with room for a host that passes many more.
    static constexpr std::size_t kBitUrlBodyLimit = 8 * 1024;
    /// The longest body of an encrypted operation: the same parameters ("cardDetails" sends them
    /// all) and a few fields in an envelope, encrypted and in Base64, a third longer again.
    static constexpr std::size_t kOperationBodyLimit = 16 * 1024;

    static std::shared_ptr<CardService> create(IssuerState state = {});
    ~CardService() override;

    /// Starts serving; the matching host settings, or nothing (`lastError()` says why).
    std::optional<HostSettings> start(const Options& options = {});
    /// Stops serving and joins the server's threads; pending delays end at once.
    void stop();
    bool running() const;
    int port() const;
    /// "http(s)://127.0.0.1:<port>".
    std::string baseUrl() const;
    std::string lastError() const;

    /// The settings of the first session (what a host is configured with; valid for the
    /// service's life, also after "bitUrl" opened newer sessions).
    HostSettings hostSettings() const;
    /// The newest secure link's URL and public key ("bitUrl" makes a new one); the host's before any.
    HostSettings currentSettings() const;
    /// The app's raw private key (hex) when the service generated it; tests act as the client.
    std::optional<crypto::SecretText> appPrivateKeyHex() const;

    /// A copy of the issuer's state, and a scripted change of it.
    IssuerState state() const;
    void updateState(const std::function<void(IssuerState&)>& change);

    /// Applies a scenario text (see `Scenario`); false, changing nothing, when it does not parse.
    bool applyScenario(std::string_view scenario);
    /// The fault of one operation ("endPoint" name or "bitUrl"), replacing an earlier one.
    void setFault(std::string_view operation, Fault fault);
    void clearFault(std::string_view operation);
    void clearFaults();

    RequestLog& requestLog() { return log_; }
    const RequestLog& requestLog() const { return log_; }

protected:
    explicit CardService(IssuerState state);

private:
    /// Reads the keys of the options and makes the host's session from them.
    std::optional<Session> installKeys(const Options& options);
    /// What the server asks of the service, routed to the members below.
    HttpHandlers handlers();
    /// Answers a request that needs no body read: a method other than POST, a POST not
    /// authenticated. For the rest, whose bodies are then read, how long they may be.
    HeadJudgement answerHead(const HttpRequest& head);
    /// What a head's credentials allow (session, token and tenant; for "bitUrl" the tenant
    /// alone): a refusal, or the body the request may carry and whether its token is one that
    /// only the app could have used.
    HeadJudgement judgeCredentials(const HttpRequest& request) const;
    static bool isBitUrl(const HttpRequest& request);
    static LoggedRequest loggedRequestOf(const HttpRequest& request);
    HttpReply handle(const HttpRequest& request);
    HttpReply answerOperation(const HttpRequest& request, LoggedRequest& entry, std::uint64_t& sequence);
    HttpReply answerBitUrl(const HttpRequest& request, LoggedRequest& entry, std::uint64_t& sequence);
    /// Waits out the fault's delay and gives the answer that replaces the operation, if any.
    std::optional<HttpReply> faultAnswer(const std::optional<Fault>& fault);
    std::optional<Fault> takeFault(const std::string& operation);
    /// Waits; false when the service stops meanwhile.
    bool pause(std::chrono::milliseconds delay);

    /// A session with a random token, and keys of its own unless given.
    std::optional<Session> makeSession(int id, std::optional<crypto::KeyPair> keys, bool secureLink) const;
    /// The session of `address` under `keys`; nothing when they do not agree with the app's key.
    std::optional<Session> sessionOf(ServiceAddress address, crypto::KeyPair keys, bool secureLink) const;
    /// The session the service holds at `address`.
    std::optional<Session> sessionFor(const ServiceAddress& address) const;
    /// `address` is a link this service made, not used yet and still within its first-use time.
    bool linkOpens(const ServiceAddress& address) const;
    /// The session of such a link, made from its address, not held.
    std::optional<Session> unheldLink(const ServiceAddress& address) const;
    /// Holds a link at its first use; the session held (another request's, when one came first),
    /// or nothing when there is no room.
    std::optional<Session> holdLink(const Session& link);
    /// What tells the seal of the links that give way. Needs `mutex_`.
    SecureLinks::Dropped retiring();
    /// Marks the session used by the device; false when the request id is a replay, or its time lies outside
    /// the window.
    bool admit(const Session& session, const std::string& requestId, const std::string& deviceId);
    /// The time requests are judged by (the options' clock, or the system's). Needs `mutex_`.
    ReplayWindow::Clock::time_point clockNow() const;
    HostSettings settingsOf(const ServiceAddress& address, const crypto::Bytes& publicKey) const;
    std::string baseUrlLocked() const;
    void fail(std::string message);

    mutable std::mutex mutex_; // guards everything below up to the log
    Options options_;
    Issuer issuer_;
    std::map<std::string, Fault, std::less<>> faults_;
    /// The host's session and the secure links used so far.
    std::vector<Session> sessions_;
    std::optional<LinkSeal> links_;
    /// The newest link made, for `currentSettings`: its address and public key.
    std::optional<std::pair<ServiceAddress, crypto::Bytes>> newestLink_;
    int nextSessionId_ = 1;
    crypto::Bytes appPublicKey_;
    std::optional<crypto::SecureBytes> appPrivateKey_;
    std::optional<SelfSignedCertificate> certificate_;
    std::string lastError_;
    int port_ = 0;

    RequestLog log_;

    std::mutex stopMutex_;
    std::condition_variable stopCondition_;
    bool stopping_ = false;

    std::unique_ptr<HttpServer> server_;
};

} // namespace cardservice
