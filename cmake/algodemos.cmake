# The compiler flags of the project's own targets, and the function that adds a program.

add_compile_options(-Wall -Wextra -Wpedantic)
if(ALGODEMOS_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

if(ALGODEMOS_HARDEN AND NOT WIN32)
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()

if(ALGODEMOS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ALGODEMOS_FUZZ)
  # Coverage feedback for libFuzzer from every library the fuzz target links.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ALGODEMOS_COVERAGE)
  add_compile_options(--coverage)
  add_link_options(--coverage)
endif()

# How every program is linked, its test builds included.
function(algodemos_link_as_program target)
  if(WIN32)
    # Runs without any DLL beside it.
    target_link_options(${target} PRIVATE -static)
  elseif(EMSCRIPTEN)
    # In the browser each run is a Web Worker of its own (web/worker/pty.js): the program's
    # script holds its wasm and, classic and without a module, defines a function that
    # the page starts as a worker from a Blob, so that the site runs from file:// too.
    # Only the read path waits through Asyncify (the read of standard input, the
    # stdio functions above it and the functions that read), so the search loops
    # run uninstrumented.
    get_target_property(name ${target} OUTPUT_NAME)
    set(begin ${CMAKE_CURRENT_BINARY_DIR}/${target}_begin.js)
    set(end ${CMAKE_CURRENT_BINARY_DIR}/${target}_end.js)
    string(CONCAT content "// ${name} for the web page: its program, started by the page as a worker.\n"
           "self.algodemosCode = self.algodemosCode || {};\n"
           "self.algodemosCode['${name}'] = function () {\n")
    file(CONFIGURE OUTPUT ${begin} CONTENT "${content}")
    # The worker's side of the messages, and the end of that function.
    file(READ ${PROJECT_SOURCE_DIR}/web/worker/program_end.js content)
    string(APPEND content "};\n")
    set(written)
    if(EXISTS ${end})
      file(READ ${end} written)
    endif()
    if(NOT written STREQUAL content)
      file(WRITE ${end} "${content}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/worker/program_end.js)
    target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_IMPORTS=wasi_snapshot_preview1.fd_read
                        "-sASYNCIFY_ONLY=@${PROJECT_SOURCE_DIR}/web/worker/read_path.json"
                        --js-library=${PROJECT_SOURCE_DIR}/web/worker/pty.js -sMODULARIZE=1
                        -sEXPORT_NAME=algodemos_program -sSINGLE_FILE=1 -sENVIRONMENT=worker
                        -sINVOKE_RUN=0 -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
                        -sFILESYSTEM=0 --extern-pre-js=${begin}
                        --extern-post-js=${end})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/worker/pty.js
                 ${PROJECT_SOURCE_DIR}/web/worker/read_path.json ${begin} ${end})
  elseif(NOT ALGODEMOS_SANITIZE)
    # The programs need almost nothing of the C++ runtime; linking it statically
    # spares every start the relocation of the whole shared library.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# The registry of the suite's programs: one call per program, in the folder of its
# source. It builds bin/<name> (target algodemos_<name>), installs it, and records
# the program, so that every list of programs (manual pages, tests, the emulated
# tests, the web page) derives from these calls:
#   algodemos_add_program(<name> SOURCES <file>... [FRAME] [LINKS <library>...]
#                         DESCRIPTION <one line>)
# FRAME links the demonstration frame (algodemos::rahmen): a sorting program.
# DESCRIPTION is the one-line German description of the NAME section of its manual
# page and of its button on the web page.
function(algodemos_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FRAME" "DESCRIPTION" "SOURCES;LINKS")
  if(NOT arg_SOURCES OR NOT arg_DESCRIPTION OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "algodemos_add_program(${name}): needs SOURCES and DESCRIPTION "
                        "(unknown: ${arg_UNPARSED_ARGUMENTS})")
  endif()
  get_property(registered GLOBAL PROPERTY ALGODEMOS_PROGRAMS)
  if(name IN_LIST registered)
    message(FATAL_ERROR "algodemos_add_program(${name}): a program of that name is registered already")
  endif()
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY ALGODEMOS_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_SOURCES ${arg_SOURCES})
  set_property(GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_FRAME ${arg_FRAME})
  set_property(GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_LINKS ${arg_LINKS})
  set_property(GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_DESCRIPTION "${arg_DESCRIPTION}")

  set(target algodemos_${name})
  add_executable(${target} ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  if(arg_FRAME)
    target_link_libraries(${target} PRIVATE algodemos::rahmen)
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LINKS})
  algodemos_link_as_program(${target})
  if(EMSCRIPTEN)
    return() # the web edition installs its whole site (web/)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT WIN32)
    # A stripped install (as every package is) also drops the compilers' notes.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  endif()
endfunction()

# The registered programs, in the order of registration; with FRAME only the
# sorting programs, which link the demonstration frame.
function(algodemos_programs out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FRAME" "" "")
  get_property(all GLOBAL PROPERTY ALGODEMOS_PROGRAMS)
  set(programs)
  foreach(name IN LISTS all)
    get_property(frame GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_FRAME)
    if(NOT arg_FRAME OR frame)
      list(APPEND programs ${name})
    endif()
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# One recorded field of a registered program: SOURCES, FRAME, LINKS or DESCRIPTION.
function(algodemos_program_field out name field)
  get_property(value GLOBAL PROPERTY ALGODEMOS_PROGRAM_${name}_${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The targets of every registered program and, with ALGODEMOS_TEST_PROGRAMS, of
# every test build of one over chosen values (tests/programs): what the tests of
# the programs need built.
function(algodemos_program_targets out)
  algodemos_programs(programs)
  list(TRANSFORM programs PREPEND algodemos_ OUTPUT_VARIABLE targets)
  if(ALGODEMOS_TEST_PROGRAMS)
    algodemos_programs(sorting FRAME)
    list(TRANSFORM sorting PREPEND algodemos_)
    list(TRANSFORM sorting APPEND _chosen)
    list(APPEND targets ${sorting})
  endif()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the registered programs, one name per line, to programs.txt in the build
# folder, for the scripts outside the build (bench/run, .ci/run). Called once, after
# every program is registered.
function(algodemos_write_program_list)
  algodemos_programs(programs)
  list(JOIN programs "\n" lines)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/programs.txt CONTENT "${lines}\n" @ONLY)
endfunction()
