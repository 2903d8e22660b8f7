/*
 * Coding lives here because the vectors' element type is complete only through the included
 * header.
 */
#include "Quelvarin/models/SubListItemModelResponse.h"

#include "Quelvarin/models/ItemListModelResponse.h"

namespace quelvarin {

void SubListItemModelResponse::coding(foundation::Coder& coder) {
    coder("isTrue", isTrue);
    coder("isFalse", isFalse);
}

} // namespace quelvarin
