#pragma once

#include "Quelvarin/models/ErrorModel.h"
#include "Quelvarin/service/NuvWebServiceClass.h"
#include "Quelvarin/service/ReplyOutcome.h"
#include "Quelvarin/service/ServicePaths.h"
#include "crypto/PrivateKey.h"
#include "crypto/PublicKey.h"
#include "crypto/SecretText.h"
#include "crypto/SecureBytes.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "foundation/JsonMapper.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quelvarin {

/// How a card-service operation's request travels beyond its inner fields.
struct CardServiceRequestOptions {
    /// "fetchQna" is the one operation whose envelope carries no "deviceId".
    bool sendsDeviceId = true;
    /// The request layer's path: empty for every operation but "fetchTransactions".
    std::string_view path = emptyPath;
    /// Runs on the main queue, in place of the completion, when the request layer drops the reply
    /// ("Unauthenticated.").
    std::function<void()> onDropped = {};
};

/// The procedure every screen's card-service operations follow, held once per screen with the key
/// material and service URL that the screen copied from the entry object when it was made.
///
/// A request: the inner request (the operation's fields and "requestId") is wrapped as
/// {"request", "endPoint", "deviceId"}, written as JSON text, encrypted under the raw ECDH secret of
/// `privateKey` and `publicServerString`, and posted as {"encryptedReq": Base64} with the header
/// "randomtoken" (the service URL's token) through `NuvWebServiceClass::shared()` to `dynamicURLKey`.
/// A 200 reply is the bare Base64 of the encrypted reply JSON; error bodies are plain JSON.
///
/// The secret is computed anew for every request and every reply, so a new key (after "bitUrl")
/// takes effect at once. Everything runs on the main queue.
class CardServiceRequester {
public:
    /// Why an operation was not handed to the request layer (`sent` when it was).
    enum class SendOutcome {
        sent,
        /// The entry object holds no request parameters (or they are not a JSON object).
        noParameters,
        /// The service URL has text but no "|" (so no token).
        noTokenInURL,
        /// A key is missing or not hex, the key agreement failed, or the secret is not an AES key length.
        unusableKeys,
        /// The envelope has no JSON form (a parameter that cannot be written as JSON).
        notJson,
        /// The encryption gave no cipher text.
        notEncrypted,
        /// The request layer found no network (it printed "No Internet"; nothing more is printed).
        noNetwork,
    };

    using RequestOptions = CardServiceRequestOptions;

    CardServiceRequester() = default;
    CardServiceRequester(std::optional<crypto::SecureBytes> privateKey,
                         std::optional<std::string> publicServerString,
                         std::optional<std::string> dynamicURLKey);
    /// The copies a screen takes when it is made: `privateKeyString` through `hexadecimal`,
    /// `serverPublicString` and `dynamicURLString` of `NuvCD::shared()`.
    static CardServiceRequester fromEntryObject();

    /// The shared builder: an operation whose inner request is exactly "entityId" and "requestId".
    SendOutcome sendApiRequest(std::string_view endPoint, NuvWebServiceClass::Completion completion) const;
    /// Sends an operation whose inner request the caller built; "requestId" is set here (replacing an
    /// entry of that name). Nothing is sent, and the completion never runs, unless the outcome is
    /// `sent`; a stop before the request layer prints one console line naming the operation.
    SendOutcome send(std::string_view endPoint, foundation::Json innerRequest,
                     NuvWebServiceClass::Completion completion, RequestOptions options = {}) const;

    /// Takes a secure link's new service key and URL ("bitUrl"): only a key that agrees with
    /// `privateKey` on its curve and a URL with a token that may carry card data (https, or http to
    /// loopback). False, changing nothing, otherwise.
    bool adoptSecureLink(const std::optional<std::string>& publicKey, const std::optional<std::string>& url);

