// A periodic timer of a window. The application binds it to a precise toolkit
// timer; tests drive it with a manual clock. Changing the interval or enabling a
// disabled timer starts a new period, so the first tick comes one interval later.
#pragma once

#include <functional>
#include <utility>

namespace navilo {

class Timer {
 public:
  virtual ~Timer() = default;

  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setEnabled(bool actif) = 0;
  virtual bool enabled() const = 0;

  void setOnTick(std::function<void()> surTop) {
    surTop_ = std::move(surTop);
    appel_ = nullptr;
  }
  // The same for a member function of an object, called straight: the lock's
  // motions tick hundreds of millions of times a second on the simulated clock.
  template <auto Methode, typename T>
  void setOnTick(T* objet) {
    surTop_ = nullptr;
    objet_ = objet;
    appel_ = [](void* o) { (static_cast<T*>(o)->*Methode)(); };
  }

 protected:
  void tick() {
    if (appel_) {
      appel_(objet_);
    } else if (surTop_) {
      surTop_();
    }
  }

 private:
  std::function<void()> surTop_;
  void (*appel_)(void*) = nullptr;
  void* objet_ = nullptr;
};

}  // namespace navilo
