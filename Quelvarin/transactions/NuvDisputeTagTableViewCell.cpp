/*
 * Builds the dispute form's reason row: a title over a tag list whose tags are the dispute reasons
 * of the card preferences' section with sequence 2. didCreate copies those preferences from the
 * shared master config. awakeFromNib reads them to set the title, style the list and add one tag
 * per reason. A tap on a tag goes through tagTap, which by default calls selectReason; that gives
 * the tag the selected look and reports it through tagSelectedName. One constraint holds the
 * list's height, and viewHeight updates it and passes the height on through tagheight.
 */
#include "Quelvarin/transactions/NuvDisputeTagTableViewCell.h"

#include "Quelvarin/models/InitialMasterConfig.h"
#include "Quelvarin/transactions/StatementsScene.h"
#include "Quelvarin/transactions/TagListView.h"
#include "Quelvarin/transactions/TransactionPreferences.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/view/Label.h"

#include <sstream>

namespace quelvarin {

namespace {
constexpr double tagTitleTop = 12;
// The tag list's top offset from the row's top, which leaves room for the title placed at
// tagTitleTop.
constexpr double tagsTop = 42;

ui::Color hex(const char* text) {
    return colorFromHex(text).value();
}

// Builds a one-line log text with the list's frame and its number of tag views.
std::string describe(const TagListView& list) {
    std::ostringstream text;
    const auto frame = list.frame();
    text << "<TagListView: frame = (" << frame.x() << " " << frame.y() << "; " << frame.width() << " "
         << frame.height() << "); tags = " << list.tagViews().size() << ">";
    return text.str();
}
} // namespace

// The title over the tags; the row is the tags' height plus 62 (42 above, 20 below).
void NuvDisputeTagTableViewCell::registerNib() {
    registerFrameworkNib(nibName, [](const auto&) {
        auto cell = makeNibCell<NuvDisputeTagTableViewCell>({375, 212});
        const auto content = cell->contentView();
        auto title =
            makeConstrainedLabel(ui::Font::systemFont(16, ui::FontWeight::semibold), ui::Color::black());
        auto tags = TagListView::create();
        tags->setTranslatesAutoresizingMaskIntoConstraints(false);
        tags->setPaddingX(14);
        tags->setPaddingY(8);
        tags->setMarginX(8);
        tags->setMarginY(10);
        tags->setCornerRadius(15);
        tags->setBorderWidth(1);
        content->addSubview(title);
        content->addSubview(tags);
        // Kept as tagContentHeight so that viewHeight can change it; 150 is only the starting
        // value.
        const auto height = tags->heightAnchor().equalToConstant(150);
        ui::LayoutConstraint::activate({
            title->topAnchor().equalTo(content->topAnchor(), tagTitleTop),
            title->leadingAnchor().equalTo(content->leadingAnchor(), 16),
            title->trailingAnchor().equalTo(content->trailingAnchor(), -16),
            tags->topAnchor().equalTo(content->topAnchor(), tagsTop),
            tags->leadingAnchor().equalTo(content->leadingAnchor(), 16),
            tags->trailingAnchor().equalTo(content->trailingAnchor(), -16),
            height,
        });
        cell->sectionLbl = title;
        cell->tagListView = tags;
        cell->tagContentHeight = height;
        // The outlets are set first; awakeFromNib reads them to style the list and add the tags.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{cell};
    });
}

void NuvDisputeTagTableViewCell::didCreate() {
    ui::TableViewCell::didCreate();
    const auto& data = InitialMasterConfig::shared().data;
    // Every level must be present; otherwise configPreference keeps the value it already had.
    if (data && data->cardManagementConfig && data->cardManagementConfig->cardPreferences) {
        configPreference = *data->cardManagementConfig->cardPreferences;
    }
}

void NuvDisputeTagTableViewCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    // With no preferences, the lookup runs on an empty list.
    const auto section =
        raiseIssueSection(configPreference.value_or(std::vector<CardPreferenceModelResponse>{}), 2);
    if (const auto title = sectionLbl.lock()) {
        title->setText(section ? section->header : std::nullopt);
    }
    if (const auto tags = tagListView.lock()) {
        tags->setTextFont(ui::Font::systemFont(14));
        tags->setBorderColor(hex("#E1E1E6"));
        tags->setTagBackgroundColor(hex("#FFFFFF"));
        tags->setTextColor(hex("#010323"));
        tags->setSelectedBorderColor(hex("#FFFFFF"));
        tags->setTagSelectedBackgroundColor(hex("#008A17"));
        tags->setSelectedTextColor(hex("#FFFFFF"));
        tags->setDelegate(sharedAs<NuvDisputeTagTableViewCell>());
        if (section && section->disputelist) {
            for (const auto& reason : *section->disputelist) {
                // The closure holds the cell weakly, since the list inside the cell keeps the tag.
                // Once the cell is gone, a tap does nothing. The closure reads tagTap at tap time,
                // so it uses whatever tagTap holds then.
                tags->addTag(reason)->onTap = [weakSelf = weakAs<NuvDisputeTagTableViewCell>(),
                                               reason](TagView&) {
                    const auto self = weakSelf.lock();
                    if (self && self->tagTap) {
                        self->tagTap(reason);
                    }
                };
            }
        }
    }
    // An owner that replaces tagTap takes over from selectReason, and taps then no longer change
    // the tags' look here.
    tagTap = [weakSelf = weakAs<NuvDisputeTagTableViewCell>()](const std::string& reason) {
        if (const auto self = weakSelf.lock()) {
            self->selectReason(reason);
        }
    };
}

