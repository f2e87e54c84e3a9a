# kalmira_embed(<target> NAME <resource-name> FILE <path> [NAME ... FILE ...])
#
# Links files into <target> as named byte blobs ("res:" resources). Each file
# is pulled in with .incbin, so the bytes live in the executable's read-only
# data and are read in place; a generated table registers them by name before
# main() runs.
function(kalmira_embed target)
  cmake_parse_arguments(PARSE_ARGV 1 EMB "" "" "NAME;FILE")
  list(LENGTH EMB_NAME count)
  list(LENGTH EMB_FILE count_files)
  if(NOT count EQUAL count_files)
    message(FATAL_ERROR "kalmira_embed: every NAME needs a FILE")
  endif()
  set(asm "")
  set(decls "")
  set(entries "")
  math(EXPR last "${count} - 1")
  # Symbols take the target's name with anything but letters, digits and "_" replaced.
  string(MAKE_C_IDENTIFIER "${target}" symbol)
  foreach(i RANGE ${last})
    list(GET EMB_NAME ${i} name)
    list(GET EMB_FILE ${i} file)
    string(APPEND asm
      "    .section .rodata.kres_${i},\"a\",@progbits\n"
      "    .balign 16\n"
      "    .global kres_${symbol}_${i}_begin\n"
      "    .global kres_${symbol}_${i}_end\n"
      "kres_${symbol}_${i}_begin:\n"
      "    .incbin \"${file}\"\n"
      "kres_${symbol}_${i}_end:\n"
      "    .byte 0\n")
    string(APPEND decls
      "extern \"C\" const unsigned char kres_${symbol}_${i}_begin[];\n"
      "extern \"C\" const unsigned char kres_${symbol}_${i}_end[];\n")
    string(APPEND entries
      "    platform::RegisterResource(\"${name}\", kres_${symbol}_${i}_begin,\n"
      "        static_cast<size_t>(kres_${symbol}_${i}_end - kres_${symbol}_${i}_begin));\n")
  endforeach()
  string(APPEND asm "    .section .note.GNU-stack,\"\",@progbits\n")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded)
  file(WRITE ${out}.S.new "${asm}")
  file(WRITE ${out}.cpp.new
    "// Generated: the resources linked into ${target}.\n"
    "#include \"platform/resources.h\"\n${decls}\n"
    "namespace {\nstruct Registrar {\n  Registrar() {\n${entries}  }\n} registrar;\n}\n")
  foreach(ext S cpp)
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out}.${ext}.new ${out}.${ext})
  endforeach()
  set_source_files_properties(${out}.S PROPERTIES OBJECT_DEPENDS "${EMB_FILE}")
  target_sources(${target} PRIVATE ${out}.S ${out}.cpp)
endfunction()
