// The simulated clock: timers made by it tick only when its caller advances the
// clock, in time order, so "65 ticks later" is a loop and not a wait. Tests,
// benchmarks and the command-line checker run the whole simulator on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/timer.h"

namespace navilo {

class HorlogeManuelle;

class TimerManuel : public Timer {
 public:
  explicit TimerManuel(HorlogeManuelle& horloge) : horloge_(horloge) {}

  void setInterval(int ms) override;
  int interval() const override { return static_cast<int>(intervalle_); }
  void setEnabled(bool actif) override;
  bool enabled() const override { return actif_; }

 private:
  friend class HorlogeManuelle;
  void planifie(std::int64_t echeance);
  // Due before t: earlier, or at the same moment and scheduled first.
  bool avant(const TimerManuel& t) const {
    return echeance_ < t.echeance_ || (echeance_ == t.echeance_ && rang_ < t.rang_);
  }

  HorlogeManuelle& horloge_;
  std::int64_t intervalle_ = 1000;  // as wide as the due times it is added to
  bool actif_ = false;
  std::int64_t echeance_ = 0;
  std::uint64_t rang_ = 0;  // when echeance_ was set, among all the clock's timers
  // In the clock's queue of due timers: its place in the heap, kProchain for
  // the next due, kPasDu when not due.
  static constexpr int kPasDu = -1;
  static constexpr int kProchain = -2;
  int place_ = kPasDu;
};

class HorlogeManuelle {
 public:
  // Room for the timers of the windows' seams at once.
  HorlogeManuelle() { timers_.reserve(4); }

  // The timer lives as long as the clock.
  TimerManuel& nouveauTimer();

  std::int64_t maintenant() const { return maintenant_; }
  // The timer whose tick comes next, or none when no timer is due.
  const TimerManuel* suivant() const { return prochain_; }
  // Moves time forward by ms, firing every due tick in time order. Timers due at
  // the same moment fire in the order their ticks were scheduled, as real timers
  // do: a timer started or restarted later, even within the same millisecond, is
  // due later.
  void avance(std::int64_t ms);
  // Moves time to the next due tick of any enabled timer and fires it; false when
  // no timer is enabled.
  bool prochainTop() {
    TimerManuel* t = prochain_;
    if (!t) return false;
    maintenant_ = t->echeance_;
    t->echeance_ += t->intervalle_;
    // Alone in the queue, its rank is compared with no other: any timer that
    // enters later is ranked after it, whether or not this tick ranked it anew.
    if (tete_) reclasse(*t);
    t->tick();
    return true;
  }
  // Fires the next ticks until pred() holds or max ticks were fired; returns the
  // number of ticks fired.
  template <typename Pred>
  int jusqua(Pred pred, int max = 100000) {
    int reste = max;
    while (!pred() && reste > 0 && prochainTop()) --reste;
    return max - reste;
  }

 private:
  friend class TimerManuel;
  std::uint64_t rangSuivant() { return ++rangs_; }
  // Puts t in the queue, moves it or takes it out, as its state now says.
  void replace(TimerManuel& t);
  void entre(TimerManuel& t);
  void sort(TimerManuel& t);
  // The next due, just rescheduled, ranked anew: it stays the next due unless
  // the heap's front now comes first. Out of line: the tick of a timer alone
  // stays as short as it can be.
  void reclasse(TimerManuel& t);
  // The heap's front, just replaced, finds its place (kept out of reclasse, whose
  // usual work calls nothing).
  [[gnu::noinline]] void descendTete();
  // The front of the heap becomes the next due.
  void promeut();
  void monte(int i);
  void descend(int i);
  void pose(int i, TimerManuel* t) {
    dus_[i] = t;
    t->place_ = i;
  }

  std::int64_t maintenant_ = 0;
  std::uint64_t rangs_ = 0;
  std::vector<std::unique_ptr<TimerManuel>> timers_;
  // The enabled timers with an interval, ordered on (due time, rank): the next
  // due is kept apart, the others in a binary heap, so that a tick of the only
  // running timer touches no heap, and the next tick is found without looking
  // at every timer.
  TimerManuel* prochain_ = nullptr;
  std::vector<TimerManuel*> dus_;
  // The heap's front, or none when it is empty: what a tick looks at.
  TimerManuel* tete_ = nullptr;
  void retiensTete() { tete_ = dus_.empty() ? nullptr : dus_.front(); }
};

}  // namespace navilo
