# `cmake --install` into a prefix, moved elsewhere afterwards as a package would be: the game,
# its assets, the desktop entry and the icon are there, the installed game finds its assets
# beside its prefix (not in the source tree) and saves to the XDG data folder.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -P Install.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/staged"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
file(RENAME "${WORK}/staged" "${WORK}/moved")
set(P "${WORK}/moved")
foreach(f bin/idlebarrage share/applications/idlebarrage.desktop share/icons/hicolor/scalable/apps/idlebarrage.svg
          share/idlebarrage/assets/Textures/EnemyColor/1.svg share/idlebarrage/assets/Sounds/13_block_break.wav
          share/idlebarrage/assets/Fonts/wqy-microhei.ttc share/idlebarrage/assets/Fonts/wqy-microhei-COPYRIGHT.txt)
  if(NOT EXISTS "${P}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ "${P}/share/applications/idlebarrage.desktop" entry)
if(NOT entry MATCHES "Exec=idlebarrage\n" OR NOT entry MATCHES "Icon=idlebarrage\n")
  message(FATAL_ERROR "the desktop entry does not start the game with its icon:\n${entry}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=IB_FONT "XDG_DATA_HOME=${WORK}/xdg"
                        "${P}/bin/idlebarrage" --paths
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "assets: ${P}/share/idlebarrage/assets\n"
   OR NOT out MATCHES "data: ${WORK}/xdg/IdleBarrage/IdleBarrage/")
  message(FATAL_ERROR "the installed game does not use its own assets and the XDG folder (${rc}):\n${out}\n${err}")
endif()
# Its own font, whatever fonts the machine has.
if(NOT out MATCHES "font: ${P}/share/idlebarrage/assets/Fonts/wqy-microhei.ttc\n")
  message(FATAL_ERROR "the installed game does not draw with the font it ships:\n${out}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=IB_FONT "XDG_DATA_HOME=${WORK}/xdg"
                        "${P}/bin/idlebarrage" --headless --quiet --seconds 2 --screenshot "${WORK}/shot.png"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(err MATCHES "font")
  message(FATAL_ERROR "the installed game could not draw its labels:\n${err}")
endif()
if(NOT EXISTS "${WORK}/xdg/IdleBarrage/IdleBarrage/prefs.txt")
  message(FATAL_ERROR "the save is not in the XDG data folder:\n${out}\n${err}")
endif()
