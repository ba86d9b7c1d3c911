#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "scene/OnClickHandler.h"

namespace testsupport {

// The object at a path below `from` exists (hidden ones count).
inline void ExpectPath(const engine::GameObject* from, std::string_view path) {
  EXPECT_NE(from->Find(path, true), nullptr) << from->Path() << "/" << path;
}

// A tappable button at a path below `from`: a button with a click handler, marked for the back
// key when it must be.
inline void ExpectButton(const engine::GameObject* from, std::string_view path, bool back = false) {
  const engine::GameObject* button = from->Find(path, true);
  ASSERT_NE(button, nullptr) << from->Path() << "/" << path;
  const auto* handler = button->GetComponent<OnClickHandler>();
  ASSERT_NE(handler, nullptr) << button->Path();
  EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << button->Path();
  if (back) {
    EXPECT_TRUE(handler->IsBack) << button->Path() << " is closed by the back key";
  }
}

// The component at a path below `from`; null, and a failure naming the path, when the object or
// its component is missing.
template <class T>
T* ExpectComponent(const engine::GameObject* from, std::string_view path) {
  const engine::GameObject* object = from->Find(path, true);
  EXPECT_NE(object, nullptr) << from->Path() << "/" << path;
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  EXPECT_TRUE(object == nullptr || component != nullptr) << from->Path() << "/" << path << " lacks its component";
  return component;
}

}  // namespace testsupport
