#include "app/premier_dessin_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace navilo::qt {
namespace {

class GuettePremierDessin : public QObject {
 public:
  GuettePremierDessin(QWidget* fenetre, bool quitte) : QObject(fenetre), quitte_(quitte) {
    fenetre->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    objet->removeEventFilter(this);
    // The window's paint event comes before its children's and before the flush
    // to the screen: a zero timer fires once the whole frame is out.
    QTimer::singleShot(0, this, [this] {
      std::fputs("premier dessin\n", stdout);
      std::fflush(stdout);
      if (quitte_) QCoreApplication::exit(0);
    });
    return false;
  }

 private:
  bool quitte_;
};

}  // namespace

void signalePremierDessin(QWidget* fenetre) {
  const QByteArray mode = qgetenv("NAVILO_BANC_PREMIER_DESSIN");
  if (mode.isEmpty()) return;
  new GuettePremierDessin(fenetre, mode == "quitte");
}

}  // namespace navilo::qt
