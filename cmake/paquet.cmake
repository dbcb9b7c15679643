# What the Debian package holds beside the programs, and CPack's DEB generator
# that writes it (`make deb`).

# The man pages, from each program's --help and --version, with the name line
# and the sections of packaging/*.h2m.
find_program(NAVILO_HELP2MAN help2man)
find_program(NAVILO_GZIP gzip REQUIRED)
if(NAVILO_HELP2MAN)
  foreach(programme navilo navilo-check)
    set(page ${CMAKE_BINARY_DIR}/man/${programme}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${NAVILO_HELP2MAN} --locale=C.UTF-8 --no-info "--manual=Navilo" --no-discard-stderr --section=1
        --include=${CMAKE_SOURCE_DIR}/packaging/${programme}.h2m --output=${page}
        $<TARGET_FILE:${programme}>
      COMMAND ${NAVILO_GZIP} -9nf ${page}
      DEPENDS ${programme} packaging/${programme}.h2m VERBATIM)
    list(APPEND NAVILO_PAGES_MAN ${page}.gz)
  endforeach()
  add_custom_target(navilo_man ALL DEPENDS ${NAVILO_PAGES_MAN})
  install(FILES ${NAVILO_PAGES_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(NAVILO_MAINTENEUR "Équipe Navilo <navilo@example.org>" CACHE STRING
  "Who answers for the Debian package")

# The rights and the history, where Debian keeps them for every package.
set(NAVILO_DOC ${CMAKE_INSTALL_DATADIR}/doc/navilo)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/paquet/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paquet/changelog.gz
  COMMAND ${NAVILO_GZIP} -9nkf ${CMAKE_BINARY_DIR}/paquet/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/paquet/changelog VERBATIM)
add_custom_target(navilo_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/paquet/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/paquet/changelog.gz
  DESTINATION ${NAVILO_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME navilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NAVILO_MAINTENEUR})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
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
