/*
 * Keeps key-value pairs as one JSON object in memory, loaded from the file once at construction.
 * The whole file is rewritten after each call that changes the object. Reads consult only the
 * in-memory object, never the file. `standard()` returns one instance bound to the data folder.
 */
#include "foundation/UserDefaults.h"

#include "foundation/DataDirectory.h"
#include "foundation/FileContents.h"
#include "foundation/Shared.h"

#include <fstream>

namespace foundation::inline quelvarin_platform {

namespace {
// The standard defaults bound to the data folder as it is when first asked for.
struct StandardDefaults {
    UserDefaults defaults{dataDirectory() / "UserDefaults.json"};
};
} // namespace

UserDefaults::UserDefaults(std::filesystem::path file)
    : file_(std::move(file)) {
    load();
}

UserDefaults& UserDefaults::standard() {
    return sharedInstance<StandardDefaults>().defaults;
}

void UserDefaults::set(Json value, std::string_view key) {
    // Routing null to `remove` means a stored null never exists.
    if (value.is_null()) {
        remove(key);
        return;
    }
    // The check runs on this value alone, so an unstorable value leaves both the map and the file
    // untouched.
    if (!jsonText(value)) {
        return; // no JSON form (invalid UTF-8, NaN): not storable
    }
    // Replaces any earlier value under the key and rewrites the file even when the value is
    // unchanged.
    values_[std::string(key)] = std::move(value);
    save();
}

void UserDefaults::set(Date value, std::string_view key) {
    set(Json(value.timeIntervalSince1970()), key);
}

void UserDefaults::remove(std::string_view key) {
    // The file is written only when a key was actually removed.
    if (values_.erase(std::string(key)) != 0) {
        save();
    }
}

std::optional<Json> UserDefaults::object(std::string_view key) const {
    const auto found = values_.find(std::string(key));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    const auto value = object(key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<Date> UserDefaults::date(std::string_view key) const {
    const auto value = object(key);
    // Any number counts, so an integer stored through the JSON setter reads back as a date; a text
    // date gives nothing.
    if (!value || !value->is_number()) {
        return std::nullopt;
    }
    return Date(value->get<double>());
}

void UserDefaults::load() {
    const auto text = dataOfFile(file_);
    // A missing file, or JSON that is not an object, leaves the empty object, so `values_` always
    // stays an object for keyed assignment in `set`.
    if (!text) {
        return;
    }
    if (auto parsed = parseJson(*text); parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
    }
}

void UserDefaults::save() const {
    const auto text = jsonText(values_);
    if (!text) {
        return;
    }
    std::error_code error;
    // A failure here is ignored and shows up as a failed open below.
    std::filesystem::create_directories(file_.parent_path(), error);
    // Write beside the file and rename, so a crash mid-write never leaves half a file.
    const auto temporary = std::filesystem::path(file_).concat(".tmp");
    {
        // Truncating overwrites a temporary left by an earlier failed write. On a failed open,
        // write or flush, the old file stays, while memory already holds the new value.
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        if (!output || !(output << *text) || !output.flush()) {
            return;
        }
    }
    // Replaces the existing file. A rename error is ignored, so memory and disk can differ until
    // the next successful save.
    std::filesystem::rename(temporary, file_, error);
}

} // namespace foundation::inline quelvarin_platform
