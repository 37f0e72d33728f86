# The INI cases' inputs, and NOVRA.INI files whose folders are names the
# toolkit would take for its resources (beginning with ":"), or lead above
# the root, so that the fuzzer starts from names whose walk up must end.
include(${CMAKE_CURRENT_LIST_DIR}/case_seeds.cmake)
set(folders ":a/b" ":" "::" ":/x/../.." "/../../a//b")
set(number 0)
foreach(folder IN LISTS folders)
  math(EXPR number "${number} + 1")
  file(WRITE ${SEEDS}/folder${number}.ini
    "[Options]\r\nSysPath=${folder}\r\nDBPath=${folder}/\r\nDBName=kvr.db\r\nSysUser=JOSE\r\n")
endforeach()
