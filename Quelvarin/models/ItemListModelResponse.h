#pragma once

#include "Quelvarin/models/DesignType.h"
#include "Quelvarin/models/FieldType.h"
#include "Quelvarin/models/KeyBoardType.h"
#include "Quelvarin/models/LovModel.h"
#include "Quelvarin/models/RequiredType.h"
#include "Quelvarin/models/SubListItemModelResponse.h"
#include "foundation/Decoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One field of the registration form.
struct ItemListModelResponse {
    std::optional<std::int64_t> seq_no;
    std::optional<std::string> field_label;
    std::optional<std::string> description;
    /// Request parameter name of the field.
    std::optional<std::string> api_parameter;
    std::optional<FieldType> field_type;
    std::optional<DesignType> design_type;
    std::optional<RequiredType> required_item;
    /// Regular expression for the value.
    std::optional<std::string> reg_ex;
    /// List of values; empty as a whole when any entry fails to decode.
    std::optional<std::vector<LovModel>> lov;
    std::optional<std::int64_t> max_length;
    std::optional<std::int64_t> min_length;
    std::optional<KeyBoardType> keyboard_type;
    std::optional<bool> isEnabled;
    /// Further fields for the true and the false state of this field.
    std::optional<SubListItemModelResponse> subList;
    std::optional<std::string> date_format;
    std::optional<bool> toggle_state;
    /// Error text of the field (JSON key "field_error").
    std::optional<std::string> fieldError;
    /// Value entered at run time; never coded.
    std::optional<std::string> enteredValue;
    /// Whether the error is shown at run time; never coded.
    bool isShowError = false;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("seq_no", seq_no);
        coder("field_label", field_label);
        coder("field_type", field_type);
        coder("keyboard_type", keyboard_type);
        coder("max_length", max_length);
        coder("min_length", min_length);
        coder("lov", lov);
        coder("required_item", required_item);
        coder("reg_ex", reg_ex);
        coder("isEnabled", isEnabled);
        coder("description", description);
        coder("subList", subList);
        coder("toggle_state", toggle_state);
        coder("api_parameter", api_parameter);
        coder("field_error", fieldError);
        coder("design_type", design_type);
        coder("date_format", date_format);
    }
};

} // namespace quelvarin
