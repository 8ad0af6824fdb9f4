# One test executable per *_test.cpp file of a folder, discovered by CTest with a time-out.
# GUI tests get a QApplication main and run headless with a silent audio driver.

function(ulvo_add_tests)
  cmake_parse_arguments(T "GUI" "TIMEOUT;LABEL" "LIBS;SOURCES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  file(GLOB test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  foreach(file ${test_files})
    get_filename_component(name ${file} NAME_WE)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(target ${folder}_${name})
    add_executable(${target} ${file} ${T_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    if(T_GUI)
      target_link_libraries(${target} PRIVATE ${T_LIBS} ulvo_qt_gtest_main GTest::gtest GTest::gmock)
    else()
      target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    endif()
    set(labels ${folder})
    if(T_LABEL)
      list(APPEND labels ${T_LABEL})
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # Discovery passes each list item on as a word of its own, so a two-item ENVIRONMENT would
      # lose its second variable: each variable goes through a property of its own.
      PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
  endforeach()
endfunction()
