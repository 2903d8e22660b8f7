/*
 * Tests of the card service serving HTTPS: the fixture's service is restarted with TLS on, and
 * each test checks one promise against it. These are the certificate it publishes and that
 * certificate's names, a client anchored on another service's certificate getting no answer, the
 * versions and ciphers a handshake accepts, faults applied over TLS, and libcurl verifying the
 * peer with the published PEM as its only anchor. The helpers below parse a certificate's
 * alternative names, try a handshake pinned to one version, and collect curl's body.
 */
#include "RawConnection.h"
#include "ServiceFixture.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <gmock/gmock.h>

namespace cardservice::testing {
namespace {

using foundation::Json;

class TlsTest : public ServiceFixture {
protected:
    // Replaces the fixture's SetUp, so the service is started once, with TLS; start stops whatever
    // ran before restarting.
    void SetUp() override {
        CardService::Options options;
        options.tls = true;
        start(options);
    }
};

/// The subject alternative names of a PEM certificate, as "IP:..." and "DNS:...".
std::vector<std::string> alternativeNames(const std::string& pem) {
    BIO* memory = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr);
    BIO_free(memory);
    std::vector<std::string> names;
    // With no subject-alternative-name extension this is null, and the loop's condition then
    // leaves the list empty.
    auto* general =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; general != nullptr && i < sk_GENERAL_NAME_num(general); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(general, i);
        if (name->type == GEN_DNS) {
            names.push_back(
                "DNS:" + std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName))));
        } else if (name->type == GEN_IPADD && ASN1_STRING_length(name->d.iPAddress) == 4) {
            const unsigned char* ip = ASN1_STRING_get0_data(name->d.iPAddress);
            names.push_back("IP:" + std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." +
                            std::to_string(ip[2]) + "." + std::to_string(ip[3]));
        }
    }
    GENERAL_NAMES_free(general);
    X509_free(certificate);
    return names;
}

/// Whether a client held to one TLS version (and, for TLS 1.2, to `ciphers`) completes a handshake.
bool handshakes(int port, int version, const char* ciphers) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // Equal minimum and maximum pin the handshake to exactly `version`, so the service cannot
    // settle on another.
    SSL_CTX_set_min_proto_version(context, version);
    SSL_CTX_set_max_proto_version(context, version);
    // The cipher list governs TLS 1.2 only; TLS 1.3 suites are configured apart, which is why the
    // 1.3 case passes "DEFAULT".
    SSL_CTX_set_cipher_list(context, ciphers);
    // Verification is off, so a failed handshake reflects the version or cipher offered, not the
    // certificate's trust.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    RawConnection connection(port);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, connection.fd());
    const bool established = SSL_connect(ssl) == 1;
    SSL_free(ssl);
    SSL_CTX_free(context);
    return established;
}

// libcurl write callback: returning the full byte count tells curl every byte was taken; any other
// count aborts the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

TEST_F(TlsTest, ServesHttpsUnderTheCertificateItPublishes) {
    const HostSettings settings = service->hostSettings();
    ASSERT_TRUE(settings.certificatePem);
    EXPECT_THAT(*settings.certificatePem, ::testing::StartsWith("-----BEGIN CERTIFICATE-----"));
    EXPECT_THAT(settings.dynamicURLString, ::testing::StartsWith("https://127.0.0.1:"));
    EXPECT_THAT(alternativeNames(*settings.certificatePem),
                ::testing::UnorderedElementsAre("IP:127.0.0.1", "DNS:localhost"));
    const auto reply = client->call("cardDetails", {{"entityId", "ENT-100245"}});
    ASSERT_TRUE(reply) << "the client trusts exactly the published certificate";
    EXPECT_EQ(reply->at("result").at("status"), "ALLOWED");
}

TEST_F(TlsTest, AClientThatDoesNotTrustTheCertificateGetsNoAnswer) {
    HostSettings untrusting = service->hostSettings();
    CardService::Options options;
    options.tls = true;
    const auto other = CardService::create();
    const auto otherSettings = other->start(options);
    ASSERT_TRUE(otherSettings);
    // Every setting is the service's own except the anchor, so a refusal can only come from
    // certificate verification.
    untrusting.certificatePem = otherSettings->certificatePem; // another service's anchor
    EXPECT_FALSE(ServiceClient(untrusting).send("cardDetails", {{"entityId", "ENT-100245"}}).answered);
    // An empty request log shows the request never got past the handshake to a handler.
    EXPECT_EQ(service->requestLog().size(), 0u);
}

TEST_F(TlsTest, OffersTls13AndTls12WithAeadCiphersOnly) {
    const struct {
        int version;
        const char* ciphers;
        bool established;
    } cases[] = {
        {TLS1_3_VERSION, "DEFAULT", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-GCM-SHA384", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA", false},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-SHA", false},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256", false},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-SHA384", false},
    };
    // The GCM and ChaCha20 suites must succeed; the CBC suites with SHA, SHA256 or SHA384 must be
    // refused.
    for (const auto& c : cases) {
        EXPECT_EQ(handshakes(service->port(), c.version, c.ciphers), c.established) << c.ciphers;
    }
}

TEST_F(TlsTest, FaultsWorkOverTlsToo) {
    // once() limits each fault to the next call, so the final call checks the service serves
    // normally again.
    service->setFault("cardDetails", Fault::drop().once());
    EXPECT_FALSE(client->send("cardDetails", {{"entityId", "ENT-100245"}}).answered);
    service->setFault("cardDetails", Fault::unauthenticated().once());
    const WireReply challenged = client->send("cardDetails", {{"entityId", "ENT-100245"}});
    EXPECT_EQ(challenged.status, 401);
    EXPECT_TRUE(challenged.headers.count("WWW-Authenticate"));
    EXPECT_TRUE(client->call("cardDetails", {{"entityId", "ENT-100245"}})) << "the service goes on serving";
}

TEST_F(TlsTest, LibcurlVerifiesThePeerAgainstTheCertificateAsAnchor) {
    const HostSettings settings = service->hostSettings();
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = client->baseUrl() + client->escapedTarget();
    // The body is built as the app builds it: the endpoint envelope is sealed with the client's
    // session and wrapped in "encryptedReq".
    const std::string body =
        Json({{"encryptedReq",
               *client->seal(
                   Json({{"request", {{"entityId", "ENT-100245"}, {"requestId", ServiceClient::requestId()}}},
                         {"endPoint", "fetchTenantConfig"},
                         {"deviceId", "d"}})
                       .dump())}})
            .dump();
    // CURL_BLOB_COPY makes curl copy the PEM when the option is set; the const_cast only satisfies
    // curl_blob's non-const pointer.
    curl_blob anchor{const_cast<char*>(settings.certificatePem->data()), settings.certificatePem->size(),
                     CURL_BLOB_COPY};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "TENANT: ZEMORAK");
    headers = curl_slist_append(headers, ("randomtoken: " + client->token()).c_str());
    std::string received;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &anchor);
    // Peer verification against the blob plus host checking level 2 demand both a chain to the
    // anchor and a matching name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The header list and handle are released before the assertions, so a failing ASSERT does not
    // leak them.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    ASSERT_EQ(code, CURLE_OK) << curl_easy_strerror(code);
    EXPECT_EQ(status, 200);
    // Opening the reply with the client's session proves it was sealed by the service for that
    // session.
    EXPECT_TRUE(client->open(received));
}

} // namespace
} // namespace cardservice::testing
