#include "IssuerCountry.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "foundation/Bundle.h"
#include "foundation/FileContents.h"
#include "foundation/Json.h"

#include <cstdlib>
#include <fstream>
#include <unicode/dcfmtsym.h>
#include <unicode/uloc.h>

namespace demo {

namespace {

constexpr const char* masterConfiguration = "Initial_MasterConfig.json";

/// The master configuration of `bundle` with its country and currency replaced, as text.
std::optional<std::string> configurationFor(const std::filesystem::path& bundle, const std::string& country,
                                            const std::string& currency) {
    const auto bytes = foundation::dataOfFile(bundle / masterConfiguration);
    auto configuration = bytes ? foundation::parseJson(*bytes) : std::nullopt;
    if (!configuration || !configuration->is_object()) {
        return std::nullopt;
    }
    (*configuration)["country"] = country;
    (*configuration)["currency"] = currency;
    return foundation::jsonText(*configuration);
}

} // namespace

std::optional<std::string> countryProblem(const std::string& code) {
    for (const char* const* known = uloc_getISOCountries(); *known; ++known) {
        if (code == *known) {
            return std::nullopt;
        }
    }
    return std::string("--country takes a country's two-letter ISO 3166 code in capitals, e.g. DE");
}

std::string currencyOf(const std::string& country) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale("en", country.c_str()), status);
    std::string sign;
    if (U_SUCCESS(status)) {
        symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol).toUTF8String(sign);
    }
    return sign;
}

std::unique_ptr<CountryBundle> CountryBundle::make(const std::string& country, const std::string& currency,
                                                   std::string& problem) {
    const auto original = quelvarin::NuvBundle::shared().frameworkBundle();
    if (!original) {
        problem = "--country: the framework's resource bundle was not found";
        return nullptr;
    }
    const auto source = original->bundlePath();
    const auto text = configurationFor(source, country, currency);
    if (!text) {
        problem = "--country: the framework's master configuration could not be read";
        return nullptr;
    }
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quelvarin-issuer-XXXXXX").string();
    // mkdtemp makes it 0700: only the user sees what the run was configured with.
    if (error || mkdtemp(pattern.data()) == nullptr) {
        problem = "--country: no temporary folder for the framework's resources could be made";
        return nullptr;
    }
    std::unique_ptr<CountryBundle> bundle(new CountryBundle(pattern));
    for (std::filesystem::directory_iterator entry(source, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename() != masterConfiguration) {
            std::filesystem::create_symlink(entry->path(), bundle->folder_ / entry->path().filename(), error);
        }
    }
    std::ofstream written(bundle->folder_ / masterConfiguration);
    written << *text;
    written.close();
    if (error || !written) {
        problem = "--country: the framework's resources could not be copied to " + bundle->folder_.string();
        return nullptr;
    }
    auto folders = foundation::Bundle::searchPath();
    folders.insert(folders.begin(), bundle->folder_);
    foundation::Bundle::setSearchPath(std::move(folders));
    return bundle;
}

CountryBundle::CountryBundle(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

CountryBundle::~CountryBundle() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

} // namespace demo
