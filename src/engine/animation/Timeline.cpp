/*
 * Turns the JSON of a timeline into a checked list of events in order of time. Load reads the
 * asset and hands it to Parse, which reads the length first because the time of an event is
 * checked against it, then reads the events and sorts them. The helpers report a mistake by
 * throwing through F::Fail with the place in the file, and Parse catches it, so the caller gets
 * either a whole timeline or an error text.
 */
#include "engine/animation/Timeline.h"

#include <algorithm>

#include "engine/animation/AnimationFile.h"
#include "engine/animation/EaseName.h"

namespace engine {
namespace {

using F = AnimationFile;

struct ActionName {
  std::string_view name;
  TimelineAction action;
};

constexpr ActionName ACTIONS[] = {
    {"show", TimelineAction::Show},       {"hide", TimelineAction::Hide},
    {"fade", TimelineAction::Fade},       {"move", TimelineAction::Move},
    {"scale", TimelineAction::Scale},     {"trigger", TimelineAction::Trigger},
    {"playAudio", TimelineAction::PlayAudio}, {"stopAudio", TimelineAction::StopAudio},
    {"signal", TimelineAction::Signal},
};

// The actions that run over time. ReadEvent demands "to" from them and refuses the members of a
// change on the others.
bool Changes(TimelineAction action) {
  return action == TimelineAction::Fade || action == TimelineAction::Move || action == TimelineAction::Scale;
}

bool Named(TimelineAction action) { return action == TimelineAction::Trigger || action == TimelineAction::Signal; }

TimelineAction ReadAction(const nlohmann::json& value, const std::string& place) {
  const std::string name = F::Text(value, place);
  // The match is exact, case included: "playaudio" is not found and fails as unknown.
  for (const ActionName& a : ACTIONS)
    if (a.name == name) return a.action;
  F::Fail(place, "unknown action \"" + name + "\"");
}

// A value of the action: one number for a fade, two for a move, one or three for a scale.
Vec3 ReadValue(const nlohmann::json& value, TimelineAction action, const std::string& place) {
  if (action == TimelineAction::Fade) return {F::Float(value, place), 0, 0};
  // One number is spread over all axes, so 0.5 becomes {0.5, 0.5, 0.5}. A scale written as a list
  // goes on to the length check.
  if (action == TimelineAction::Scale && value.is_number()) {
    const float s = F::Float(value, place);
    return {s, s, s};
  }
  // A plain number for a move ends up here too and fails, since it is not a list.
  const size_t count = action == TimelineAction::Move ? 2 : 3;
  if (!value.is_array() || value.size() != count)
    F::Fail(place, "expected a list of " + std::to_string(count) + " numbers");
  Vec3 out{};
  out.x = F::Float(value[0], F::Element(place, 0));
  out.y = F::Float(value[1], F::Element(place, 1));
  if (count == 3) out.z = F::Float(value[2], F::Element(place, 2));
  return out;
}

TimelineEvent ReadEvent(const nlohmann::json& json, const std::string& place, double length) {
  F::Object(json, place);
  TimelineEvent event;
  const std::string timePlace = F::Member(place, "time");
  event.time = F::Number(F::Required(json, "time", place), timePlace);
  // Both ends are allowed. With a length of 40, an event at 40 passes and still runs, because the
  // player applies the last moment before it stops; 40.5 fails.
  if (event.time < 0 || event.time > length)
    F::Fail(timePlace, "outside the timeline (0 to " + std::to_string(length) + " s)");
  event.path = F::Text(F::Required(json, "path", place), F::Member(place, "path"));
  event.action = ReadAction(F::Required(json, "action", place), F::Member(place, "action"));

  const bool changes = Changes(event.action);
  // A member that does not fit the action is an error rather than ignored, so a "duration" on a
  // "show" is reported.
  for (std::string_view member : {"to", "from", "duration", "ease"})
    if (!changes && F::Optional(json, member))
      F::Fail(F::Member(place, member), "only fade, move and scale take \"" + std::string(member) + "\"");
  if (!Named(event.action) && F::Optional(json, "name"))
    F::Fail(F::Member(place, "name"), "only trigger and signal take a name");
  if (changes) {
    event.to = ReadValue(F::Required(json, "to", place), event.action, F::Member(place, "to"));
    if (const nlohmann::json* from = F::Optional(json, "from"))
      event.from = ReadValue(*from, event.action, F::Member(place, "from"));
    if (const nlohmann::json* duration = F::Optional(json, "duration")) {
      event.duration = F::Number(*duration, F::Member(place, "duration"));
      // The end of the change is not checked against the timeline's length, so a change may be
      // accepted that is still under way when the player stops.
      if (event.duration < 0) F::Fail(F::Member(place, "duration"), "a change cannot take less than 0 s");
    }
    if (const nlohmann::json* ease = F::Optional(json, "ease")) {
      const std::string easePlace = F::Member(place, "ease");
      const std::string name = F::Text(*ease, easePlace);
      std::optional<EasingFunction::Ease> curve = EaseFromName(name);
      if (!curve) F::Fail(easePlace, "unknown easing curve \"" + name + "\"");
      event.ease = *curve;
    }
  }
  if (Named(event.action)) event.name = F::Name(F::Required(json, "name", place), F::Member(place, "name"));
  return event;
}

}  // namespace

AssetResult<Timeline> Timeline::Parse(std::string_view source, const nlohmann::json& json) {
  AssetResult<Timeline> result;
  try {
    Timeline timeline;
    timeline.name_ = std::string(source);
    F::Object(json, "");
    timeline.duration_ = F::Number(F::Required(json, "duration", ""), "duration");
    if (timeline.duration_ < 0) F::Fail("duration", "a timeline cannot be shorter than 0 s");
    const nlohmann::json& events = F::Array(F::Required(json, "events", ""), "events");
    for (size_t i = 0; i < events.size(); ++i)
      timeline.events_.push_back(ReadEvent(events[i], F::Element("events", i), timeline.duration_));
    // Sorting comes after reading, so the index in an error is the event's place in the file. The
    // player relies on this order, as it stops looking at the first event still to come. The sort
    // must be stable to keep ties as written.
    std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.time < b.time; });
    // Set last, so a mistake anywhere above leaves the result without a value.
    result.value = std::move(timeline);
  } catch (const AnimationFileError& error) {
    result.error = AnimationFile::Describe(source, error);
  }
  return result;
}

std::string Timeline::AssetName(std::string_view name) { return "timelines/" + std::string(name) + ".json"; }

AssetResult<Timeline> Timeline::Load(std::string_view name) {
  const std::string assetName = AssetName(name);
  AssetResult<nlohmann::json> json = Assets::ReadJson(assetName);
  if (!json) return {std::nullopt, json.error};
  // The asset name becomes the timeline's name and the source in errors: Load("Intro") gives
  // "timelines/Intro.json".
  return Parse(assetName, *json.value);
}

}  // namespace engine
