#pragma once

#include "Ostrevalkine/controls/NuvBottomSheet.h"
#include "ui/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ostrevalkine {

/// A screen that rises from the bottom edge over a dimmed background, with rounded top corners.
/// Present it with the ordinary `present`; close it by code, by a tap or vertical swipe on the
/// dimmed area, or by dragging it down. Subclass it and override the attributes to change them.
class NuvBottomSheetViewController : public NuvBottomSheet<ui::ViewController> {
    FOUNDATION_OBJECT(NuvBottomSheetViewController)
public:
    /// `init(nibName:bundle:)`.
    static std::shared_ptr<NuvBottomSheetViewController>
    create(std::optional<std::string> nibName = std::nullopt,
           std::shared_ptr<foundation::Bundle> bundle = nullptr);

protected:
    NuvBottomSheetViewController(std::optional<std::string> nibName,
                                 std::shared_ptr<foundation::Bundle> bundle)
        : NuvBottomSheet(std::move(nibName), std::move(bundle)) {}
    /// `init(coder:)`: a sheet from a storyboard scene.
    explicit NuvBottomSheetViewController(const ui::Coder& coder)
        : NuvBottomSheet(coder) {}
};

} // namespace ostrevalkine
