#include "cardservice/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace cardservice {

namespace {

// 30 × 24 × 3600 = 2,592,000 seconds, counted from the time of generation.
constexpr long kValiditySeconds = 30L * 24 * 3600;

// The certificate is both issuer and subject, with no configuration database, so "hash" for the
// key identifier is taken from this certificate's own key; that is why `generate` sets the public
// key before adding extensions.
bool addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext keeps its own copy, so the built extension is freed either way.
    X509_EXTENSION_free(extension);
    return added;
}

bool setRandomSerial(X509* certificate) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return false;
    }
    // Clearing the top bit of the first big-endian byte keeps the 128-bit value positive as an
    // ASN.1 integer.
    bytes[0] &= 0x7f; // a positive serial
    BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool set =
        number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
    BN_free(number);
    return set;
}

std::string pemOf(X509* certificate) {
    BIO* memory = BIO_new(BIO_s_mem());
    if (memory == nullptr) {
        return {};
    }
    std::string pem;
    if (PEM_write_bio_X509(memory, certificate) == 1) {
        char* data = nullptr;
        // The data points into the BIO's own buffer, so it is copied into `pem` before the BIO is
        // freed.
        const long length = BIO_get_mem_data(memory, &data);
        pem.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(memory);
    return pem;
}

} // namespace

void SelfSignedCertificate::Deleter::operator()(X509* certificate) const {
    X509_free(certificate);
}

void SelfSignedCertificate::Deleter::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

std::optional<SelfSignedCertificate> SelfSignedCertificate::generate() {
    SelfSignedCertificate made;
    made.key_.reset(EVP_EC_gen("P-256"));
    made.certificate_.reset(X509_new());
    X509* certificate = made.certificate_.get();
    if (!made.key_ || certificate == nullptr) {
        return std::nullopt;
    }
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("localhost");
    const auto* organisation = reinterpret_cast<const unsigned char*>("Local card service");
    // Version value 2 means X.509 v3, which extensions need. The start of validity is one hour
    // back, so a client whose clock runs up to an hour behind still accepts the certificate.
    const bool built = X509_set_version(certificate, 2) == 1 && setRandomSerial(certificate) &&
                       X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) != nullptr &&
                       X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds) != nullptr &&
                       X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, organisation, -1, -1, 0) == 1 &&
                       X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) == 1 &&
                       X509_set_issuer_name(certificate, name) == 1 &&
                       X509_set_pubkey(certificate, made.key_.get()) == 1 &&
                       addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
                       addExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                       addExtension(certificate, NID_ext_key_usage, "serverAuth") &&
                       addExtension(certificate, NID_subject_key_identifier, "hash") &&
                       addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                       X509_sign(certificate, made.key_.get(), EVP_sha256()) > 0;
    if (!built) {
        return std::nullopt;
    }
    made.pem_ = pemOf(certificate);
    // An empty PEM means writing it failed.
    if (made.pem_.empty()) {
        return std::nullopt;
    }
    return made;
}

} // namespace cardservice
