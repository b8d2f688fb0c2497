# Writes a C++ source whose function FUNCTION (declared in HEADER) returns the text of INPUT,
# so that a file of the repository is built in without a second copy to keep in step.
# usage: cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=a/b.h -DFUNCTION=ns::name -P embed_text.cmake
file(READ "${INPUT}" text)
set(delimiter "quorvel_embedded")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's end marker )${delimiter}\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by cmake/embed_text.cmake: edit that file instead.\n"
  "#include \"${HEADER}\"\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "  return R\"${delimiter}(${text})${delimiter}\";\n"
  "}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
