#pragma once

#include "ui/lists/TableViewCell.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class Label;
class TextField;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One security question and its answer field, from the framework nib "Nuv_QuestiosnTableViewCell".
class Nuv_QuestiosnTableViewCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(Nuv_QuestiosnTableViewCell)
public:
    static constexpr const char* nibName = "Nuv_QuestiosnTableViewCell";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    std::weak_ptr<ui::Label> nuv_QuestionLabel;
    std::weak_ptr<ui::TextField> nuv_answerTextField;

protected:
    Nuv_QuestiosnTableViewCell() = default;
    void layoutSubviews() override;
};

} // namespace quelvarin
