# Checks the include graph against the layers:
#   - no platform/ file includes game code (or climbs out of platform/ with "../");
#   - a platform kind includes only itself and the kinds the table in platform/README.md
#     lists for it, and every platform folder is in that table;
#   - a game folder includes only platform/, itself and the game folders the second table
#     of platform/README.md lists for it (a circle between two folders breaks it wherever it
#     stands), never climbs out of its folder with "../", and every folder of game sources is
#     in that table;
#   - Bullet, SQLite, SDL, OpenGL, emscripten and OpenAL headers, stb's TrueType rasteriser
#     and its image reading and writing are included only by the platform folder that wraps
#     them.
# Run as: cmake -DROOT=<source tree> -P check_layers.cmake
# Prints one line per broken include, naming the file, and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give -DROOT=<source tree>")
endif()

set(game_folders flow menu flight cameras ads scenes bots app tests bench fuzz)
# Folders of sources that stand outside the layers: they may use everything.
set(outside_folders tests bench fuzz)

# Reads the rows "| `name<suffix>` | what | `a<suffix>`, `b<suffix>` |" ("nothing" for none)
# of the table in `readme`: sets `names_out` to the names and `<uses_prefix><name>` to the
# names each row may use.
function(read_table readme suffix names_out uses_prefix)
  file(STRINGS ${readme} rows REGEX "^\\| `[a-z]+${suffix}` \\|")
  set(names)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([a-z]+)${suffix}` \\|[^|]*\\|([^|]*)\\|" _ "${row}")
    set(name ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "`[a-z]+${suffix}`" uses "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "`([a-z]+)${suffix}`" "\\1" uses "${uses}")
    list(APPEND names ${name})
    set(${uses_prefix}${name} ${uses} PARENT_SCOPE)
  endforeach()
  set(${names_out} ${names} PARENT_SCOPE)
endfunction()

set(readme ${ROOT}/platform/README.md)
if(NOT EXISTS ${readme})
  message(FATAL_ERROR "check_layers: ${readme} is missing; it holds the table of layers")
endif()
# The engine's table: rows of `kind`.
read_table(${readme} "" kinds uses_)
if(NOT "core" IN_LIST kinds)
  message(FATAL_ERROR "check_layers: no table of layers (with a `core` row) in ${readme}")
endif()
# The game's table: rows of `folder/`.
read_table(${readme} "/" layers game_uses_)
if(NOT layers)
  message(FATAL_ERROR "check_layers: no table of game folders (rows of `folder/`) in ${readme}")
endif()
list(APPEND game_folders ${layers})
list(REMOVE_DUPLICATES game_folders)
string(REPLACE ";" "|" game_alternatives "${game_folders}")

# Third-party headers and the one platform kind that may include each.
set(library_patterns "^(bt|Bullet|LinearMath/)" "^sqlite3" "^(SDL|epoxy/|GL/|GLES)"
    "^(stb/)?stb_truetype" "^(stb/)?stb_image" "^(emscripten|AL/)")
set(library_owners physics prefs gl render gl web)

set(errors)

# Sets `out` to "may use only a, b" for the names in `uses` (each followed by `suffix`), or
# to "may use no other <none>" when there are none.
function(may_use out uses suffix none)
  set(names)
  foreach(name IN LISTS uses)
    list(APPEND names "${name}${suffix}")
  endforeach()
  string(REPLACE ";" ", " names "${names}")
  if(names)
    set(${out} "may use only ${names}" PARENT_SCOPE)
  else()
    set(${out} "may use no other ${none}" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB platform_entries RELATIVE ${ROOT}/platform ${ROOT}/platform/*)
foreach(entry IN LISTS platform_entries)
  if(IS_DIRECTORY ${ROOT}/platform/${entry} AND NOT entry IN_LIST kinds)
    list(APPEND errors "platform/${entry}/ is not in the table of platform/README.md")
  endif()
endforeach()

# Every top-level folder of sources is the engine, outside the layers or in the game's table.
file(GLOB top_sources RELATIVE ${ROOT} ${ROOT}/*/*.h ${ROOT}/*/*.hpp ${ROOT}/*/*.cpp)
set(source_folders)
foreach(source IN LISTS top_sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  list(APPEND source_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES source_folders)
list(SORT source_folders)
foreach(folder IN LISTS source_folders)
  if(folder MATCHES "^(build|\\.)" OR folder STREQUAL "platform" OR folder IN_LIST outside_folders)
    continue()
  endif()
  if(NOT folder IN_LIST layers)
    list(APPEND errors "${folder}/ is not in the table of game folders in platform/README.md")
  endif()
endforeach()

set(scanned ${game_folders})
list(REMOVE_ITEM scanned ${outside_folders})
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
  string(REGEX MATCH "^[^/]+" layer "${file}")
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
      if(header MATCHES "\\.\\./")
        list(APPEND errors "${file}: includes ${header}, which climbs out of its folder (include \"<folder>/...\")")
      elseif(layer IN_LIST layers AND header MATCHES "^(${game_alternatives})/")
        string(REGEX MATCH "^[^/]+" used "${header}")
        if(NOT used STREQUAL layer AND NOT used IN_LIST game_uses_${layer})
          may_use(may "${game_uses_${layer}}" "/" "game folder")
          list(APPEND errors "${file}: includes ${header}, but ${layer}/ ${may}")
        endif()
      endif()
      continue()
    endif()
    if(header MATCHES "^(${game_alternatives})/")
      list(APPEND errors "${file}: includes game header ${header} (platform/ never includes game code)")
    elseif(header MATCHES "\\.\\./")
      list(APPEND errors "${file}: includes ${header}, which climbs out of its folder (include \"platform/<kind>/...\")")
    elseif(header MATCHES "^platform/([^/]+)/")
      set(used ${CMAKE_MATCH_1})
      if(kind IN_LIST kinds AND NOT used STREQUAL kind AND NOT used IN_LIST uses_${kind})
        may_use(may "${uses_${kind}}" "" "kind")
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
