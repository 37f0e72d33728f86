# Sending-definition files: lines as the host installation writes them, one
# with blanks and text after its thirteenth field, a blank line that ends the
# definitions, a short line, and a byte field out of its range.
set(contents
  "0QZN|FMBWCASEF|HFMBWCASEF||1|1|1|1|1|1|1|1|1|\r\n0QZN|FMBWSOCIOS|HFMBWSOCIOS||1|1|1|1|1|1|1|1|0|\r\n"
  "0QZN| FMBWSOCIOS |HFMBWSOCIOS|EXT|2|1|1|1|1|1|0|1|0|resto\r\n0QZN|FMBW'QUOTE||x|3|1|0|0|0|0|0|0|0|\r\n"
  "0QZN|FMBWCASEF|OTRA|  |9|0|1|1|1|1|1|1|1|\r\n   \r\n0QZN|FMBWNUEVA|X|Y|1|1|1|1|1|1|1|1|1|\r\n"
  "0QZN|FMBWCASEF|H|E|1|0|1|1|1|1|1|1|1|\r\n0QZN|FMBWSOCIOS|H|E|1|0|1|1|1|1|1|1|\r\n"
  "0QZN|FMBWVEHIC|H|E|256|0|1|1.5|-1|1e3|&H10|1|1|\n")
set(number 0)
foreach(text IN LISTS contents)
  math(EXPR number "${number} + 1")
  file(WRITE ${SEEDS}/envQZN${number}.txt "${text}")
endforeach()
