# Makes small payment-history archives in SEEDS: each a ZIP holding the data
# entry the fuzz target reads (DATOS_PC.001), with lines of seven fields, of
# two fields, and a file that ends at a blank line. With PLAIN the data
# entries themselves are written, unpacked.
set(work ${SEEDS}_work)
file(REMOVE_RECURSE ${work})
set(entry DATOS_PC.001)
set(contents
  "200601|1500.00|0|0|0|0|0|\r\n200602|1200.50|100|0|0|0|25|\r\n"
  "200601|800|\r\n200602|   |\r\n200602|900|\n"
  "200612|1|2|3|4|5|6|\r\n\r\n200601|ignored after the blank line|\r\n")
set(number 0)
foreach(text IN LISTS contents)
  math(EXPR number "${number} + 1")
  if(PLAIN)
    file(WRITE ${SEEDS}/data${number}.001 "${text}")
    continue()
  endif()
  file(MAKE_DIRECTORY ${work}/${number})
  file(WRITE ${work}/${number}/${entry} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${SEEDS}/archive${number}.zip --format=zip
                          ${entry}
                  WORKING_DIRECTORY ${work}/${number} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${work})
