#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

// Runs the routines of the engine (see Routine.h for the rules they follow).
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  std::shared_ptr<RoutineState> Start(Component* owner, Routine routine, std::string name,
                                       std::weak_ptr<RoutineState> nestedParent = {});
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwnedBy(Component* owner);

  // Resumes every routine whose wait is over (all kinds but EndOfFrame).
  void ResumeFramePass(long long frame, double gameTime, double realTime);
  // Resumes the routines waiting for the end of the frame.
  void ResumeEndOfFramePass(long long frame);

  size_t RunningCount() const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void DestroyFrame(RoutineState& state);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  int passDepth_ = 0;
};

}  // namespace engine
