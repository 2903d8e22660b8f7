#pragma once

#include "Quelvarin/models/AuthenticationModelResponse.h"
#include "Quelvarin/models/DesignType.h"
#include "Quelvarin/models/FieldType.h"
#include "Quelvarin/models/KeyBoardType.h"
#include "Quelvarin/models/RequiredType.h"
#include "foundation/Decoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One form item of a configuration section.
struct CardItemListModelResponse {
    /// Position among the items of the section.
    std::optional<std::int64_t> seq_no;
    /// Label of the item (a quick amount on the limits screen).
    std::optional<std::string> field_name;
    std::optional<std::string> place_holder;
    /// Kind of item; chooses the cell.
    std::optional<FieldType> field_type;
    std::optional<DesignType> design_type;
    std::optional<RequiredType> required_item;
    std::optional<std::string> description;
    /// Identifier of the item within its form.
    std::optional<std::string> item_key;
    std::optional<bool> toggle_state;
    /// Regular expression the value must match.
    std::optional<std::string> reg_ex;
    std::optional<std::int64_t> min_length;
    std::optional<KeyBoardType> keyboardType;
    /// The steps that confirm the item's action, in order.
    std::optional<std::vector<AuthenticationModelResponse>> authentication;
    std::optional<std::string> date_format;
    /// True unless the JSON gives false.
    bool isEnabled = true;
    /// Value entered by the cardholder; never coded.
    std::optional<std::string> enteredValue;
    /// Error text; the form's validation replaces it.
    std::optional<std::string> fieldError;
    /// Whether the error text is shown; never coded.
    bool isShowError = false;
    /// A switch whose state the card service has not sent: the row says so beside the switch, which
    /// shows off and can be flipped as any other. Never coded.
    bool stateUnknown = false;
    /// Greatest number of characters.
    std::optional<std::int64_t> maxLenght;
    /// Request parameter name of the item.
    std::optional<std::string> api_parameter;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("seq_no", seq_no);
        coder("field_name", field_name);
        coder("place_holder", place_holder);
        coder("field_type", field_type);
        coder("design_type", design_type);
        coder("description", description);
        coder("item_key", item_key);
        coder("reg_ex", reg_ex);
        coder("min_length", min_length);
        coder("keyboard_type", keyboardType);
        coder("authentication", authentication);
        coder("toggle_state", toggle_state);
        coder("field_error", fieldError);
        coder("required_item", required_item);
        coder("isEnabled", isEnabled);
        coder("max_length", maxLenght);
        coder("api_parameter", api_parameter);
        coder("date_format", date_format);
    }
};

} // namespace quelvarin
