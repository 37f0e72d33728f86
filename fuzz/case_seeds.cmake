# Copies the files a text import reads in its case folders (CASES/<case>/
# input.txt and seed.txt) into SEEDS as "<case>-input.txt", "<case>-seed.txt".
file(GLOB inputs ${CASES}/*/input.txt ${CASES}/*/seed.txt)
foreach(input IN LISTS inputs)
  get_filename_component(folder ${input} DIRECTORY)
  get_filename_component(case ${folder} NAME)
  get_filename_component(file ${input} NAME)
  file(COPY_FILE ${input} ${SEEDS}/${case}-${file})
endforeach()
