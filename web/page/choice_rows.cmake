# Writes the page with the rows of the choice (a button and a line per program,
# made from the programs' registry) in place of its mark <!-- programme -->.
# cmake -DIN=index.html -DROWS=rows.html -DOUT=site/index.html -P choice_rows.cmake
file(READ "${IN}" page)
file(READ "${ROWS}" rows)
string(FIND "${page}" "<!-- programme -->" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} has no <!-- programme -->")
endif()
string(REPLACE "<!-- programme -->" "${rows}" page "${page}")
file(WRITE "${OUT}" "${page}")
