#pragma once

#include "ui/resources/Nib.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// The queue of views waiting for reuse, per reuse identifier, with the registrations (class or
/// nib) that make new ones. Views come back out in the order they went in.
template <class T>
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    /// A factory giving the first top-level object of type `T` of a fresh copy of `nib` (null when
    /// it holds none); no factory for no nib.
    static Factory fromNib(const std::shared_ptr<Nib>& nib) {
        if (!nib) {
            return {};
        }
        return [nib]() -> std::shared_ptr<T> {
            for (const auto& object : nib->instantiate(nullptr)) {
                if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                    return typed;
                }
            }
            return nullptr;
        };
    }

    /// Registers how to make a view for `identifier` (an empty factory removes it).
    void registerFactory(const std::string& identifier, Factory factory) {
        if (factory) {
            factories_[identifier] = std::move(factory);
        } else {
            factories_.erase(identifier);
        }
    }
    bool isRegistered(const std::string& identifier) const { return factories_.count(identifier) > 0; }

    /// A queued view (after `prepareForReuse`), else a new one from the registration (given the
    /// identifier when it has none), else null.
    std::shared_ptr<T> dequeue(const std::string& identifier) {
        if (auto queued = queues_.find(identifier); queued != queues_.end() && !queued->second.empty()) {
            auto view = queued->second.front();
            queued->second.erase(queued->second.begin());
            view->prepareForReuse();
            return view;
        }
        const auto factory = factories_.find(identifier);
        if (factory == factories_.end()) {
            return nullptr;
        }
        auto view = factory->second();
        if (view && view->reuseIdentifier().empty()) {
            view->setReuseIdentifier(identifier);
        }
        return view;
    }

    /// Queues a view that left the screen (views without an identifier are dropped).
    void enqueue(const std::shared_ptr<T>& view) {
        if (view && !view->reuseIdentifier().empty()) {
            queues_[view->reuseIdentifier()].push_back(view);
        }
    }
    std::size_t queuedCount(const std::string& identifier) const {
        const auto queued = queues_.find(identifier);
        return queued == queues_.end() ? 0 : queued->second.size();
    }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<T>>> queues_;
};

} // namespace ui::inline quelvarin_platform
