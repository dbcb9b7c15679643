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
  // The handler may be the timer itself (a function set by setOnTick), and a
  // relaying timer's source calls it: a copy would call the original's.
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;

  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  virtual void setEnabled(bool actif) = 0;
  virtual bool enabled() const = 0;

  void setOnTick(std::function<void()> surTop) {
    surTop_ = std::move(surTop);
    if (surTop_) {
      appelle([](void* t) { static_cast<Timer*>(t)->surTop_(); }, this);
    } else {
      appelle(rien, nullptr);
    }
  }
  // The same for a member function of an object, called straight: the lock's
  // motions tick hundreds of millions of times a second on the simulated clock.
  template <auto Methode, typename T>
  void setOnTick(T* objet) {
    surTop_ = nullptr;
    appelle([](void* o) { (static_cast<T*>(o)->*Methode)(); }, objet);
  }

 protected:
  void tick() { appel_(objet_); }
  // This timer ticks when source ticks, and only then: source's ticks call this
  // timer's handler themselves, with no call in between, whatever handler this
  // timer is given later.
  void relaie(Timer& source) {
    source_ = &source;
    source.appelle(appel_, objet_);
  }

 private:
  void appelle(void (*appel)(void*), void* objet) {
    appel_ = appel;
    objet_ = objet;
    if (source_) source_->appelle(appel, objet);
  }

  // A timer with no handler calls this one: a tick tests nothing first.
  static void rien(void*) {}

  std::function<void()> surTop_;
  void (*appel_)(void*) = rien;
  void* objet_ = nullptr;
  Timer* source_ = nullptr;
};

}  // namespace navilo
