# What the install holds beside the programs (the desktop entry, the MIME type,
# the icons, the AppStream file, the manual pages, the rights and the history),
# and CPack's DEB generator that writes the Debian package (`make deb`).

# The release's date, written once: the last line of the changelog. The manual
# pages and the AppStream file are dated by it, and the release files take
# their timestamps from it (SOURCE_DATE_EPOCH, scripts/publication.sh).
file(STRINGS packaging/changelog.in NAVILO_LIGNE_DATE REGEX "^ -- ")
if(NOT NAVILO_LIGNE_DATE MATCHES " ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog.in: no date on its last line")
endif()
set(NAVILO_JOUR ${CMAKE_MATCH_1})
set(NAVILO_ANNEE ${CMAKE_MATCH_3})
set(NAVILO_MOIS_NOMS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND NAVILO_MOIS_NOMS ${CMAKE_MATCH_2} NAVILO_MOIS)
math(EXPR NAVILO_MOIS "${NAVILO_MOIS} + 1" OUTPUT_FORMAT DECIMAL)
if(NAVILO_MOIS LESS 10)
  set(NAVILO_MOIS 0${NAVILO_MOIS})
endif()
set(NAVILO_DATE_ISO ${NAVILO_ANNEE}-${NAVILO_MOIS}-${NAVILO_JOUR})
set(NAVILO_DATE_PUBLICATION ${NAVILO_DATE_ISO})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog.in)

find_program(NAVILO_GZIP gzip REQUIRED)
set(NAVILO_PAQUET ${CMAKE_BINARY_DIR}/paquet)

# The desktop entry, named after the AppStream id, and the pupils' program
# files as a type of their own, which the entry opens.
install(FILES assets/fr.navilo.navilo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/navilo-prg.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME navilo.xml)

# The icon: the drawing, and beside it the pictures at the sizes menus and
# panels ask for, rendered now (rsvg-convert writes no date into them).
install(FILES assets/navilo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(NAVILO_RSVG rsvg-convert)
if(NAVILO_RSVG)
  foreach(taille 16 22 24 32 48 64 128 256)
    set(png ${NAVILO_PAQUET}/icones/${taille}x${taille}/navilo.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${NAVILO_PAQUET}/icones/${taille}x${taille}
      COMMAND ${NAVILO_RSVG} --width=${taille} --height=${taille} --keep-aspect-ratio
        --output=${png} ${CMAKE_SOURCE_DIR}/assets/navilo.svg
      DEPENDS assets/navilo.svg VERBATIM)
    list(APPEND NAVILO_ICONES ${png})
    install(FILES ${png}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps)
  endforeach()
  add_custom_target(navilo_icones ALL DEPENDS ${NAVILO_ICONES})
endif()

# What software centres read. Its screenshot is docs/screenshot.png where the
# project publishes it; without that address the file names none rather than
# a made-up one.
set(NAVILO_URL_CAPTURE "" CACHE STRING
  "Web address of docs/screenshot.png, shown by software centres (none by default)")
# A build folder configured by an older version keeps its made-up address.
if(NAVILO_URL_CAPTURE MATCHES "example\\.org")
  set_property(CACHE NAVILO_URL_CAPTURE PROPERTY VALUE "")
endif()
set(NAVILO_CAPTURES "")
if(NAVILO_URL_CAPTURE)
  set(NAVILO_CAPTURES "  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window in manual mode</caption>
      <caption xml:lang=\"fr\">La fenêtre principale en mode manuel</caption>
      <image type=\"source\" width=\"646\" height=\"467\">${NAVILO_URL_CAPTURE}</image>
    </screenshot>
  </screenshots>
")
endif()
set(NAVILO_METAINFO ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/metainfo/fr.navilo.navilo.metainfo.xml)
configure_file(assets/fr.navilo.navilo.metainfo.xml.in ${NAVILO_METAINFO} @ONLY)
install(FILES ${NAVILO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, written by hand: French where `man` looks under a French
# locale, English where it looks otherwise.
foreach(programme navilo navilo-check)
  foreach(langue fr en)
    if(langue STREQUAL fr)
      set(source packaging/man/${programme}.fr.1.in)
      set(dossier man/fr/man1)
    else()
      set(source packaging/man/${programme}.1.in)
      set(dossier man/man1)
    endif()
    set(page ${NAVILO_PAQUET}/${dossier}/${programme}.1)
    configure_file(${source} ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${NAVILO_GZIP} -9nkf ${page}
      DEPENDS ${page} VERBATIM)
    list(APPEND NAVILO_PAGES_MAN ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/${dossier})
  endforeach()
endforeach()
add_custom_target(navilo_man ALL DEPENDS ${NAVILO_PAGES_MAN})

# Who answers for the package, in the control file and the changelog, whose
# formats ask for a mail address. The project holds none yet: whoever builds
# the package may give theirs, as Debian's tools take it (DEBFULLNAME and
# DEBEMAIL) or -DNAVILO_MAINTENEUR=...; otherwise the address is one under the
# reserved top-level domain .invalid, which says that no mailbox answers,
# rather than one that looks like a real one.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(NAVILO_MAINTENEUR_DEFAUT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(NAVILO_MAINTENEUR_DEFAUT "Les auteurs de Navilo <auteurs@navilo.invalid>")
endif()
set(NAVILO_MAINTENEUR ${NAVILO_MAINTENEUR_DEFAUT} CACHE STRING "Who answers for the Debian package")
if(NAVILO_MAINTENEUR MATCHES "example\\.org")
  set_property(CACHE NAVILO_MAINTENEUR PROPERTY VALUE ${NAVILO_MAINTENEUR_DEFAUT})
endif()

# The rights and the history, where Debian keeps them for every package.
set(NAVILO_DOC ${CMAKE_INSTALL_DATADIR}/doc/navilo)
configure_file(packaging/changelog.in ${NAVILO_PAQUET}/changelog @ONLY)
add_custom_command(OUTPUT ${NAVILO_PAQUET}/changelog.gz
  COMMAND ${NAVILO_GZIP} -9nkf ${NAVILO_PAQUET}/changelog
  DEPENDS ${NAVILO_PAQUET}/changelog VERBATIM)
add_custom_target(navilo_changelog ALL DEPENDS ${NAVILO_PAQUET}/changelog.gz)
install(FILES packaging/copyright ${NAVILO_PAQUET}/changelog.gz DESTINATION ${NAVILO_DOC})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME navilo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME navilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NAVILO_MAINTENEUR})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not free software (LICENCE): Debian's area for such packages.
set(CPACK_DEBIAN_PACKAGE_SECTION non-free/education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "simulateur d'écluse pour la classe de technologie
Navilo montre une écluse de canal vue de côté : deux portes, une vanne dans
chaque porte, l'eau du sas et une péniche qui arrive d'un côté ou de l'autre.
L'élève manœuvre l'écluse à la main (les sécurités refusent les manœuvres
dangereuses), écrit deux petits programmes de pilotage, les enregistre dans des
fichiers .PRG, les imprime et les laisse conduire l'écluse.
.
navilo-check, pour l'enseignant, passe les fichiers .PRG de toute une classe au
vérificateur du simulateur et fait passer une péniche sous le contrôle de
chaque programme, sans fenêtre.")
# The libraries the programs link are found from the binaries; what they load
# at run time without linking it is named here: the fonts the windows are
# drawn with and the French translations of the toolkit's dialogs. (The X11
# platform plugin comes with libqt6gui6, linked by the simulator; the SVG
# renderer and the print system with libqt6svg6 and libqt6printsupport6,
# linked by its two modules.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
include(CPack)
