#pragma once

#include <filesystem>
#include <string>

namespace nettest {

/// A P-256 certificate for 127.0.0.1 and localhost signed by its own key, written as PEM files.
struct SelfSignedCertificate {
    std::string certificatePem;
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;

    /// Generates a fresh key and certificate and writes them into `folder` under `name`.
    static SelfSignedCertificate create(const std::filesystem::path& folder, const std::string& name);
};

} // namespace nettest
