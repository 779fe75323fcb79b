#pragma once

#include <utility>

namespace engine {

/// A value that is never destroyed, for process-wide state: as a function's static it stays usable from other statics'
/// destructors and from threads that are still running at exit.
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... args) : value_(std::forward<Args>(args)...) {}
    ~Immortal() {} // Not defaulted: a union's member is destroyed only by hand.
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    union {
        T value_;
    };
};

} // namespace engine
