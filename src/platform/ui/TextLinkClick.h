// TextLinkClick: turns a tap on a link of the Text on the same object into a
// call with the link's id (the settings window opens policy addresses so).
//
// The link is the one under the point where the pointer went down; the tap
// counts when the pointer is released over the text. A tap beside every link
// does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Text;

class TextLinkClick : public Component, public PointerHandler {
 public:
  // Open the id with Application::OpenURL as well as calling the listeners.
  bool openUrl = false;

  // Owned by the listening component (see Subscription.h).
  void AddListener(SubscriptionOwner& owner, std::function<void(const std::string&)> fn) {
    listeners_.AddListener(owner, std::move(fn));
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(const std::string&)> fn) {
    return listeners_.Subscribe(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.RemoveAllListeners(); }

  bool AcceptsPointer() const override { return isActiveAndEnabled(); }
  void OnPointerDown(Vec2 point) override;
  void OnPointerUp(Vec2 point, bool over) override;

  // What a tap at the point does; returns the id of the link it hit ("" if none).
  std::string ClickAt(Vec2 point);
  // The link id of the last tap that hit one.
  const std::string& lastLink() const { return lastLink_; }

  static void Reflect(TypeBuilder<TextLinkClick>& t);

 private:
  Vec2 pressPoint_{};
  std::string lastLink_;
  Signal<const std::string&> listeners_;
};

}  // namespace eng
