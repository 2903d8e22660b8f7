/*
 * Finds a value by key in the object being decoded, and codes a plain flag: written when encoding,
 * read only from a JSON boolean.
 */
#include "foundation/Decoding.h"

namespace foundation::inline quelvarin_platform {

const Json* Coder::lookup(std::string_view key) const {
    if (!input_ || !input_->is_object()) {
        return nullptr;
    }
    const auto found = input_->find(key);
    // A key holding null counts as missing, so an optional field stays empty.
    if (found == input_->end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

void Coder::operator()(std::string_view key, bool& field) {
    if (output_) {
        (*output_)[std::string(key)] = field;
        return;
    }
    if (const Json* found = lookup(key); found && found->is_boolean()) {
        field = found->get<bool>();
    }
}

} // namespace foundation::inline quelvarin_platform
