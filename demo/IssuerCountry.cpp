#include "IssuerCountry.h"

#include "EndingSignals.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "foundation/Bundle.h"
#include "foundation/FileContents.h"
#include "foundation/Json.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace demo {

namespace {

constexpr const char* masterConfiguration = "Initial_MasterConfig.json";

/// The bundle a signal removes, and the handlers the signals had before.
std::atomic<const CountryBundle*> removedOnSignal = nullptr;
EndingHandlers bundleHandlersBefore{};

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
    // What the folder will hold is listed before any of it is made, for the signal handler.
    std::vector<std::filesystem::path> linked;
    for (std::filesystem::directory_iterator entry(source, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename() != masterConfiguration) {
            linked.push_back(entry->path());
            bundle->entries_.push_back(bundle->folder_ / entry->path().filename());
        }
    }
    bundle->entries_.push_back(bundle->folder_ / masterConfiguration);
    bundle->listed_ = true;
    for (std::size_t i = 0; i < linked.size() && !error; ++i) {
        std::filesystem::create_symlink(linked[i], bundle->entries_[i], error);
    }
    std::ofstream written(bundle->entries_.back());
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
    : folder_(std::move(folder)) {
    // One bundle a run: the handlers are taken before anything goes into the folder, which is empty
    // until its entries are listed.
    removedOnSignal = this;
    handleEndingSignals(removeOnSignal, bundleHandlersBefore);
}

CountryBundle::~CountryBundle() {
    restoreEndingSignals(bundleHandlersBefore);
    removedOnSignal = nullptr;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

void CountryBundle::removeOnSignal(int signal) {
    if (const auto* bundle = removedOnSignal.exchange(nullptr)) {
        if (bundle->listed_) {
            for (const auto& entry : bundle->entries_) {
                unlink(entry.c_str());
            }
        }
        rmdir(bundle->folder_.c_str());
    }
    passOn(signal, bundleHandlersBefore);
}

} // namespace demo
