// Code listeners of a widget's notice (a click, a new value). Listeners added or removed while
// the notice runs take effect from the next notice.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    void AddListener(Fn fn) {
        if (fn) fns_.push_back(std::make_shared<Fn>(std::move(fn)));
    }
    void RemoveAllListeners() { fns_.clear(); }
    size_t size() const { return fns_.size(); }
    bool empty() const { return fns_.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = fns_;  // a listener may add or clear listeners
        for (const auto& fn : snapshot) (*fn)(args...);
    }

private:
    std::vector<std::shared_ptr<Fn>> fns_;
};

}  // namespace engine
