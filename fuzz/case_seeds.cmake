# Copies the files a reader reads in its case folders into SEEDS as
# "<case>-<file>". CASES names the folders holding the case folders and FILES
# the names of the files taken from each case, both separated by commas
# (FILES is "input.txt,seed.txt", the files of a text import, unless told).
if(NOT DEFINED FILES)
  set(FILES "input.txt,seed.txt")
endif()
string(REPLACE "," ";" case_folders "${CASES}")
string(REPLACE "," ";" names "${FILES}")
set(inputs)
foreach(cases IN LISTS case_folders)
  foreach(name IN LISTS names)
    file(GLOB found ${cases}/*/${name})
    list(APPEND inputs ${found})
  endforeach()
endforeach()
foreach(input IN LISTS inputs)
  get_filename_component(folder ${input} DIRECTORY)
  get_filename_component(case ${folder} NAME)
  get_filename_component(file ${input} NAME)
  file(COPY_FILE ${input} ${SEEDS}/${case}-${file})
endforeach()
