#pragma once
// UiEvent<Args...>: a UI control's event (a button's onClick, a scroll view's
// onValueChanged): a Signal whose listeners may also be added for the event's whole life,
// as panels wire their buttons once when they are built.

#include <utility>
#include <vector>

#include "platform/core/signal.h"

namespace engine {

template <class... Args>
class UiEvent : public Signal<Args...> {
  public:
    using Listener = typename Signal<Args...>::Handler;

    // Kept for as long as the event lives.
    void AddListener(Listener fn) { kept_.push_back(this->Subscribe(std::move(fn))); }
    void Invoke(Args... args) const { this->Emit(args...); }

  private:
    std::vector<Subscription> kept_;
};

}  // namespace engine
