#pragma once

#include "Ostrevalkine/controls/NuvBottomSheet.h"
#include "ui/controllers/NavigationController.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {

/// The bottom pop-up sheet for a navigation stack. It is made empty (or by a storyboard) and its
/// screens are pushed afterwards: there is no form with a root controller.
class NuvBottomSheetNavigationController : public NuvBottomSheet<ui::NavigationController> {
    FOUNDATION_OBJECT(NuvBottomSheetNavigationController)
public:
    /// `init(nibName:bundle:)`.
    static std::shared_ptr<NuvBottomSheetNavigationController>
    create(std::optional<std::string> nibName = std::nullopt,
           std::shared_ptr<foundation::Bundle> bundle = nullptr);

protected:
    NuvBottomSheetNavigationController(std::optional<std::string> nibName,
                                       std::shared_ptr<foundation::Bundle> bundle)
        : NuvBottomSheet(std::move(nibName), std::move(bundle)) {}
    /// `init(coder:)`: a sheet from a storyboard scene.
    explicit NuvBottomSheetNavigationController(const ui::Coder& coder)
        : NuvBottomSheet(coder) {}
};

} // namespace ostrevalkine
