// The drawing module (libnavilo-dessin): a picture drawn from its SVG drawing
// at a given size in device pixels. The build draws with it every picture the
// windows show on a screen of pixel ratio 1 (tools/dessins_rendus.cpp), so that
// the simulator loads it, and the toolkit's SVG renderer with it, only for
// another size or another ratio (common/qt/widgets_qt.h).
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

// opaque: whether no pixel of the picture is even partly transparent.
extern "C" Q_DECL_EXPORT void navilo_dessine_svg(const QString* chemin, int largeur, int hauteur,
                                                 QImage* image, bool* opaque) {
  // Each drawing is parsed once, on its first use, and kept for the life of the
  // application (its renderer is the application's child).
  static QHash<QString, QPointer<QSvgRenderer>> dessins;
  QPointer<QSvgRenderer>& d = dessins[*chemin];
  if (!d) d = new QSvgRenderer(*chemin, QCoreApplication::instance());
  const QSize pixels(largeur, hauteur);
  *image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  image->fill(Qt::transparent);
  {
    QPainter p(image);
    d->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  QRgb tous = 0xFFFFFFFF;  // the bits every pixel has
  for (int y = 0; y < image->height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image->constScanLine(y));
    for (int x = 0; x < image->width(); ++x) tous &= ligne[x];
  }
  *opaque = !image->isNull() && qAlpha(tous) == 0xFF;
}
