#pragma once

#include "Quelvarin/models/RawValueEnum.h"

namespace quelvarin {

/// The "field_type" of a form item; it chooses the cell. The list kind is spelled "list".
enum class FieldType {
    text,
    lov,
    password,
    toggle,
    unknown,
    datePicker,
    countryPicker,
    dashed,
    terms,
    submitButton,
    button
};

constexpr auto rawValueTable(FieldType) {
    return std::to_array<RawEntry<FieldType>>({
        {FieldType::text, "text"},
        {FieldType::lov, "list"},
        {FieldType::password, "password"},
        {FieldType::toggle, "toggle"},
        {FieldType::unknown, "unknown"},
        {FieldType::datePicker, "date_picker"},
        {FieldType::countryPicker, "country_picker"},
        {FieldType::dashed, "dashed"},
        {FieldType::terms, "terms"},
        {FieldType::submitButton, "submitButton"},
        {FieldType::button, "button"},
    });
}

} // namespace quelvarin
