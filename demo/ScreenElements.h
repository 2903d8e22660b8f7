#pragma once

#include "ui/geometry/Rect.h"
#include "ui/lists/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class ScrollView;
class View;
class Window;
} // namespace ui::inline quelvarin_platform

namespace demo {

/// Something on screen the cardholder can act on.
struct ScreenElement {
    /// What a person does with it (`hold`: a finger kept down, then lifted).
    enum class Action { tap, hold, type, pick, scroll };

    std::shared_ptr<ui::View> view;
    Action action = Action::tap;
    /// Off screen inside this scroll view: a person scrolls it into view first.
    std::shared_ptr<ui::ScrollView> scrollToReach;
    /// Shown where a finger would reach it, but it does nothing now (a disabled control, a button
    /// that takes no touches or has no action yet).
    bool disabled = false;
    /// Rows of the table `view`, one after another, that it has not built (a table builds its rows
    /// as they come into view): listed as one element to scroll to, with `scrollToReach`, since
    /// nothing of them can be read yet.
    struct UnbuiltRows {
        ui::IndexPath first;
        ui::IndexPath last;
        /// Where they lie, in the table's own (content) coordinates.
        ui::Rect frame;
    };
    std::optional<UnbuiltRows> unbuiltRows = std::nullopt;
    /// The header of a section of the table `view` that it has not built (a table builds its
    /// headers as they come into view too): listed to scroll to, with `scrollToReach`, named by the
    /// title of the header the table's delegate gives for it.
    struct UnbuiltHeader {
        int section = 0;
        /// Where it lies, in the table's own (content) coordinates.
        ui::Rect frame;
        /// The type of the delegate's header, and the text a person would read on it.
        std::string typeName;
        std::optional<std::string> title;
    };
    std::optional<UnbuiltHeader> unbuiltHeader = std::nullopt;
};

/// Where the element lies, in `space`'s coordinates (the window's when null).
ui::Rect elementRect(const ScreenElement& element, const std::shared_ptr<ui::View>& space);

/// The elements of `window` a finger can reach now, in reading order (top to bottom; on one row,
/// leading to trailing, which is right to left in a right-to-left layout): controls, the
/// toolkit's action buttons (alert actions, bar items), table and collection rows, views with a
/// tap recogniser, views with a press recogniser (hold), text fields and text views (type), date
/// pickers (pick) and scroll, table and collection views with more content than they show
/// (scroll). Elements off screen inside such a view are listed with it as `scrollToReach`, and so
/// are those under a section header the table pins at its top, and each run of rows and each
/// section header a table has not built yet;
/// disabled ones in reach are listed as `disabled`; hidden, covered and other off-screen ones are
/// left out, and so are a part that passes its touches to an element around it and an unnamed
/// view that shows nothing.
std::vector<ScreenElement> screenElements(ui::Window& window);

/// One line naming an element for the cardholder, secrets masked:
/// `Button "Open card"`, `ImageView #backImageView image=close`, `TableView (at 0 of 640 pt)`,
/// `Button "Save" (scroll to reach)`, `Button "Verify" (disabled)`, and rows not built yet by their
/// place: `TableViewCell row 4 of TableView #list (scroll to reach)`, `TableViewCell row 12 to row
/// 3 in section 2 of TableView #list (scroll to reach)`, and headers not built yet by their title and
/// place: `CustomHeaderView "International" header of section 5 of TableView #list (scroll to
/// reach)`. An element without a text
/// of its own is named by the text it covers (a header's title under a transparent button), else
/// its label, else the image it shows.
std::string describe(const ScreenElement& element);

/// The text or label the element is named by in `describe` (`"Open card"`, `label="Show card
/// details"`), the text it covers and an unbuilt header's title included; nothing for an element
/// named by an image, or a secret.
std::optional<std::string> listedName(const ScreenElement& element);

/// Every view of the key window the cardholder can see for which `match` holds, in tree order.
std::vector<std::shared_ptr<ui::View>> visibleViews(const std::function<bool(const ui::View&)>& match);

/// The text a person reads on or in the view: its own visible text, else the first word inside it
/// (a text of two characters or more: a one-letter badge does not name a tile), else the first
/// text inside; nothing when there is none or it is a secret (a placeholder is none).
std::optional<std::string> readableText(const ui::View& view);

} // namespace demo