    /// JSON text of an envelope; nothing when it has no JSON form.
    static std::optional<std::string> jsonString(const foundation::Json& dictionary);
    /// Base64 cipher text of `text` under the current secret; nothing when the keys are unusable or
    /// the encryption gives nothing.
    std::optional<std::string> encryptRequest(std::string_view text) const;
    /// The plain text of a reply body under the current secret; nothing for an absent body, unusable
    /// keys or any decryption failure (one uniform outcome, whatever the cause). The text wipes itself
    /// when freed; it reads as a std::string_view (what the JSON mapping takes).
    std::optional<crypto::SecretText> decryptResponse(const std::optional<std::string>& body) const;
    /// The "randomtoken" value: the text between the URL's first "|" and the next one (or the end);
    /// empty for an absent or empty URL, and for a URL without "|".
    static std::string randomToken(const std::optional<std::string>& url);

    /// A 200 reply's record: decrypted, then mapped; nothing when either step fails.
    template <foundation::Mappable R>
    std::optional<R> readReply(const std::optional<std::string>& body) const {
        const auto text = decryptResponse(body);
        return text ? foundation::mapJSONString<R>(*text) : std::nullopt;
    }
    /// What the request layer's completion (`body`, `error`, `status`) means for `endPoint`, judged
    /// by its `replyShape`, with the record of a confirmed reply mapped into `R`; an exception refuses
    /// only where `R` has the error record and its result does not hold what the operation decides
    /// on. Every screen reads its replies through this.
    template <foundation::Mappable R = NoRecord>
    ReplyOutcome<R> readOutcome(std::string_view endPoint, const std::optional<std::string>& body,
                                const std::optional<std::string>& error, int status) const {
        return readOutcome<R>(replyShape(endPoint), body, error, status);
    }
    /// The same under a shape the caller gives.
    template <foundation::Mappable R = NoRecord>
    ReplyOutcome<R> readOutcome(const ReplyShape& shape, const std::optional<std::string>& body,
                                const std::optional<std::string>& error, int status) const {
        ReplyOutcome<R> outcome;
        std::optional<foundation::Json> record;
        auto judged = shape;
        judged.readsException = hasExceptionRecord<R>;
        static_cast<ReplyOutcomeBase&>(outcome) = classifyReply(
            judged, body, error, status, [&] { return decryptResponse(body); }, record);
        if (record) {
            outcome.record = foundation::mapJSONObject<R>(*record);
            // A result of another kind than the record's (a text for a list, say) is not the record.
            settleJudgement(outcome, shape.endPoint);
        }
        return outcome;
    }
    /// An error body (plain JSON) as `ErrorModel`; nothing when it is absent or not a JSON object.
    static std::optional<ErrorModel> readErrorBody(const std::optional<std::string>& body);

    /// The "requestId" text of `now`: milliseconds since 1970 as the shortest text that reads back to
    /// the same double, always with a fraction ("1700000000000.0", "1700000000000.5"). Each request
    /// gets its own (see `RequestIdSequence`).
    static std::string requestId(foundation::Date now = foundation::Date::now());
    /// A copy of the host's request parameters ("cardDetails" sends them whole); an empty object
    /// when there are none (the send then stops for want of them).
    static foundation::Json hostParameters();
    /// The entry "entityId" of the host's request parameters as it is (text or number); "" without one.
    static foundation::Json entityId();

    /// The application's private key, raw X9.63 bytes.
    std::optional<crypto::SecureBytes> privateKey;
    /// The card service's public key as hex text; a "bitUrl" reply replaces it.
    std::optional<std::string> publicServerString;
    /// The service URL with its token; a "bitUrl" reply replaces it.
    std::optional<std::string> dynamicURLKey;

private:
    std::optional<crypto::SecureBytes> sharedSecret() const;

    // `privateKey` and `publicServerString` parsed and validated once each; parsed again only when
    // the field changes. The secret itself is still computed for every request and reply, so a new
    // service key applies at once.
    mutable std::optional<crypto::SecureBytes> parsedKeyBytes_;
    mutable std::optional<crypto::PrivateKey> parsedKey_;
    mutable std::optional<std::string> parsedPeerText_;
    mutable std::optional<crypto::PublicKey> parsedPeer_;
};

} // namespace quelvarin
