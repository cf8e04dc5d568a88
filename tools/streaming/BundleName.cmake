# dino_bundle_name(<out-var> <template name>): the bundle the game fetches for a template. The name
# is escaped as for an address (space to '+', every byte outside A-Z a-z 0-9 - _ . ~ to %XX) and
# every '%' then removed, so "player_load" stays "player_load" and "Höhle 2" becomes "HC3B6hle+2".
function(dino_bundle_name out name)
  set(result "")
  string(LENGTH "${name}" n)  # bytes, so a UTF-8 character yields one %XX per byte
  set(i 0)
  while(i LESS n)
    string(SUBSTRING "${name}" ${i} 1 c)
    if(c MATCHES "^[A-Za-z0-9._~-]$")
      string(APPEND result "${c}")
    elseif(c STREQUAL " ")
      string(APPEND result "+")
    else()
      string(HEX "${c}" hex)
      string(TOUPPER "${hex}" hex)
      string(APPEND result "${hex}")
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
