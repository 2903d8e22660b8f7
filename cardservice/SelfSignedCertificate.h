#pragma once

#include <memory>
#include <optional>
#include <string>

using X509 = struct x509_st;
using EVP_PKEY = struct evp_pkey_st;

namespace cardservice {

/// A P-256 key and a self-signed certificate for 127.0.0.1 and localhost, made at start-up so the
/// client can trust exactly this certificate as its anchor.
class SelfSignedCertificate {
public:
    /// Nothing when OpenSSL cannot make one.
    static std::optional<SelfSignedCertificate> generate();

    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* privateKey() const { return key_.get(); }
    /// The certificate in PEM form (public; what a client installs as its anchor).
    const std::string& pem() const { return pem_; }

private:
    struct Deleter {
        void operator()(X509* certificate) const;
        void operator()(EVP_PKEY* key) const;
    };
    std::unique_ptr<X509, Deleter> certificate_;
    std::unique_ptr<EVP_PKEY, Deleter> key_;
    std::string pem_;
};

} // namespace cardservice
