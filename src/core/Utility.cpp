#include "core/Utility.h"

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

}  // namespace App
