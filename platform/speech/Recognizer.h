#pragma once

#include "speech/RecognitionTask.h"

#include <memory>
#include <string>

namespace speech::inline quelvarin_platform {

/// A speech recogniser for one locale, backed by the installed `Service`.
class Recognizer : public foundation::Object {
    FOUNDATION_OBJECT(Recognizer)
public:
    static std::shared_ptr<Recognizer> create(std::string locale);

    const std::string& locale() const { return locale_; }
    /// Whether recognition can run now (a model exists for the locale).
    bool isAvailable() const;
    /// Starts recognising `request`; `handler` gets partial results (when asked for), then the
    /// final one or an error, on the main queue. Unavailable: the handler gets that error.
    std::shared_ptr<RecognitionTask> recognitionTask(std::shared_ptr<RecognitionRequest> request,
                                                     RecognitionTask::Handler handler);

protected:
    explicit Recognizer(std::string locale)
        : locale_(std::move(locale)) {}

private:
    std::string locale_;
};

} // namespace speech::inline quelvarin_platform
