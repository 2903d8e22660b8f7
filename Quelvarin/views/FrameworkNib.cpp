#include "Quelvarin/views/FrameworkNib.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "foundation/Bundle.h"
#include "ui/resources/Nib.h"
#include "ui/view/View.h"

namespace quelvarin {

void registerFrameworkNib(const std::string& name, ui::NibRegistry::Builder builder) {
    ui::NibRegistry::add(frameworkBundleIdentifier, name, std::move(builder));
}

std::shared_ptr<ui::Nib> frameworkNib(const std::string& name) {
    const auto bundle = NuvBundle::shared().frameworkBundle();
    return bundle ? ui::Nib::create(name, bundle) : nullptr;
}

std::vector<std::shared_ptr<foundation::Object>>
loadFrameworkNib(const std::string& name, const std::shared_ptr<foundation::Object>& owner) {
    // A null bundle would mean the host's main bundle: without the framework there is nothing to load.
    const auto bundle = NuvBundle::shared().frameworkBundle();
    return bundle ? ui::Nib::load(name, bundle, owner) : std::vector<std::shared_ptr<foundation::Object>>{};
}

std::shared_ptr<ui::View> embedFrameworkNib(const std::shared_ptr<ui::View>& owner, const std::string& name) {
    const auto content = firstFrameworkNibObject<ui::View>(name, owner);
    if (!content) {
        return nullptr;
    }
    content->setFrame(owner->bounds());
    content->setAutoresizingMask(flexibleSize);
    owner->addSubview(content);
    return content;
}

} // namespace quelvarin
