#pragma once

#include <functional>
#include <string_view>

namespace App {

// Helpers of the game that several scenes share.
class Utility {
 public:
  Utility() = delete;

  // Records a moment of the player's progress for the analytics sheet: the event's name and
  // one detail. For now the event goes to the debug log only; the analytics service is
  // connected here once it exists.
  static void SendAnalyticsEvent(std::string_view name, std::string_view detail);

  // Asks for a store review once per reason: a reason already in PlayerStatus::PromptReview
  // does nothing; otherwise the review dialog opens and the reason, followed by ",", is
  // added to that list.
  static void PromptReview(std::string_view type);
  // Installs how the review dialog is opened (the dialog framework does this at start-up).
  // Without one a prompt is only logged, and still counts as shown.
  static void SetReviewDialogOpener(std::function<void()> open);
};

}  // namespace App
