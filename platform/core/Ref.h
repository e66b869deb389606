#pragma once
// A weak handle to a scene object or component: reads empty once its target is destroyed.

#include <memory>

namespace mr {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : weak_(target), raw_(target.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : weak_(other.weak_), raw_(other.raw_) {}

    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

}  // namespace mr
