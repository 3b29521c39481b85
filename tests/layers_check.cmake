# The folders of src/ stand on one ladder, lowest rung first. A file may include from its own
# folder or from a lower rung, never from a higher rung nor from a sibling on its own rung.
set(LADDER
  "core"              # cards, seats, the game state, text, random, the host interface, errors
  "bidding scoring"   # the auction and the meaning of calls; rubber scoring
  "play"              # what both sides know and share during the play
  "defence declarer"  # the defenders' rules; the declarer's plans and following play
  "game"              # the hand driver, the card dispatcher, take-back, saved game, settings, PBN
  "analysis"          # double-dummy analysis and the expert card player
  "cli ui"            # the command-line tool; the Qt windows
  "app"               # the game program's main()
)

# Usage: cmake -DSRC=<folder holding the layered folders> -P layers_check.cmake
if(NOT DEFINED SRC)
  message(FATAL_ERROR "layers_check: give -DSRC=<src folder>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(rung 0)
foreach(step IN LISTS LADDER)
  string(REPLACE " " ";" folders "${step}")
  foreach(folder IN LISTS folders)
    set(RUNG_${folder} ${rung})
  endforeach()
  math(EXPR rung "${rung} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "layers_check: no source files under ${SRC}")
endif()
set(faults 0)
foreach(file IN LISTS files)
  string(REGEX REPLACE "/.*" "" own "${file}")
  if(NOT DEFINED RUNG_${own})
    message("${file}: the folder ${own} stands on no rung of the ladder")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\".*" "\\1/\\2" target "${line}")
    string(REGEX REPLACE "/.*" "" other "${target}")
    if(other STREQUAL own)
      continue()
    endif()
    if(NOT DEFINED RUNG_${other})
      message("${file}: includes ${target}, from ${other}, a folder on no rung of the ladder")
      math(EXPR faults "${faults} + 1")
    elseif(RUNG_${other} GREATER RUNG_${own})
      message("${file}: includes ${target}, from ${other}, a higher rung than ${own}")
      math(EXPR faults "${faults} + 1")
    elseif(RUNG_${other} EQUAL RUNG_${own})
      message("${file}: includes ${target}, from ${other}, a sibling of ${own} on its rung")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "layers_check: ${faults} fault(s) against the ladder")
endif()
message("layers_check: ${count} files, every include points down the ladder")
