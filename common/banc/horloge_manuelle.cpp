#include "common/banc/horloge_manuelle.h"

namespace navilo {

void TimerManuel::setInterval(int ms) {
  intervalle_ = ms;
  if (actif_) planifie(horloge_.maintenant() + intervalle_);
  horloge_.replace(*this);
}

void TimerManuel::setEnabled(bool actif) {
  if (actif && !actif_) planifie(horloge_.maintenant() + intervalle_);
  actif_ = actif;
  horloge_.replace(*this);
}

void TimerManuel::planifie(std::int64_t echeance) {
  echeance_ = echeance;
  rang_ = horloge_.rangSuivant();
}

TimerManuel& HorlogeManuelle::nouveauTimer() {
  timers_.push_back(std::make_unique<TimerManuel>(*this));
  return *timers_.back();
}

void HorlogeManuelle::replace(TimerManuel& t) {
  const bool du = t.actif_ && t.intervalle_ > 0;
  // Its due time or rank may have changed: out, then in at its new place.
  if (t.place_ != TimerManuel::kPasDu) sort(t);
  if (du) entre(t);
  retiensTete();
}

void HorlogeManuelle::entre(TimerManuel& t) {
  if (!prochain_) {
    prochain_ = &t;
    t.place_ = TimerManuel::kProchain;
    return;
  }
  TimerManuel* tas = &t;
  if (t.avant(*prochain_)) {
    // The new next due: the one it replaces goes into the heap.
    tas = prochain_;
    prochain_ = &t;
    t.place_ = TimerManuel::kProchain;
  }
  dus_.push_back(tas);
  tas->place_ = static_cast<int>(dus_.size()) - 1;
  monte(tas->place_);
}

void HorlogeManuelle::sort(TimerManuel& t) {
  const int i = t.place_;
  t.place_ = TimerManuel::kPasDu;
  if (i == TimerManuel::kProchain) {
    prochain_ = nullptr;
    promeut();
    return;
  }
  // Out of the heap: the last one takes its place and finds its own.
  TimerManuel* dernier = dus_.back();
  dus_.pop_back();
  if (dernier == &t) return;
  pose(i, dernier);
  monte(i);
  descend(dernier->place_);
}

void HorlogeManuelle::reclasse(TimerManuel& t) {
  t.rang_ = rangSuivant();
  // Ranked last of all, t comes after the front at an equal due time.
  TimerManuel* suivant = tete_;
  if (t.echeance_ < suivant->echeance_) return;
  prochain_ = suivant;
  suivant->place_ = TimerManuel::kProchain;
  pose(0, &t);
  if (dus_.size() == 1) {
    // One other timer due (a motion and the pilot run): the two change places.
    tete_ = &t;
  } else {
    descendTete();
  }
}

void HorlogeManuelle::descendTete() {
  descend(0);
  retiensTete();
}

void HorlogeManuelle::promeut() {
  if (dus_.empty()) return;
  prochain_ = dus_.front();
  prochain_->place_ = TimerManuel::kProchain;
  TimerManuel* dernier = dus_.back();
  dus_.pop_back();
  if (dernier == prochain_) return;
  pose(0, dernier);
  descend(0);
}

void HorlogeManuelle::monte(int i) {
  TimerManuel* t = dus_[i];
  while (i > 0) {
    const int parent = (i - 1) / 2;
    if (!t->avant(*dus_[parent])) break;
    pose(i, dus_[parent]);
    i = parent;
  }
  pose(i, t);
}

void HorlogeManuelle::descend(int i) {
  TimerManuel* t = dus_[i];
  const int n = static_cast<int>(dus_.size());
  for (;;) {
    int enfant = 2 * i + 1;
    if (enfant >= n) break;
    if (enfant + 1 < n && dus_[enfant + 1]->avant(*dus_[enfant])) ++enfant;
    if (!dus_[enfant]->avant(*t)) break;
    pose(i, dus_[enfant]);
    i = enfant;
  }
  pose(i, t);
}

void HorlogeManuelle::avance(std::int64_t ms) {
  const std::int64_t fin = maintenant_ + ms;
  while (prochain_ && prochain_->echeance_ <= fin) prochainTop();
  maintenant_ = fin;
}

}  // namespace navilo
