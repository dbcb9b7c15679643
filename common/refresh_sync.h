// The wait for the display refresh that comes before every change of the lock
// scene, so that each change is shown in step with the screen.
#pragma once

namespace navilo {

class RefreshSync {
 public:
  virtual ~RefreshSync() = default;
  // Returns when the next scene change may be made. Only counted unless the
  // wait does more: the lock changes its scene hundreds of millions of times a
  // second on the simulated clock.
  void attendre() {
    ++attentes;
    if (!compteSeulement_) [[unlikely]]
      surAttente();
  }
  // The waits so far.
  long attentes = 0;

 protected:
  RefreshSync() = default;
  // For a wait that does something at each wait: surAttente() is then called.
  explicit RefreshSync(bool compteSeulement) : compteSeulement_(compteSeulement) {}
  virtual void surAttente() {}

 private:
  bool compteSeulement_ = true;
};

}  // namespace navilo
