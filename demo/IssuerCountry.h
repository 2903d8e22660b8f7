#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace demo {

// The framework takes the issuer's country (the form of amounts) and currency from the master
// configuration in its resource bundle, as the issuer ships it: a run for another country gets a
// bundle whose master configuration says that country.

/// The framework's resource bundle for one run, its master configuration's "country" and
/// "currency" changed: a private temporary folder that links to the bundle's other files, put
/// first on the bundle search path. The folder goes when the object does, or when a signal ends the
/// demo first (Ctrl-C, termination, hang-up, quit).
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

    /// Removes the folder from a signal handler: nothing there may allocate.
    static void removeOnSignal(int signal);

    std::filesystem::path folder_;
    /// What the folder holds (once listed, before any is made), for the signal handler.
    std::vector<std::filesystem::path> entries_;
    std::atomic<bool> listed_ = false;
};

} // namespace demo
