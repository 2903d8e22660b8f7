#pragma once

#include "web/Loader.h"

namespace web::inline quelvarin_platform {

/// The loader web views use by default. Nothing renders web pages here, so only "file://"
/// addresses load (the file's bytes become the content, on a later turn of the main queue); every
/// other address fails before anything arrives, with a description that says so.
class FileLoader : public Loader {
    FOUNDATION_OBJECT(FileLoader)
public:
    void start(const std::shared_ptr<LoadTask>& task) override;

protected:
    FileLoader() = default;
};

} // namespace web::inline quelvarin_platform
