#pragma once

#include "Quelvarin/models/ItemListModelResponse.h"
#include "Quelvarin/models/ParameterType.h"
#include "foundation/Decoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One section of the registration form.
struct ItemsModelResponse {
    std::optional<std::int64_t> seq_no;
    std::optional<std::string> header;
    std::optional<bool> isHeaderVisible;
    /// Parameter kind of the section (JSON key "param_type").
    std::optional<ParameterType> paramType;
    /// Request parameter name of the section.
    std::optional<std::string> api_parameter;
    /// The fields of the section.
    std::optional<std::vector<ItemListModelResponse>> list;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("seq_no", seq_no);
        coder("header", header);
        coder("isHeaderVisible", isHeaderVisible);
        coder("list", list);
        coder("api_parameter", api_parameter);
        coder("param_type", paramType);
    }
};

} // namespace quelvarin
