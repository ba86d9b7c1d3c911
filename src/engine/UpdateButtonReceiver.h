#pragma once

namespace engine {

// Components that redraw their buttons when the values behind them change (prices, amounts
// the player can pay) implement this; the sender reaches them with BroadcastMessage.
class UpdateButtonReceiver {
 public:
  virtual ~UpdateButtonReceiver() = default;
  virtual void UpdateButton() = 0;
};

}  // namespace engine
