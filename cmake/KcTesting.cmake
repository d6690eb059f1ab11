# One line per test executable:
#   kc_add_gtest(NAME model_tests SOURCES a.cpp b.cpp LIBS kc_model)
#   kc_add_qttest(NAME form_tests SOURCES t.cpp LIBS kc_ui)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_CROSSCOMPILING)
    # No packaged GTest for MinGW: build Debian's googletest sources with the cross compiler.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    foreach(lib gtest gmock gtest_main)
        if(NOT TARGET GTest::${lib})
            add_library(GTest::${lib} ALIAS ${lib})
        endif()
    endforeach()
    set(KC_TESTS_RUN_UNDER_WINE ON)
else()
    find_package(GTest REQUIRED)
    set(KC_TESTS_RUN_UNDER_WINE OFF)
endif()
include(GoogleTest)

# Every test has a time limit: a test that hangs (a decode that never ends, a window that never comes) fails
# after it instead of holding the run. This one unless the test sets a longer TIMEOUT beside its add_test;
# CTest writes it into the build folder, where plain `ctest` reads it too.
set(DART_TESTING_TIMEOUT 60)
include(CTest)

function(kc_add_gtest)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    kc_target_defaults(${ARG_NAME})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(KC_TESTS_RUN_UNDER_WINE)
        # Run by tools/run-windows-tests.sh, which prepares the Wine prefix and its drives.
        add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    else()
        gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
    endif()
endfunction()

function(kc_add_qttest)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    kc_target_defaults(${ARG_NAME})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
