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
