#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace demo {

// The framework takes the issuer's country (the form of amounts) and currency from the master
// configuration in its resource bundle, as the issuer ships it: a run for another country gets a
// bundle whose master configuration says that country.

/// Why `code` names no country (an ISO 3166 code of two capitals that ICU knows), or nothing.
std::optional<std::string> countryProblem(const std::string& code);

/// The sign amounts of `country` are written with in English ("€" for DE, "CHF" for CH, "₹" for IN).
std::string currencyOf(const std::string& country);

/// The framework's resource bundle for one run, its master configuration's "country" and
/// "currency" changed: a private temporary folder that links to the bundle's other files, put
/// first on the bundle search path. The folder goes when the object does.
class CountryBundle {
public:
    /// Null, with `problem` saying why, when the framework's bundle is missing or the folder cannot
    /// be written.
    static std::unique_ptr<CountryBundle> make(const std::string& country, const std::string& currency,
                                               std::string& problem);
    ~CountryBundle();
    CountryBundle(const CountryBundle&) = delete;
    CountryBundle& operator=(const CountryBundle&) = delete;

private:
    explicit CountryBundle(std::filesystem::path folder);

    std::filesystem::path folder_;
};

} // namespace demo
