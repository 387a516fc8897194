# kts_tool_files: the kts-tool commands that read the program's files and nothing else (the workbook
# as JSON, the specimen table, the material and building files, curves from elsewhere). They need
# the file logic only, so the fuzzers (fuzz/CMakeLists.txt) link them without the archive, the
# reports or the PDF and QR libraries of the other commands; this is the one list of them.
set(kts_tool_file_sources json_dump specimens_command refdata_commands curve_csv tool_output)
set(kts_tool_file_paths)
foreach(f IN LISTS kts_tool_file_sources)
  foreach(ext cpp h)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${f}.${ext})
      list(APPEND kts_tool_file_paths ${CMAKE_CURRENT_LIST_DIR}/${f}.${ext})
    endif()
  endforeach()
endforeach()
add_library(kts_tool_files STATIC ${kts_tool_file_paths})
target_include_directories(kts_tool_files PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(kts_tool_files PUBLIC kts_model kts_setup kts_refdata)
