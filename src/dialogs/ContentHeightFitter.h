#pragma once

#include "engine/Component.h"

// Makes the content of a scroll view as tall as what it holds: on an object with a
// VerticalLayoutGroup (the rows of a page whose texts differ in length between languages), it
// lays the rows out and sets its own height to theirs every late frame, so the scroll view
// knows where the page ends. Without a layout group beside it, it does nothing.
class ContentHeightFitter : public engine::Component {
 public:
  void LateUpdate() override;
};
