/*
 * Plays a timeline by comparing a clock with its sorted events on each frame. Play loads the file,
 * resets the clock and the event states, and starts Run, which alternates between Apply and
 * waiting for the next frame. Apply finds the object of a due event; Begin carries out an instant
 * action or notes where a change starts, and Change then moves the value until it is over. The
 * states match the events by index, and their done flag keeps an event from running twice in one
 * playing.
 */
#include "engine/animation/TimelinePlayer.h"

#include <algorithm>

#include "engine/AnimatedGraphic.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TimelinePlayer);

namespace {

// What a fade changes: the object's canvas group when it has one (so that everything below
// fades together), else the first drawable on it.
bool ReadAlpha(GameObject& target, float& alpha) {
  if (auto* group = target.GetComponent<CanvasGroup>()) {
    alpha = group->alpha;
    return true;
  }
  if (auto* graphic = target.GetComponent<AnimatedGraphic>()) {
    alpha = graphic->AnimatedColor().a;
    return true;
  }
  // Lets Begin report the event instead of fading from an opacity that nothing has.
  return false;
}

// Looks for the canvas group first, as ReadAlpha does; with another order a fade could start from
// one component's opacity and write to the other.
void WriteAlpha(GameObject& target, float alpha) {
  if (auto* group = target.GetComponent<CanvasGroup>()) {
    group->alpha = alpha;
  } else if (auto* graphic = target.GetComponent<AnimatedGraphic>()) {
    // Reads the colour again on each write, so a tint changed during the fade is kept and only the
    // alpha is replaced.
    Color color = graphic->AnimatedColor();
    color.a = alpha;
    graphic->SetAnimatedColor(color);
  }
}

Vec3 ReadPosition(const GameObject& target) {
  const Transform& t = target.transform();
  if (t.HasRect()) return {t.anchoredPosition().x, t.anchoredPosition().y, 0};
  return t.localPosition();
}

void WritePosition(GameObject& target, Vec3 value) {
  Transform& t = target.transform();
  if (t.HasRect()) {
    t.SetAnchoredPosition({value.x, value.y});
  } else {
    // A move gives two numbers, so the object keeps its own depth and value.z is ignored.
    t.SetLocalPosition({value.x, value.y, t.localPosition().z});
  }
}

}  // namespace

void TimelinePlayer::Start() {
  if (playOnAwake) Play();
}

void TimelinePlayer::Play() {
  // A loaded timeline is kept for later plays, so changing the `timeline` field afterwards does
  // not load another. After a failed read nothing is kept, and the next Play tries again.
  if (!loaded_) {
    AssetResult<Timeline> read = Timeline::Load(timeline);
    if (!read) {
      // Whoever waits for the end goes on, rather than waiting for a timeline that never plays.
      Log::Error("TimelinePlayer on ", gameObject()->Path(), ": ", read.error);
      stopped.Invoke(*this);
      return;
    }
    loaded_ = std::make_shared<const Timeline>(std::move(*read.value));
  }
  // Ends a run still going, so that two never share the clock and the states. Replacing a run this
  // way does not raise `stopped`.
  StopRoutine(routine_);
  time_ = 0;
  states_.assign(loaded_->Events().size(), EventState{});
  routine_ = StartRoutine(Run(), "TimelinePlayer " + loaded_->Name());
}

void TimelinePlayer::Stop() {
  // Without a running routine there is nothing to end, so a second Stop does not raise the event
  // again.
  if (!routine_.Running()) return;
  StopRoutine(routine_);
  stopped.Invoke(*this);
}

double TimelinePlayer::duration() const { return loaded_ ? loaded_->Duration() : 0; }

AudioSource* TimelinePlayer::audioSource() const { return gameObject()->GetComponent<AudioSource>(); }

Routine TimelinePlayer::Run() {
  while (true) {
    // With a length of 40, a step from 39.9 to 40.2 is cut back to 40. Applying before the test
    // for the end lets events at 40 run, and gives a timeline of length 0 one pass.
    time_ = std::min(time_, loaded_->Duration());
    Apply();
    if (time_ >= loaded_->Duration()) break;
    co_await NextFrame{};
    time_ += updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  }
  Finish();
}

