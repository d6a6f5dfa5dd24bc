# One static library per folder: every .cpp and .h of the folder except the test
# code: the tests (*Test.cpp) and the headers only they include (*Fixture.h,
# *TestSupport.h). The folder's tests become one test program, tarn_<name>_tests,
# run through CTest; the test-only headers go with it.
set(TARN_WARNINGS -Wall -Wextra)

function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*Test.cpp ${dir}/*TestMain.cpp)
  file(GLOB test_headers CONFIGURE_DEPENDS ${dir}/*Fixture.h ${dir}/*TestSupport.h)
  list(REMOVE_ITEM sources ${tests} ${test_headers} "")
  add_library(tarn_${name} STATIC ${sources})
  target_include_directories(tarn_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(tarn_${name} PRIVATE ${TARN_WARNINGS})
  target_link_libraries(tarn_${name} PUBLIC ${ARG_DEPS})
  set_target_properties(tarn_${name} PROPERTIES AUTOMOC ON)
  if(TARN_BUILD_TESTS AND tests)
    add_executable(tarn_${name}_tests ${tests} ${test_headers})
    target_compile_options(tarn_${name}_tests PRIVATE ${TARN_WARNINGS})
    target_link_libraries(tarn_${name}_tests PRIVATE tarn_${name} tarn_testsupport ${ARG_TEST_DEPS})
    set_target_properties(tarn_${name}_tests PROPERTIES AUTOMOC ON)
    gtest_discover_tests(tarn_${name}_tests
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/testsupport/LaptopScreen.json"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
