#include "SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

namespace nettest {

namespace {

// The deleter is a stateless lambda type that calls the matching OpenSSL free function, so each
// owned pointer is released on every exit path, including a throw.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Both issuer and subject are this certificate, which makes it self-signed.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // The extension is added at the end (-1). The locally owned one is still freed when this
    // function returns.
    require(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

std::string pem(const std::function<int(BIO*)>& write) {
    Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    require(bio && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    // The data points into the BIO's own buffer, so it is copied into the string before the BIO is
    // freed.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Checked after writing, so a failed open or a short write both throw.
    require(file.good(), "write");
}

} // namespace

SelfSignedCertificate SelfSignedCertificate::create(const std::filesystem::path& folder,
                                                    const std::string& name) {
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Owned<X509, X509_free> certificate(X509_new());
    require(key && certificate, "allocate");
    // This value selects X.509 version 3, which the extensions below need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // The start is set 60 seconds in the past and the end 24 * 3600 = 86400 seconds ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), subject);
    X509_set_pubkey(certificate.get(), key.get());
    // `CA:TRUE` lets the certificate serve as its own trust anchor.
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // `X509_sign` returns the signature length, so 0 or less means failure.
    require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");

    SelfSignedCertificate result;
    result.certificatePem = pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
    result.certificateFile = folder / (name + ".crt");
    result.keyFile = folder / (name + ".key");
    writeFile(result.certificateFile, result.certificatePem);
    // The null cipher arguments write the private key without a passphrase.
    writeFile(result.keyFile, pem([&](BIO* bio) {
                  return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
              }));
    return result;
}

} // namespace nettest
