#include "foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace foundation::inline quelvarin_platform {

namespace {

// Builds the value from the parser's events. The library's own builder inserts each key into the
// object as it is read; an object's members live in a vector whose keys are const, so each time it
// grows every member (a nested object whole) is copied, and each key is looked up by a linear
// search. Here an object's members are gathered first and moved into an object of the right size at
// its end, with the library's rule for a key written twice: the first place, the last value. The
// repeats are found by sorting the keys, so that an object costs n log n comparisons whatever its
// keys (a hash could be flooded with colliding ones). The library's parser keeps its own nesting on
// the heap, so refusing to open a container past the limit stops it before anything grows deep.
class JsonBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit JsonBuilder(const JsonLimits& limits)
        : limits_(limits) {}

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
        if (members_.size() - open_.back().firstMember >= limits_.maximumObjectMembers) {
            return false;
        }
        members_.emplace_back(std::move(value), Json());
        return true;
    }
    bool end_object() {
        const std::size_t first = open_.back().firstMember;
        open_.pop_back();
        Json object(Json::value_t::object);
        auto& map = object.get_ref<Json::object_t&>();
        const std::size_t count = members_.size() - first;
        const auto member = [&](std::size_t index) -> std::pair<std::string, Json>& {
            return members_[first + index];
        };
        // The members by key, in written order among equal keys.
        order_.clear();
        for (std::size_t index = 0; index < count; ++index) {
            order_.emplace_back(member(index).first, index);
        }
        std::sort(order_.begin(), order_.end());
        // Each key's first place takes the value written last.
        valueOf_.assign(count, kNone);
        for (std::size_t run = 0; run < count;) {
            std::size_t end = run + 1;
            while (end < count && order_[end].first == order_[run].first) {
                ++end;
            }
            valueOf_[order_[run].second] = order_[end - 1].second;
            run = end;
        }
        map.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            if (valueOf_[index] != kNone) {
                map.emplace_back(std::move(member(index).first), std::move(member(valueOf_[index]).second));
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

    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    JsonLimits limits_;
    std::vector<Open> open_;
    /// The members of the objects being read, innermost last (one store for all: no allocation per
    /// object); the last one's value is filled by the next value read.
    std::vector<std::pair<std::string, Json>> members_;
    /// Scratch of `end_object`, kept so that an object allocates nothing of its own.
    std::vector<std::pair<std::string_view, std::size_t>> order_;
    std::vector<std::size_t> valueOf_;
};

} // namespace

std::optional<Json> parseJson(std::string_view text, const JsonLimits& limits) {
    JsonBuilder builder(limits);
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

} // namespace foundation::inline quelvarin_platform
