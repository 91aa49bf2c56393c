# Writes the source of the Windows Installer package, algodemos.wxs in the build
# folder, from algodemos.wxs.in and the registry of the programs: per program its
# .exe with a shortcut in the Start menu folder, whose comment is the program's
# one-line description, and its guide. Included by packaging/CMakeLists.txt;
# sets algodemos_wxs to the file.
algodemos_programs(programs)
set(ALGODEMOS_MSI_PUBLISHER "${CPACK_PACKAGE_VENDOR}")
set(ALGODEMOS_MSI_COMPONENTS "")
set(ALGODEMOS_MSI_COMPONENT_REFS "")
foreach(program IN LISTS programs)
  algodemos_program_field(description ${program} DESCRIPTION)
  foreach(entity IN ITEMS "&;&amp;" "<;&lt;" ">;&gt;" "\";&quot;")
    list(GET entity 0 character)
    list(GET entity 1 replacement)
    string(REPLACE "${character}" "${replacement}" description "${description}")
  endforeach()
  foreach(file IN ITEMS ${program}.exe ${program}.txt)
    string(REPLACE "." "_" variable "Guid_${file}")
    string(APPEND ALGODEMOS_MSI_COMPONENTS
      "          <Component Id=\"${file}\" Guid=\"$(var.${variable})\" Win64=\"yes\">\n"
      "            <File Id=\"${file}\" Name=\"${file}\" Source=\"${file}\" KeyPath=\"yes\"")
    string(APPEND ALGODEMOS_MSI_COMPONENTS "/>\n")
    if(file MATCHES "\\.exe$")
      string(APPEND ALGODEMOS_MSI_COMPONENTS
        "            <Shortcut Id=\"Menu_${program}\" Directory=\"MenuFolder\" Name=\"${program}\" Target=\"[#${file}]\"\n"
        "                      Description=\"${description}\" WorkingDirectory=\"INSTALLDIR\"/>\n")
    endif()
    string(APPEND ALGODEMOS_MSI_COMPONENTS "          </Component>\n")
    string(APPEND ALGODEMOS_MSI_COMPONENT_REFS "      <ComponentRef Id=\"${file}\"/>\n")
  endforeach()
endforeach()
string(REGEX REPLACE "\n$" "" ALGODEMOS_MSI_COMPONENTS "${ALGODEMOS_MSI_COMPONENTS}")
string(REGEX REPLACE "\n$" "" ALGODEMOS_MSI_COMPONENT_REFS "${ALGODEMOS_MSI_COMPONENT_REFS}")
set(algodemos_wxs ${CMAKE_CURRENT_BINARY_DIR}/algodemos.wxs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/algodemos.wxs.in ${algodemos_wxs} @ONLY)
