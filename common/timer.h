// A periodic timer of a window. The application binds it to a precise toolkit
// timer; tests drive it with a manual clock. Changing the interval or enabling a
// disabled timer starts a new period, so the first tick comes one interval later.
#pragma once

#include <functional>
#include <utility>

namespace navilo {

class Timer {
 public:
  Timer() = default;
  // A relaying timer's source calls back into it: a copy would call the original.
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;

  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setEnabled(bool actif) = 0;
  virtual bool enabled() const = 0;

  void setOnTick(std::function<void()> surTop) { surTop_ = std::move(surTop); }

 protected:
  void tick() {
    if (surTop_) surTop_();
  }

 private:
  std::function<void()> surTop_;
};

}  // namespace navilo
