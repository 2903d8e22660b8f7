#pragma once

#include "foundation/Object.h"
#include "speech/RecognitionRequest.h"
#include "speech/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace speech::inline quelvarin_platform {

/// What actually recognises: PocketSphinx normally, a script in tests. Every `Recognizer` goes
/// through the one installed in `shared()`.
class Service : public foundation::Object {
public:
    /// Thread-safe: hands a partial or final result, or an error, to the task (which moves it to
    /// the main queue). A final result or an error ends the recognition.
    using Delivery = std::function<void(std::optional<Result>, std::optional<Error>)>;

    /// Assign to install; null restores PocketSphinx.
    static std::shared_ptr<Service>& shared();

    /// Whether a model exists for `locale` ("en-US" or "en_US" style).
    virtual bool supportsLocale(const std::string& locale) = 0;
    /// Recognises the audio of `request` as it comes. Stops delivering once the request is
    /// cancelled.
    virtual void recognize(const std::string& locale, std::shared_ptr<RecognitionRequest> request,
                           Delivery deliver) = 0;

    /// "en_US" → "en-US".
    static std::string normalizedLocale(std::string locale);

protected:
    Service() = default;
};

} // namespace speech::inline quelvarin_platform
