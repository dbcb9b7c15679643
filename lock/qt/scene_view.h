// The lock scene widget: paints the scene's pictures in their stacking order,
// each rendered from its drawing at the screen's pixel ratio, inside the panel's
// lowered bevel, and shows the gates' hints.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <map>

#include "lock/scene.h"

namespace navilo::qt {

class SceneView : public QWidget {
 public:
  SceneView(QWidget* parent, const Scene& scene);

  // Repaints when the scene changed since the last call; returns whether it did.
  bool suit();
  int repeintsDemandes() const { return repeints_; }
  // The hint of the frontmost visible picture at p, empty where none has one.
  QString hint(QPoint p) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

 private:
  const QPixmap& pixmap(Motif motif, qreal dpr);

  const Scene& scene_;
  Scene dessinee_;
  int repeints_ = 0;
  std::map<std::pair<Motif, qreal>, QPixmap> cache_;
};

}  // namespace navilo::qt
