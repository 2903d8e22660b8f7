#pragma once

#include "Ostrevalkine/theme/ColorFile.h"
#include "foundation/Object.h"

#include <string_view>

namespace ostrevalkine {

/// Holds the results of the library's own colour file; only the library makes one
/// (`sharedFetchComponentColor`).
class FetchComponentColor : public foundation::Object {
    FOUNDATION_OBJECT(FetchComponentColor)
public:
    const ColorsList& colorsList() const { return colorsList_; }
    void setColorsList(ColorsList list) { colorsList_ = std::move(list); }

    /// Loads a colour file into this instance and the palette's store (see `applyColorFile`).
    void applyColorFile(std::string_view fileName, bool isCustom);

protected:
    FetchComponentColor() = default;

private:
    ColorsList colorsList_ = foundation::Json::object();
};

} // namespace ostrevalkine
