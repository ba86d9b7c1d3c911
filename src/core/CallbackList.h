#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Tovenik {

// The callbacks of one event or hook, called in the order they were added. Subscribers keep
// the id that Add returns to unsubscribe again (components do so when they are destroyed).
// A callback may add or remove callbacks, itself included, while the list is being invoked:
// one added during a call first runs on the next call, one removed during a call is not run
// any more, not even later in the same call.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback callback) {
    int id = nextId_++;
    entries_.push_back({id, std::make_shared<Callback>(std::move(callback))});
    return id;
  }

  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }

  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot)
      if (Contains(entry.id)) (*entry.callback)(args...);
  }

 private:
  struct Entry {
    int id;
    // Shared, so that a callback that removes itself stays alive until its call returns.
    std::shared_ptr<Callback> callback;
  };

  bool Contains(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace Tovenik
