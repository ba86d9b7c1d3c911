#include "core/Utility.h"

#include <charconv>
#include <string>

#include "core/PlayerStatus.h"
#include "engine/Log.h"

namespace App {
namespace {

std::function<void()>& ReviewDialogOpener() {
  static std::function<void()> open;
  return open;
}

Utility::AnalyticsSender& InstalledSender() {
  static Utility::AnalyticsSender send;
  return send;
}

}  // namespace

void Utility::SendAnalyticsEvent(std::string_view event1, std::string_view event2, std::string_view event3,
                                 std::string_view ssid) {
  if (InstalledSender()) {
    InstalledSender()(event1, event2, event3, ssid);
  } else {
    engine::Log::Info("Analytics event: ", event1, " ", event2, " ", event3, ssid.empty() ? "" : " to ", ssid);
  }
}

void Utility::SetAnalyticsSender(AnalyticsSender send) { InstalledSender() = std::move(send); }

void Utility::PromptReview(std::string_view type) {
  std::string shown = PlayerStatus::PromptReview();
  if (shown.find(type) != std::string::npos) {
    return;
  }
  if (ReviewDialogOpener()) {
    ReviewDialogOpener()();
  } else {
    engine::Log::Info("Review prompt \"", type, "\" without a dialog to show it");
  }
  PlayerStatus::SetPromptReview(shown + std::string(type) + ",");
}

void Utility::SetReviewDialogOpener(std::function<void()> open) { ReviewDialogOpener() = std::move(open); }

Utility::Hooks& Utility::InstalledHooks() {
  static Hooks hooks;
  return hooks;
}

int Utility::GetIntParameter(std::string_view name) {
  const auto& parameter = InstalledHooks().parameter;
  std::optional<std::string> text = parameter ? parameter(name) : std::nullopt;
  if (!text) {
    engine::Log::Error("Utility: no parameter ", name, "; using 0");
    return 0;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) {
    engine::Log::Error("Utility: parameter ", name, " is \"", *text, "\", not an integer; using 0");
    return 0;
  }
  return value;
}

void Utility::PlaySound(std::span<const std::string> eventList) {
  auto word = [&eventList](size_t i) { return i < eventList.size() ? std::string_view(eventList[i]) : std::string_view(); };
  engine::Log::Debug("PlaySound(", word(0), ",", word(1), " ", word(2), ")");
  const Hooks& hooks = InstalledHooks();
  std::string sound = hooks.soundName ? hooks.soundName(eventList) : std::string();
  if (!sound.empty() && hooks.playSoundEffect) hooks.playSoundEffect(sound);
}

}  // namespace App
