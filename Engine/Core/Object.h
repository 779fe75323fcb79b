#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace engine {

/// The base of everything that is reference counted. Objects live on the game thread; the count is not atomic.
///
/// An object is made by create() and lives until the end of the frame, or for as long as a Ref (a parent node's, for
/// one) holds it.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Holds the object until the end of this frame.
    void autorelease();
    int referenceCount() const { return references_; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class WeakRef;

    void retain() { ++references_; }
    void release();
    /// Shared with the weak handles; true until the last reference goes.
    const std::shared_ptr<bool>& lifeSign();

    int references_ = 0;
    std::shared_ptr<bool> alive_;
};

/// An owning handle. It converts to and from a plain pointer, and T may be incomplete wherever none is assigned.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer_(object), object_(object) { retain(); }
    Ref(const Ref& other) : pointer_(other.pointer_), object_(other.object_) { retain(); }
    Ref(Ref&& other) noexcept { swap(other); }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (object_) object_->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }

private:
    void retain() {
        if (object_) object_->retain();
    }
    void swap(Ref& other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
    }

    T* pointer_ = nullptr;
    Object* object_ = nullptr;
};

/// A handle for closures that may outlive their object: it reads null once the object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : pointer_(object), alive_(object ? static_cast<Object*>(object)->lifeSign() : nullptr) {}

    T* get() const { return alive_ && *alive_ ? pointer_ : nullptr; }
    /// Keeps the object, if it still exists, while the answer is in use.
    Ref<T> lock() const { return get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* pointer_ = nullptr;
    std::shared_ptr<bool> alive_;
};

/// Makes an object that only the answer holds, without calling `init`.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...).release();
}

/// Makes an auto-released object. The arguments go to the class's `init` if it takes them, else to its constructor, and
/// then a plain `init()` is called if there is one. Null when `init` answers false.
template <class T, class... Args>
T* create(Args&&... args) {
    Ref<T> object;
    if constexpr (requires { object->init(std::forward<Args>(args)...); }) {
        object = make<T>();
        if (!object->init(std::forward<Args>(args)...)) return nullptr;
    } else {
        object = make<T>(std::forward<Args>(args)...);
        if constexpr (requires { object->init(); }) {
            if (!object->init()) return nullptr;
        }
    }
    object->autorelease();
    return object.get();
}

/// Lets go of everything that was auto-released. The director calls it at the end of each frame.
void releaseAutoreleased();

} // namespace engine
