#include "lock/qt/scene_view.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

QString fichier(Motif motif) {
  switch (motif) {
    case Motif::Fond:
      return QStringLiteral(":/assets/scene/fond.svg");
    case Motif::Eau:
      return QStringLiteral(":/assets/scene/eau.svg");
    case Motif::Bateau1:
      return QStringLiteral(":/assets/scene/bateau1.svg");
    case Motif::Bateau2:
      return QStringLiteral(":/assets/scene/bateau2.svg");
    default:
      break;
  }
  const int cadre = static_cast<int>(motif) - static_cast<int>(Motif::Porte1) + 1;
  return QStringLiteral(":/assets/scene/porte%1.svg").arg(cadre);
}

}  // namespace

SceneView::SceneView(QWidget* parent, const Scene& scene)
    : QWidget(parent), scene_(scene), dessinee_(scene) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(Scene::kLargeur, Scene::kHauteur);
  setAccessibleName(QStringLiteral("Écluse"));
}

bool SceneView::suit() {
  if (scene_ == dessinee_) return false;
  // Only where a picture was or now is changes on the screen: a barge's step
  // repaints its own rectangle and not the whole scene.
  QRegion changee;
  const auto avant = dessinee_.empilement();
  const auto apres = scene_.empilement();
  for (std::size_t k = 0; k < avant.size(); ++k) {
    const Image& a = *avant[k];
    const Image& b = *apres[k];
    const bool memeDessin = a.visible == b.visible && a.motif == b.motif && a.left == b.left &&
                            a.top == b.top && a.width == b.width && a.height == b.height;
    if (memeDessin) continue;
    if (a.visible) changee += QRect(a.left, a.top, a.width, a.height);
    if (b.visible) changee += QRect(b.left, b.top, b.width, b.height);
  }
  dessinee_ = scene_;
  changee &= rect();
  if (changee.isEmpty()) return false;  // a hint changed, nothing to see
  ++repeints_;
  update(changee);
  return true;
}

const QPixmap& SceneView::pixmap(Motif motif, qreal dpr) {
  auto& p = cache_[{motif, dpr}];
  if (p.isNull()) {
    const Image* modele = nullptr;
    for (const Image* i : dessinee_.empilement()) {
      if (i->motif == motif) modele = i;
    }
    p = pixmapSvg(fichier(motif), QSize(modele->width, modele->height), dpr);
  }
  return p;
}

void SceneView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  const QRegion& zone = e->region();
  const auto pile = dessinee_.empilement();
  // Each rectangle of the region is painted on its own, every picture copied
  // only where it meets it, under a clip of that one rectangle: a copy under a
  // clip of several rectangles goes line by line, and the toolkit then shares
  // its lines out to worker threads, which wakes them at every step of a motion.
  const Image& fond = *pile.front();
  const bool fondOpaque = fond.visible && !pixmap(fond.motif, dpr).hasAlpha();
  const bool plusieurs = zone.rectCount() > 1;
  for (const QRect& r : zone) {
    if (plusieurs) p.setClipRect(r);
    // Nothing shows through the backmost picture where it is opaque: only the
    // rest is filled.
    QRegion aRemplir(r);
    if (fondOpaque) aRemplir -= QRect(fond.left, fond.top, fond.width, fond.height);
    for (const QRect& f : aRemplir) p.fillRect(f, palette().color(QPalette::Window));
    for (const Image* i : pile) {
      const QRect place(i->left, i->top, i->width, i->height);
      const QRect commun = r & place;
      if (!i->visible || commun.isEmpty()) continue;
      const QPoint dedans = commun.topLeft() - place.topLeft();
      p.drawPixmap(commun.topLeft(), pixmap(i->motif, dpr),
                   QRect(dedans * dpr, commun.size() * dpr));
    }
  }
  // The bevel stays over anything that sails past the scene's edge.
  constexpr int kBiseau = 3;
  if (!rect().adjusted(kBiseau, kBiseau, -kBiseau, -kBiseau).contains(zone.boundingRect())) {
    p.setClipRegion(zone);
    dessineBiseau(p, rect(), Biseau::Creux, kBiseau);
  }
}

QString SceneView::hint(QPoint p) const {
  QString texte;
  for (const Image* i : dessinee_.empilement()) {
    if (i->visible && QRect(i->left, i->top, i->width, i->height).contains(p)) {
      texte = QString::fromStdString(i->hint);  // the frontmost picture wins
    }
  }
  return texte;
}

bool SceneView::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* aide = static_cast<QHelpEvent*>(e);
    const QString hint = this->hint(aide->pos());
    if (hint.isEmpty()) {
      QToolTip::hideText();
      e->ignore();
    } else {
      QToolTip::showText(aide->globalPos(), hint, this);
    }
    return true;
  }
  return QWidget::event(e);
}

}  // namespace navilo::qt
