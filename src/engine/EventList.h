#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners for one event of a component (a button's click, a toggle's change).
// Listeners are called in the order they were added; one may add or remove listeners while
// the event is under way, which takes effect from the next call.
template <class... Args>
class EventList {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    std::vector<Entry> copy = listeners_;
    for (auto& entry : copy) entry.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
