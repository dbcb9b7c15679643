// What a pupil feels of a window's speed, measured the same way in the
// simulator and in the bare window: the time from a click to the end of the
// first frame that paints anything after it, and each tick's lateness against
// its interval.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace navilo::bench {

class Reactivite : public QObject {
 public:
  Reactivite() {
    mur_.start();
    qApp->installEventFilter(this);
  }

  // Just before a click: the next paint ends its wait.
  void avantClic() {
    clic_ = mur_.nsecsElapsed();
    attendImage_ = true;
  }
  // A timer of this interval has just started, or just ticked.
  void demarre(int intervalle) { precedent_[intervalle] = mur_.nsecsElapsed(); }
  void top(int intervalle) {
    const qint64 maintenant = mur_.nsecsElapsed();
    const auto p = precedent_.find(intervalle);
    if (p != precedent_.end()) {
      const double retard = (maintenant - p->second) / 1e6 - intervalle;
      auto& pire = pireRetard_[intervalle];
      pire = std::max(pire, retard);
    }
    precedent_[intervalle] = maintenant;
  }

  // Returns once the last click's frame has been painted (within a second).
  void attendImage() {
    QElapsedTimer attente;
    attente.start();
    while (attendImage_ && attente.elapsed() < 1000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents();
  }

  // The lines bench_mesures reads.
  void imprime() const {
    for (const auto& [intervalle, retard] : pireRetard_) {
      std::printf("pire retard d'un top de %d ms : %.2f ms\n", intervalle, retard);
    }
    if (clics_.empty()) return;
    std::vector<double> c = clics_;
    std::sort(c.begin(), c.end());
    std::printf("d'un clic a l'image : %zu clics, mediane %.2f ms, pire %.2f ms\n", c.size(),
                c[c.size() / 2], c.back());
  }

 protected:
  // The first paint after a click belongs to the frame that shows it: once the
  // event loop is back, that frame has been painted and flushed.
  bool eventFilter(QObject*, QEvent* e) override {
    if (attendImage_ && e->type() == QEvent::Paint) {
      attendImage_ = false;
      const qint64 clic = clic_;
      QTimer::singleShot(0, this,
                         [this, clic] { clics_.push_back((mur_.nsecsElapsed() - clic) / 1e6); });
    }
    return false;
  }

 private:
  QElapsedTimer mur_;
  qint64 clic_ = 0;
  bool attendImage_ = false;
  std::vector<double> clics_;
  std::map<int, qint64> precedent_;
  std::map<int, double> pireRetard_;
};

}  // namespace navilo::bench
