#pragma once

#include <optional>
#include <string>

namespace ui {

/// The device: a vendor identifier (a random UUID per process run, injectable, may be absent),
/// model and system version texts. Reset per test.
class Device {
public:
    static Device& current();

    const std::optional<std::string>& identifierForVendor() const;
    void setIdentifierForVendor(std::optional<std::string> identifier);
    const std::string& model() const { return model_; }
    const std::string& systemName() const { return systemName_; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

private:
    mutable std::optional<std::string> identifier_;
    mutable bool identifierChosen_ = false;
    std::string model_ = "Phone";
    std::string systemName_ = "Mobile";
    std::string systemVersion_ = "16.0";
};

} // namespace ui