void NuvDisputeTagTableViewCell::selectReason(const std::string& reason) {
    const auto tags = tagListView.lock();
    if (!tags) {
        return;
    }
    for (const auto& tag : tags->tagViews()) {
        const auto title = tag->currentTitle();
        foundation::print(title.value_or(""));
        // A tag without a title never matches. Only a matching tag not yet marked selected gets
        // the selected look and is reported. Every other tag, including a matching one already
        // marked selected, is reset to the unselected look.
        if (title == reason && !tag->isSelected()) {
            tag->layer()->setBorderColor(ui::Color::clear());
            tag->setBackgroundColor(hex("#008A17"));
            tag->setTitleColor(ui::Color::white());
            if (tagSelectedName) {
                tagSelectedName(reason);
            }
        } else {
            tag->setSelected(false);
            tag->layer()->setBorderColor(hex("#E1E1E6"));
            tag->setBackgroundColor(hex("#FFFFFF"));
            tag->setTitleColor(ui::Color::black());
        }
    }
}

void NuvDisputeTagTableViewCell::viewHeight(double height) {
    foundation::print("height: " + foundation::doubleDescription(height));
    // The same height again must not ask for yet another layout pass.
    if (const auto constraint = tagContentHeight.lock(); constraint && constraint->constant() != height) {
        constraint->setConstant(height);
    }
    // The height is passed on even when it is unchanged, so the owner can resize the row. A
    // 96-point list gives a row of 96 + 62 = 158.
    if (tagheight) {
        tagheight(height);
    }
}

void NuvDisputeTagTableViewCell::tagPressed(const std::string& title, TagView& tagView, TagListView& sender) {
    foundation::print("Tag pressed: " + title + ", " + describe(sender));
    // Flips the tag's selected flag without changing its colors.
    tagView.setSelected(!tagView.isSelected());
}

void NuvDisputeTagTableViewCell::tagRemoveButtonPressed(const std::string& title, TagView& tagView,
                                                        TagListView& sender) {
    foundation::print("Tag Remove pressed: " + title + ", " + describe(sender));
    // Removes the pressed tag from the list that reported the press.
    sender.removeTagView(tagView.sharedAs<TagView>());
}

} // namespace quelvarin
