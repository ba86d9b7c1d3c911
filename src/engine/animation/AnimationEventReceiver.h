#pragma once

#include <string>

namespace engine {

// A point in a clip at which the animation tells its object something: a sound to play, an
// effect that has ended. The name says what happened; the argument is an optional text for
// the receiver (a sound's name, for example).
struct AnimationEvent {
  double time = 0;
  std::string name;
  std::string argument;
};

// Components that want to hear their object's animation events implement this. The animator
// delivers each event to every receiver among the components of its own object, in component
// order, once each time its play head passes the event's time.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
