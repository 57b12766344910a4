# The engine's rooms and what each may include: a room of src/platform may include its own
# layer and the layers below, never the game, and no two rooms may include each other, directly
# or around a circle. Run by ctest (Build.IncludeRules):
#   cmake -DSOURCE=<source tree> -P IncludeRules.cmake
#
# Layers, lowest first. Rooms in one string share a layer; they may include each other only
# where no circle comes of it.
set(LAYERS
  "frame"
  "store"
  "object"
  "tween"
  "physics render audio"
  "ui"
  "input"
  "services"
  "app")

# Includes that still run up the layers, each "file -> included header". Cut one and take it off
# the list; the check fails on any include that runs up and is not here, and on a line here that
# no file has any more.
set(KNOWN_UP_INCLUDES
)

set(platform "${SOURCE}/src/platform")
set(errors "")

# The layer of every room.
set(rooms "")
set(index 0)
foreach(layer IN LISTS LAYERS)
  string(REPLACE " " ";" members "${layer}")
  foreach(room IN LISTS members)
    set(layer_of_${room} ${index})
    list(APPEND rooms ${room})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

# src/platform holds rooms, and no files of its own.
file(GLOB loose LIST_DIRECTORIES false RELATIVE "${platform}" "${platform}/*")
foreach(f IN LISTS loose)
  string(APPEND errors "src/platform/${f}: a file outside the rooms\n")
endforeach()
file(GLOB dirs LIST_DIRECTORIES true RELATIVE "${platform}" "${platform}/*")
foreach(d IN LISTS dirs)
  if(IS_DIRECTORY "${platform}/${d}" AND NOT DEFINED layer_of_${d})
    string(APPEND errors "src/platform/${d}/: a room without a layer (add it to LAYERS)\n")
  endif()
endforeach()

set(seen_known "")
foreach(room IN LISTS rooms)
  set(edges_${room} "")
endforeach()

file(GLOB_RECURSE files RELATIVE "${platform}" "${platform}/*.h" "${platform}/*.cpp")
list(SORT files)
foreach(rel IN LISTS files)
  string(REGEX MATCH "^[^/]+" room "${rel}")
  if(NOT DEFINED layer_of_${room})
    continue()
  endif()
  file(STRINGS "${platform}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^platform/([^/]+)/")
      string(APPEND errors "src/platform/${rel}: includes \"${header}\", which is not the engine's\n")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(target STREQUAL room)
      continue()
    endif()
    if(NOT DEFINED layer_of_${target})
      string(APPEND errors "src/platform/${rel}: includes \"${header}\" from no known room\n")
      continue()
    endif()
    set(edge "${rel} -> ${header}")
    if(layer_of_${target} GREATER layer_of_${room})
      list(FIND KNOWN_UP_INCLUDES "${edge}" known)
      if(known EQUAL -1)
        string(APPEND errors "src/platform/${edge}: ${room}/ may not include ${target}/, a layer above it\n")
      else()
        list(APPEND seen_known "${edge}")
      endif()
      continue()
    endif()
    list(APPEND edges_${room} ${target})
  endforeach()
endforeach()

foreach(edge IN LISTS KNOWN_UP_INCLUDES)
  list(FIND seen_known "${edge}" found)
  if(found EQUAL -1)
    string(APPEND errors "KNOWN_UP_INCLUDES lists \"${edge}\", which no file has any more: take it off\n")
  endif()
endforeach()

# No circle between rooms (the known up-includes left aside): no room reaches itself.
foreach(room IN LISTS rooms)
  list(REMOVE_DUPLICATES edges_${room})
endforeach()
foreach(start IN LISTS rooms)
  set(reached "")
  set(frontier ${edges_${start}})
  while(frontier)
    list(POP_FRONT frontier next)
    if(next STREQUAL start)
      string(APPEND errors "an include circle between rooms runs through ${start}/ (rooms it includes: ${edges_${start}})\n")
      break()
    endif()
    list(FIND reached ${next} was)
    if(was EQUAL -1)
      list(APPEND reached ${next})
      list(APPEND frontier ${edges_${next}})
    endif()
  endwhile()
endforeach()

if(errors)
  message(FATAL_ERROR "The engine's include rules are broken:\n${errors}")
endif()
list(LENGTH KNOWN_UP_INCLUDES left)
message(STATUS "include rules hold (${left} known up-includes left)")
