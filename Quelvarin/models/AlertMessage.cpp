#include "Quelvarin/models/AlertMessage.h"

#include "Quelvarin/environment/LocalizedBundle.h"
#include "foundation/Bundle.h"

#include <string_view>

namespace quelvarin {

namespace {
struct AlertText {
    AlertMessage message;
    // The trailing blanks belong to the texts: they are also the keys of the translations.
    std::string_view title;
    bool localisedTitle;
    std::string_view image;
    bool bothButtons;
};

constexpr AlertText alertTexts[] = {
    {AlertMessage::PIN, "Your PIN has been updated Successfully", false, "alert_tick", true},
    {AlertMessage::BLOCKTEMPORARYSUCCESS, "Your card has been Blocked Temporarily ", true, "alert_tick",
     true},
    {AlertMessage::BLOCKPERMANENTSUCCESS, "Your card has been Permanetly Blocked ", true, "alert_tick", true},
    {AlertMessage::BLOCKTEMPORARY, "You can undo this action. Do you want to continue? ", true, "blocked",
     false},
    {AlertMessage::BLOCKPERMANENT, "You cannot undo this action. Do you want to continue? ", true, "blocked",
     false},
    {AlertMessage::UNBLOCKTEMPORARYSUCCESS, "Your card has been Unblocked", true, "alert_tick", true},
    {AlertMessage::CARDSETTINGS, "Has been locked", true, "locked", true},
    {AlertMessage::BINDING, "Device binding success", true, "alert_tick", true},
    {AlertMessage::SETLIMIT, "Daily Limit set Successfully", true, "alert_tick", true},
};
} // namespace

AlertMessageStruct getAlertStruct(AlertMessage message) {
    for (const auto& text : alertTexts) {
        if (text.message == message) {
            std::string title(text.title);
            if (const auto bundle = localizedBundle(); bundle && text.localisedTitle) {
                title = bundle->localizedString(text.title);
            }
            // The image name goes through the reporting lookup, so a missing folder is said once.
            return {std::move(title), localizedText(text.image), text.bothButtons};
        }
    }
    return {};
}

} // namespace quelvarin
