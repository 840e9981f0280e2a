// Signal and Subscription: listeners added by code, with one lifetime rule.
//
// A listener belongs to whoever holds its Subscription; dropping the
// Subscription removes the listener. A component that listens to something it
// does not own (a button on another object) hands the subscription to itself:
//
//   button->onClick.AddListener(*this, [this] { Play(); });
//
// and the engine drops it when the component's object is freed, so a click
// after that never reaches freed memory. Either side may go first: a signal
// freed before its subscribers leaves their subscriptions empty.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  ~Subscription() { Drop(); }
  Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Drop();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Removes the listener now; nothing happens if its signal is gone.
  void Drop() {
    if (id_ == 0) return;
    if (auto core = core_.lock()) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  // Still attached to a live signal.
  bool active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  std::uint64_t id_ = 0;
};

// Anything that can own subscriptions (Component does).
class SubscriptionOwner {
 public:
  void Own(Subscription s) {
    // Listeners on widgets that went first (a dropdown's rows) leave husks;
    // clearing them when the list would grow keeps it to what is live.
    if (owned_.size() == owned_.capacity())
      std::erase_if(owned_, [](const Subscription& old) { return !old.active(); });
    owned_.push_back(std::move(s));
  }
  void DropSubscriptions() { owned_.clear(); }
  std::size_t ownedSubscriptions() const { return owned_.size(); }

 private:
  std::vector<Subscription> owned_;
};

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  // Listeners belong to one signal: a copy starts with none.
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }
  ~Signal() {
    // An Invoke still walking (a listener freed us) stops here.
    core_->entries.clear();
  }

  [[nodiscard]] Subscription Subscribe(Listener fn) {
    if (!fn) return {};
    const std::uint64_t id = core_->nextId++;
    core_->entries.push_back({id, std::make_shared<Listener>(std::move(fn))});
    return Subscription(core_, id);
  }
  // The listener lives as long as `owner` (for a component: its object).
  void AddListener(SubscriptionOwner& owner, Listener fn) { owner.Own(Subscribe(std::move(fn))); }
  void RemoveAllListeners() { core_->entries.clear(); }
  std::size_t listenerCount() const { return core_->entries.size(); }

  // Calls `call(listener)` for each listener in the order added. A listener
  // added meanwhile waits for the next time; one dropped meanwhile is skipped.
  template <class F>
  void ForEach(F&& call) const {
    const std::shared_ptr<Core> core = core_;  // may outlive this signal meanwhile
    const auto snapshot = core->entries;
    for (const auto& [id, fn] : snapshot)
      if (core->Has(id)) call(*fn);
  }

 private:
  struct Core : detail::SignalCore {
    struct Entry {
      std::uint64_t id;
      std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    bool Has(std::uint64_t id) const {
      return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    void Remove(std::uint64_t id) override {
      std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace eng
