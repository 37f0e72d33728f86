# The trial-balance import's case inputs, and files whose lines run long: a
# separator just before, at and just after column 255, and a line of about a
# thousand characters, so that the fuzzer starts from lines that long.
include(${CMAKE_CURRENT_LIST_DIR}/case_seeds.cmake)
# A line of account 101 whose first separator stands at column `column`.
function(first_separator_at column out)
  math(EXPR blanks "${column} - 4")
  string(REPEAT " " ${blanks} pad)
  set(${out} "101${pad}|100|0|50|30|0|0|" PARENT_SCOPE)
endfunction()
foreach(column 254 255 256)
  first_separator_at(${column} line)
  file(WRITE ${SEEDS}/long-first-separator-${column}.txt "${line}\r\n101|1|0|0|0|0|0|\r\n")
endforeach()
# The last separator at column 255: the amounts padded with blanks.
string(REPEAT " " 233 pad)
file(WRITE ${SEEDS}/long-last-separator-255.txt "104|1|2|3|4|5|6${pad}|\r\n")
string(REPEAT "9" 990 digits)
file(WRITE ${SEEDS}/long-amount.txt "101|${digits}|0|0|0|0|0|\r\n102|5|0|0|0|0|0|\r\n")
