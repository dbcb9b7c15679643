# Installs the build into a scratch prefix and checks that the desktop finds
# the simulator there: a valid desktop entry and a valid AppStream file in the
# folders software centres read, the file naming that entry.
file(REMOVE_RECURSE ${DESTINATION})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${DESTINATION}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the install failed")
endif()

set(entree ${DESTINATION}/share/applications/fr.navilo.navilo.desktop)
set(metainfo ${DESTINATION}/share/metainfo/fr.navilo.navilo.metainfo.xml)
foreach(f ${entree} ${metainfo} ${DESTINATION}/bin/navilo
    ${DESTINATION}/share/icons/hicolor/scalable/apps/navilo.svg)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate ${entree} RESULT_VARIABLE rc
  OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT rc EQUAL 0 OR NOT sortie STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${sortie}")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${metainfo} RESULT_VARIABLE rc
  OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${sortie}")
endif()

# The AppStream file names the installed entry, the binary and the icon's id.
file(READ ${metainfo} texte)
foreach(attendu "<launchable type=\"desktop-id\">fr.navilo.navilo.desktop</launchable>"
    "<binary>navilo</binary>" "<summary xml:lang=\"fr\">Simulateur d'écluse" "<project_license>")
  string(FIND "${texte}" "${attendu}" trouve)
  if(trouve EQUAL -1)
    message(FATAL_ERROR "the AppStream file lacks ${attendu}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DESTINATION})
