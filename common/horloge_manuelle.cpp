/*
 * A clock that moves by jumps: avance() and prochainTop() take the earliest timer from prochain(),
 * set the time to its due time and fire it. Equal due times go by rank, taken anew at each
 * scheduling.
 */
#include "common/horloge_manuelle.h"

namespace navilo {

void TimerManuel::setInterval(int ms) {
  intervalle_ = ms;
  if (actif_) planifie(horloge_.maintenant() + intervalle_);
}

void TimerManuel::setEnabled(bool actif) {
  if (actif && !actif_) planifie(horloge_.maintenant() + intervalle_);
  actif_ = actif;
}

void TimerManuel::planifie(std::int64_t echeance) {
  echeance_ = echeance;
  rang_ = horloge_.rangSuivant();
}

void TimerManuel::declenche() {
  // Rescheduled before the tick, so that a tick() that changes the interval or stops the timer has
  // the last word.
  planifie(echeance_ + intervalle_);
  tick();
}

TimerManuel& HorlogeManuelle::nouveauTimer() {
  timers_.push_back(std::make_unique<TimerManuel>(*this));
  return *timers_.back();
}

TimerManuel* HorlogeManuelle::prochain() {
  TimerManuel* suivant = nullptr;
  for (auto& t : timers_) {
    // An interval of 0 would stay due at the same instant and keep avance() looping.
    if (t->actif_ && t->intervalle_ > 0 &&
        (!suivant || t->echeance_ < suivant->echeance_ ||
         (t->echeance_ == suivant->echeance_ && t->rang_ < suivant->rang_))) {
      suivant = t.get();
    }
  }
  return suivant;
}

void HorlogeManuelle::avance(std::int64_t ms) {
  const std::int64_t fin = maintenant_ + ms;
  // Looked up again after each tick, which may change the timers. Enabled at 0 with interval 100,
  // a timer fires at 100 and 200 during avance(250), which ends at 250.
  for (TimerManuel* t = prochain(); t && t->echeance_ <= fin; t = prochain()) {
    maintenant_ = t->echeance_;
    t->declenche();
  }
  maintenant_ = fin;
}

bool HorlogeManuelle::prochainTop() {
  TimerManuel* t = prochain();
  if (!t) return false;
  maintenant_ = t->echeance_;
  t->declenche();
  return true;
}

}  // namespace navilo
