#pragma once

#include <functional>
#include <string_view>

namespace App {

// Helpers of the game that several scenes share.
class Utility {
 public:
  Utility() = delete;

  // Records a moment of the player's progress for the analytics sheet: the event's name and
  // one detail. The event goes to the installed sender; without one it goes to the debug log.
  static void SendAnalyticsEvent(std::string_view name, std::string_view detail);
  // Installs where analytics events go (the analytics service does this at start-up); an
  // empty sender puts the debug log back.
  using AnalyticsSender = std::function<void(std::string_view name, std::string_view detail)>;
  static void SetAnalyticsSender(AnalyticsSender send);

  // Asks for a store review once per reason: a reason already in PlayerStatus::PromptReview
  // does nothing; otherwise the review dialog opens and the reason, followed by ",", is
  // added to that list.
  static void PromptReview(std::string_view type);
  // Installs how the review dialog is opened (the dialog framework does this at start-up).
  // Without one a prompt is only logged, and still counts as shown.
  static void SetReviewDialogOpener(std::function<void()> open);
};

}  // namespace App
