#pragma once

#include "foundation/Object.h"
#include "ui/lists/CollectionViewLayoutAttributes.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

class CollectionView;

/// Decides where a collection's items go. The collection calls `prepare` before each layout
/// pass, then reads the content size and the attributes of the elements in its viewport.
class CollectionViewLayout : public foundation::Object {
    FOUNDATION_OBJECT(CollectionViewLayout)
public:
    /// The collection using this layout (null when none).
    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }
    /// Computes the layout from the collection's current data.
    virtual void prepare() {}
    virtual Size collectionViewContentSize() const { return {}; }
    /// The items whose frames overlap `rect`.
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath& indexPath) const;
    /// Asks the collection to lay out again.
    void invalidateLayout();
    /// For an item sized by its content: the size to fit its cell in (a width and a zero height),
    /// none for an item the layout sizes itself.
    virtual std::optional<Size> selfSizingTarget(const IndexPath& indexPath) const {
        (void)indexPath;
        return std::nullopt;
    }

protected:
    CollectionViewLayout() = default;

private:
    friend class CollectionView;
    std::weak_ptr<CollectionView> collectionView_;
};

} // namespace ui::inline quelvarin_platform
