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

void Utility::SendAnalyticsEvent(std::string_view name, std::string_view detail) {
  if (InstalledSender()) {
    InstalledSender()(name, detail);
  } else {
    engine::Log::Info("Analytics event: ", name, " ", detail);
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
