/*
 * Turns described fonts, pictures, UTF-8 texts and positions into their Qt counterparts, with
 * texteDecrit() as the shared text conversion.
 */
#include "common/qt/description_qt.h"

#include "common/qt/widgets_qt.h"

namespace navilo::qt {

QFont policeDecrite(const navilo::Police& p) {
  return police(p.famille, p.pixels, p.gras, p.italique, p.souligne);
}

QString imageDecrite(std::string_view image) {
  return QStringLiteral(":/assets/%1.svg").arg(texteDecrit(image));
}

QString texteDecrit(std::string_view utf8) {
  // The size is passed along because a string_view need not end with a null character.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString texteEnLignes(std::string_view utf8) {
  return texteDecrit(utf8).replace(QChar('\r'), QChar('\n'));
}

void placeDecrit(QWidget* w, const ControleDecrit& d) {
  w->setObjectName(texteDecrit(d.nom));
  w->setGeometry(d.left, d.top, d.width, d.height);
}

}  // namespace navilo::qt
