# Joins object modules into one library file: cmake -DOUTPUT=lib "-DINPUTS=a;b" -P concat.cmake
file(WRITE ${OUTPUT} "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} content)
  file(APPEND ${OUTPUT} "${content}")
endforeach()
