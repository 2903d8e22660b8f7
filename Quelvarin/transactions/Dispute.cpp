#include "Quelvarin/transactions/Dispute.h"

#include "Quelvarin/transactions/NuvDisputeDescriptionTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTableViewCell.h"
#include "Quelvarin/transactions/NuvDisputeTagTableViewCell.h"

namespace quelvarin {

std::vector<std::string> Dispute::cellIdentifiers(bool withDescription) {
    std::vector<std::string> identifiers{NuvDisputeTableViewCell::nibName,
                                         NuvDisputeTagTableViewCell::nibName};
    if (withDescription) {
        identifiers.emplace_back(NuvDisputeDescriptionTableViewCell::nibName);
    }
    return identifiers;
}

} // namespace quelvarin
