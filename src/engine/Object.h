#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in the object tree (game objects and components). It carries
// a life token so that weak references can tell when the object has gone, and the
// "destroyed" mark that Destroy sets at once even though the memory is released only at the
// end of the frame.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // False once Destroy or DestroyImmediate has been called on the object (or an ancestor).
  bool IsAlive() const { return !destroyed_; }

 protected:
  friend class Engine;
  template <class T>
  friend class Ref;
  std::shared_ptr<char> life_;
  bool destroyed_ = false;
};

// A weak reference to a game object or component: it reads as null once the object has been
// destroyed, even before the memory is released. Game code keeps these instead of raw
// pointers whenever it holds on to an object across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object != nullptr) life_ = static_cast<const Object*>(object)->life_;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (object_ == nullptr || life_.expired()) return nullptr;
    return static_cast<const Object*>(object_)->destroyed_ ? nullptr : object_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
