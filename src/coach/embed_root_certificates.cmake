# Build step: turns the PEM bundle of public root certificates into a C++ byte array, so the
# program trusts exactly the set it was built with, whatever the machine it runs on holds.
file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "The root certificate bundle ${INPUT} is empty or missing")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"coach/root_certificates.h\"\n\n"
  "namespace tessaline::coach {\nnamespace {\n\n"
  "constexpr unsigned char bundle[] = {${bytes}};\n\n"
  "}  // namespace\n\n"
  "std::string_view root_certificates() {\n"
  "  return {reinterpret_cast<const char*>(bundle), sizeof bundle};\n"
  "}\n\n"
  "}  // namespace tessaline::coach\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