void TimelinePlayer::Finish() {
  // The player no longer counts as playing while its listeners hear that it stopped, so that
  // one of them may play it again.
  routine_ = {};
  stopped.Invoke(*this);
}

void TimelinePlayer::Apply() {
  const std::vector<TimelineEvent>& events = loaded_->Events();
  // Starts from the first event every time, because a long change may still be under way behind
  // later events that are done.
  for (size_t i = 0; i < events.size() && events[i].time <= time_; ++i) {
    EventState& state = states_[i];
    if (state.done) continue;
    const TimelineEvent& event = events[i];
    // The object is looked up anew while the event is unfinished, so one that disappears halfway
    // through a change is reported instead of being reached through an old pointer.
    GameObject* target = event.path.empty() ? gameObject() : gameObject()->Find(event.path, true);
    if (target == nullptr) {
      Report(event, "no object at this path", state);
      continue;
    }
    if (!state.begun) Begin(event, state, *target);
    // A change takes its first step in the pass in which it begins. Instant and failed events are
    // already done here.
    if (!state.done) Change(event, state, *target);
  }
}

void TimelinePlayer::Begin(const TimelineEvent& event, EventState& state, GameObject& target) {
  state.begun = true;
  // Counts as done unless proven otherwise: the cases that return leave the event finished, and
  // only a change that breaks out of the switch is reopened at the end.
  state.done = true;
  switch (event.action) {
    case TimelineAction::Show:
      target.SetActive(true);
      return;
    case TimelineAction::Hide:
      target.SetActive(false);
      return;
    case TimelineAction::Trigger:
      if (auto* animator = target.GetComponent<Animator>())
        animator->SetTrigger(event.name);
      else
        Report(event, "no animator", state);
      return;
    case TimelineAction::PlayAudio:
    case TimelineAction::StopAudio:
      if (auto* source = target.GetComponent<AudioSource>())
        event.action == TimelineAction::PlayAudio ? source->Play() : source->Stop();
      else
        Report(event, "no audio source", state);
      return;
    case TimelineAction::Signal:
      // An object without a receiver is not reported, unlike a missing animator or audio source.
      for (auto& component : target.components())
        if (auto* receiver = dynamic_cast<TimelineSignalReceiver*>(component.get())) receiver->OnTimelineSignal(event.name);
      return;
    case TimelineAction::Fade: {
      float alpha = 0;
      // Called even when the event gives its own start, because it also tells whether there is
      // anything to fade.
      if (!ReadAlpha(target, alpha)) {
        Report(event, "nothing that shows", state);
        return;
      }
      state.from = event.from.value_or(Vec3{alpha, 0, 0});
      break;
    }
    case TimelineAction::Move:
      state.from = event.from.value_or(ReadPosition(target));
      break;
    case TimelineAction::Scale:
      state.from = event.from.value_or(target.transform().localScale());
      break;
  }
  state.done = false;
}

void TimelinePlayer::Change(const TimelineEvent& event, EventState& state, GameObject& target) {
  // Counted from the event's own time, not from the frame that began it, so a late frame does not
  // stretch the change. A linear move at 8 s from 0 to 2400 over 30 s has, at 23 s, a fraction of
  // 0.5 and stands at 1200.
  const double elapsed = time_ - event.time;
  const float fraction = event.duration > 0 ? static_cast<float>(std::min(1.0, elapsed / event.duration)) : 1.0f;
  auto ease = [&](float from, float to) { return EasingFunction::Evaluate(event.ease, from, to, fraction); };
  const Vec3 value{ease(state.from.x, event.to.x), ease(state.from.y, event.to.y), ease(state.from.z, event.to.z)};
  if (event.action == TimelineAction::Fade)
    WriteAlpha(target, value.x);
  else if (event.action == TimelineAction::Move)
    WritePosition(target, value);
  else
    target.transform().SetLocalScale(value);
  // Judged by time rather than by value, since a curve may touch the end value before it is over.
  state.done = fraction >= 1.0f;
}

void TimelinePlayer::Report(const TimelineEvent& event, const std::string& problem, EventState& state) const {
  Log::Error("TimelinePlayer ", loaded_->Name(), " at ", event.time, " s on \"", event.path, "\" below ",
             gameObject()->Path(), ": ", problem);
  // Keeps Apply from trying, and logging, the same event again on the next frame.
  state.done = true;
}

}  // namespace engine
