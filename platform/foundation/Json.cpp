#include "foundation/Json.h"

#include <cmath>
#include <utility>
#include <vector>

namespace foundation {

namespace {

// Builds the value from the parser's events. The library's own builder inserts each key into the
// object as it is read; an object's members live in a vector whose keys are const, so each time it
// grows every member (a nested object whole) is copied. Here an object's members are gathered
// first and moved into an object of the right size at its end, with the library's rule for a key
// written twice: the first place, the last value. The library's parser keeps its own nesting on
// the heap, so refusing to open a container past the limit stops it before anything grows deep.
class JsonBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(Json()); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return add(Json(value)); }
    bool string(string_t& value) { return add(Json(std::move(value))); }
    bool binary(binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        if (open_.size() >= kJsonMaximumDepth) {
            return false;
        }
        open_.push_back({true, members_.size(), Json()});
        return true;
    }
    bool key(string_t& value) {
        members_.emplace_back(std::move(value), Json());
        return true;
    }
    bool end_object() {
        const std::size_t first = open_.back().firstMember;
        open_.pop_back();
        Json object(Json::value_t::object);
        auto& map = object.get_ref<Json::object_t&>();
        map.reserve(members_.size() - first);
        for (auto member = members_.begin() + static_cast<std::ptrdiff_t>(first); member != members_.end();
             ++member) {
            if (const auto found = map.find(member->first); found != map.end()) {
                found->second = std::move(member->second);
            } else {
                map.emplace_back(std::move(member->first), std::move(member->second));
            }
        }
        members_.resize(first);
        return add(std::move(object));
    }
    bool start_array(std::size_t) {
        if (open_.size() >= kJsonMaximumDepth) {
            return false;
        }
        open_.push_back({false, members_.size(), Json::array()});
        return true;
    }
    bool end_array() {
        Json array = std::move(open_.back().array);
        open_.pop_back();
        return add(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::optional<Json> result;

private:
    /// An object or array being read.
    struct Open {
        bool object;
        /// Where an object's members start in `members_`.
        std::size_t firstMember;
        Json array;
    };

    bool add(Json value) {
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().object) {
            members_.back().second = std::move(value);
        } else {
            open_.back().array.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Open> open_;
    /// The members of the objects being read, innermost last (one store for all: no allocation per
    /// object); the last one's value is filled by the next value read.
    std::vector<std::pair<std::string, Json>> members_;
};

} // namespace

std::optional<Json> parseJson(std::string_view text) {
    JsonBuilder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        return std::nullopt;
    }
    return std::move(builder.result);
}

namespace {
bool hasJsonForm(const Json& value) {
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!hasJsonForm(element)) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

std::optional<std::string> jsonText(const Json& value) {
    if (!hasJsonForm(value)) {
        return std::nullopt;
    }
    try {
        return value.dump();
    } catch (const Json::exception&) {
        return std::nullopt; // invalid UTF-8 in a text
    }
}

} // namespace foundation
