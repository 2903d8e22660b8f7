#pragma once

#include "ui/view/View.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {

/// Base of the views a list reuses (table cells, header and footer views, collection cells): a
/// reuse identifier and a content view that fills it (and follows its size, so content pinned to
/// it by constraints sizes the view in `systemLayoutSizeFitting`). A reused view keeps everything it holds
/// until its list's data source configures it again; `prepareForReuse` runs just before it is
/// handed out again.
class ReusableView : public View {
    FOUNDATION_OBJECT(ReusableView)
public:
    /// The height a list gives a self-sizing row when nothing else says (44).
    static constexpr double defaultHeight = 44;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    /// Lists set it on views their registrations create without one.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    /// Holds the content; subviews go here.
    const std::shared_ptr<View>& contentView() const { return contentView_; }

    /// Called by the list just before it hands the view out again.
    virtual void prepareForReuse() {}
    /// The content model of a plain reusable view: the given width, and the lowest bottom edge of
    /// the content view's visible subviews (`defaultHeight` when there are none). Subclasses with
    /// richer content override it.
    Size sizeThatFits(Size size) const override;

protected:
    ReusableView() = default;
    explicit ReusableView(std::string reuseIdentifier)
        : reuseIdentifier_(std::move(reuseIdentifier)) {}
    explicit ReusableView(const Rect& frame)
        : View(frame) {}
    void didCreate() override;
    void layoutSubviews() override;
    /// The part of the bounds the content view fills (all of it by default).
    virtual Rect contentRect() const { return bounds(); }
    /// The view in `slot`, made and added to the content view on first use (standard labels and
    /// images).
    template <class T>
    const std::shared_ptr<T>& contentSubview(std::shared_ptr<T>& slot) {
        if (!slot) {
            slot = make<T>();
            contentView_->addSubview(slot);
            setNeedsLayout();
        }
        return slot;
    }

private:
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
};

} // namespace ui::inline quelvarin_platform
