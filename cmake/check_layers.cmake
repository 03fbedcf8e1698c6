# Checks the include graph against the layers:
#   - no platform/ file includes game code (or climbs out of platform/ with "../");
#   - a platform kind includes only itself and the kinds the table in platform/README.md
#     lists for it, and every platform folder is in that table;
#   - Bullet, SQLite, SDL, OpenGL, emscripten and OpenAL headers are included only by the
#     platform folder that wraps them.
# Run as: cmake -DROOT=<source tree> -P check_layers.cmake
# Prints one line per broken include, naming the file, and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<source tree>")
endif()

set(game_folders flow menu flight cameras ads scenes bots app tests bench fuzz)
string(REPLACE ";" "|" game_alternatives "${game_folders}")

# The table: rows "| `kind` | what | `a`, `b` |"; "nothing" for none.
set(readme ${ROOT}/platform/README.md)
if(NOT EXISTS ${readme})
  message(FATAL_ERROR "check_layers: ${readme} is missing; it holds the table of layers")
endif()
file(STRINGS ${readme} rows REGEX "^\\| `[a-z]+` \\|")
set(kinds)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `([a-z]+)` \\|[^|]*\\|([^|]*)\\|" _ "${row}")
  set(kind ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "`[a-z]+`" uses "${CMAKE_MATCH_2}")
  string(REPLACE "`" "" uses "${uses}")
  list(APPEND kinds ${kind})
  set(uses_${kind} ${uses})
endforeach()
if(NOT "core" IN_LIST kinds)
  message(FATAL_ERROR "check_layers: no table of layers (with a `core` row) in ${readme}")
endif()

# Third-party headers and the one platform kind that may include each.
set(library_patterns "^(bt|Bullet|LinearMath/)" "^sqlite3" "^(SDL|epoxy/|GL/|GLES)"
    "^(emscripten|AL/)")
set(library_owners physics prefs gl web)

set(errors)

file(GLOB platform_entries RELATIVE ${ROOT}/platform ${ROOT}/platform/*)
foreach(entry IN LISTS platform_entries)
  if(IS_DIRECTORY ${ROOT}/platform/${entry} AND NOT entry IN_LIST kinds)
    list(APPEND errors "platform/${entry}/ is not in the table of platform/README.md")
  endif()
endforeach()

set(scanned ${game_folders})
list(REMOVE_ITEM scanned tests bench fuzz)
list(PREPEND scanned platform)
set(globs)
foreach(folder IN LISTS scanned)
  list(APPEND globs ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE files RELATIVE ${ROOT} ${globs})
list(SORT files)

set(checked 0)
foreach(file IN LISTS files)
  math(EXPR checked "${checked} + 1")
  string(REGEX MATCH "^platform/([^/]+)/" in_platform "${file}")
  set(kind "")
  if(in_platform)
    set(kind ${CMAKE_MATCH_1})
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "include[ \t]*[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(header ${CMAKE_MATCH_1})

    list(LENGTH library_patterns count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET library_patterns ${i} pattern)
      list(GET library_owners ${i} owner)
      if(header MATCHES "${pattern}" AND NOT kind STREQUAL owner)
        list(APPEND errors "${file}: includes ${header}, which only platform/${owner}/ may include")
      endif()
    endforeach()

    if(NOT in_platform)
      continue()
    endif()
    if(header MATCHES "^(${game_alternatives})/")
      list(APPEND errors "${file}: includes game header ${header} (platform/ never includes game code)")
    elseif(header MATCHES "\\.\\./")
      list(APPEND errors "${file}: includes ${header}, which climbs out of its folder (include \"platform/<kind>/...\")")
    elseif(header MATCHES "^platform/([^/]+)/")
      set(used ${CMAKE_MATCH_1})
      if(kind IN_LIST kinds AND NOT used STREQUAL kind AND NOT used IN_LIST uses_${kind})
        string(REPLACE ";" ", " may "${uses_${kind}}")
        if(may)
          set(may "may use only ${may}")
        else()
          set(may "may use no other kind")
        endif()
        list(APPEND errors "${file}: includes ${header}, but platform/${kind}/ ${may}")
      endif()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "check_layers: found no sources under ${ROOT}")
endif()
if(errors)
  list(REMOVE_DUPLICATES errors)
  foreach(error IN LISTS errors)
    message("layers: ${error}")
  endforeach()
  list(LENGTH errors count)
  message(FATAL_ERROR "layers: ${count} include(s) break the layers (see platform/README.md)")
endif()
message(STATUS "layers: ${checked} files keep to the layers")
