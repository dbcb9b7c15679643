// Draws the pictures of assets/dessins_rendus.txt with the drawing module's
// renderer and writes them as a C++ source of constant tables
// (common/qt/images_rendues.h), built into the view: at start-up the windows copy
// pictures that are already drawn, without loading the SVG renderer.
//   dessins_rendus LISTE DOSSIER_ASSETS SORTIE.cpp
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>

// Declared by hand because no header is included for it. With C linkage the parameter types are
// not part of the symbol, so a definition whose parameters changed would still link; keep the two
// in step.
extern "C" void navilo_dessine_svg(const QString* chemin, int largeur, int hauteur, QImage* image,
                                   bool* opaque);

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage : dessins_rendus LISTE DOSSIER_ASSETS SORTIE.cpp\n");
    return 2;
  }
  // Has to come before the application object, which picks its platform plugin when built;
  // offscreen lets the tool run in a build without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFile liste(QString::fromLocal8Bit(argv[1]));
  if (!liste.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "dessins_rendus : %s illisible\n", argv[1]);
    return 1;
  }
  const QString assets = QString::fromLocal8Bit(argv[2]);
  QString donnees, table;
  QTextStream d(&donnees), t(&table);
  int n = 0;
  // The number goes up in the loop header, so blank and comment lines count too and an error
  // message gives the line as an editor shows it.
  for (int numeroLigne = 1; !liste.atEnd(); ++numeroLigne) {
    const QString ligne = QString::fromUtf8(liste.readLine()).trimmed();
    if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
    const QStringList champs = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool okL = false, okH = false;
    // Anything but three fields leaves okL and okH false and is refused below. Fields are split on
    // spaces, so a picture's name cannot hold one.
    const int largeur = champs.size() == 3 ? champs[1].toInt(&okL) : 0;
    const int hauteur = champs.size() == 3 ? champs[2].toInt(&okH) : 0;
    const QString fichier = assets + QLatin1Char('/') + champs.value(0);
    if (!okL || !okH || largeur <= 0 || hauteur <= 0 || !QFile::exists(fichier)) {
      std::fprintf(stderr, "%s:%d : ligne incorrecte ou dessin absent\n", argv[1], numeroLigne);
      return 1;
    }
    QImage image;
    bool opaque = false;
    navilo_dessine_svg(&fichier, largeur, hauteur, &image, &opaque);
    if (image.isNull()) {
      std::fprintf(stderr, "%s:%d : dessin illisible\n", argv[1], numeroLigne);
      return 1;
    }
    // The same n names the array here and its row in the table below: the first picture is k0 in
    // both.
    d << "alignas(16) const std::uint32_t k" << n << "[] = {";
    for (int y = 0; y < hauteur; ++y) {
      const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < largeur; ++x) {
        // Breaks the line every 8 pixels, counted across the rows: for a width of 10, before
        // pixels 0, 8 and 16, the last being x = 6 of row 1.
        if ((y * largeur + x) % 8 == 0) d << "\n    ";
        d << "0x" << QString::number(pixels[x], 16).rightJustified(8, QLatin1Char('0')) << "u,";
      }
    }
    d << "\n};\n";
    t << "    {\":/assets/" << champs[0] << "\", " << largeur << ", " << hauteur << ", "
      << (opaque ? "true" : "false") << ", k" << n << "},\n";
    ++n;
  }
  // Opened only once every picture has been drawn, so a wrong line in the list leaves an earlier
  // output as it was.
  QFile sortie(QString::fromLocal8Bit(argv[3]));
  if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "dessins_rendus : %s ne peut pas etre ecrit\n", argv[3]);
    return 1;
  }
  QTextStream s(&sortie);
  s << "// Written by tools/dessins_rendus from assets/dessins_rendus.txt.\n"
    << "#include \"common/qt/images_rendues.h\"\n\n"
    << "namespace navilo::qt {\nnamespace {\n\n"
    << donnees << "\n}  // namespace\n\n"
    << "const ImageRendue kImagesRendues[] = {\n"
    << table << "};\nconst int kNombreImagesRendues = " << n << ";\n\n"
    << "}  // namespace navilo::qt\n";
  return s.status() == QTextStream::Ok && sortie.flush() ? 0 : 1;
}
