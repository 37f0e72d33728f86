# Inconsistency files: a few messages, and 41, one past a page of the list.
file(WRITE ${SEEDS}/few.txt
  "Casilla 100: el importe no puede ser negativo.\r\nFalta la fecha de pago.\r\n\r\n   \r\n")
set(text "")
foreach(n RANGE 1 41)
  string(APPEND text "Casilla ${n}: revise el importe declarado.\r\n")
endforeach()
file(WRITE ${SEEDS}/two-pages.txt "${text}")
