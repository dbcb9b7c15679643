#include "app/qt/premier_dessin_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <cstdio>

namespace navilo::qt {
namespace {

// The window's first frame is painted and flushed to the screen while the
// toolkit delivers one event to its native window (the exposure, or a request
// to update). The watcher delivers that event itself and reports as soon as the
// delivery comes back with the window painted: what the program does next (the
// about box it opens, for one) is not counted.
class GuettePremierDessin : public QObject {
 public:
  GuettePremierDessin(QWidget* fenetre, bool quitte)
      : QObject(fenetre), fenetre_(fenetre), quitte_(quitte) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    if (fait_) return false;
    if (objet == fenetre_ && e->type() == QEvent::Paint) {
      peinte_ = true;
      return false;
    }
    if (dedans_) return false;
    const bool livraison = e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest;
    if (!livraison || fenetre_ == nullptr || objet != fenetre_->windowHandle()) return false;
    dedans_ = true;
    QCoreApplication::sendEvent(objet, e);
    dedans_ = false;
    if (peinte_) {
      fait_ = true;
      std::fputs("premier dessin\n", stdout);
      std::fflush(stdout);
      if (quitte_) QCoreApplication::exit(0);
    }
    return true;  // delivered above
  }

 private:
  QPointer<QWidget> fenetre_;
  bool quitte_;
  bool peinte_ = false;
  bool dedans_ = false;
  bool fait_ = false;
};

}  // namespace

void signalePremierDessin(QWidget* fenetre) {
  const QByteArray mode = qgetenv("NAVILO_BANC_PREMIER_DESSIN");
  if (mode.isEmpty()) return;
  new GuettePremierDessin(fenetre, mode == "quitte");
}

}  // namespace navilo::qt
