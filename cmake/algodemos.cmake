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
    # In the browser, standard input and output are the page's pty (web/pty.js),
    # and main runs through Asyncify, so that a read waits for the user without
    # blocking the page; the page calls main and shows its exit status.
    target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_IMPORTS=wasi_snapshot_preview1.fd_read
                        --js-library=${PROJECT_SOURCE_DIR}/web/pty.js -sMODULARIZE=1 -sEXPORT_ES6=1
                        -sINVOKE_RUN=0 -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
                        -sENVIRONMENT=web -sFILESYSTEM=0)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pty.js)
  elseif(NOT ALGODEMOS_SANITIZE)
    # The programs need almost nothing of the C++ runtime; linking it statically
    # spares every start the relocation of the whole shared library.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# A console program of the suite: target algodemos_<name>, built as bin/<name> and installed.
function(algodemos_add_program name)
  set(target algodemos_${name})
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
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
