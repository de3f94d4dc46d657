# The Java bridge: UTF-16 conversion, and the real JNI path against a VM created in the test
# process. Such a VM cannot run under the sanitizers (its own SIGSEGV handling and allocations
# are reported as faults), so the sanitizer build leaves the VM tests out, as does a build without
# Java (the cross build, whose target has no JVM here).
set(ENGINE_JNI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Utf16.test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostDouble.test.cpp
)
if(OPPOSITES_JAVA AND NOT OPPOSITES_SANITIZER_BUILD)
  list(APPEND ENGINE_JNI_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/JniStaticMethod.test.cpp)
  add_jar(engine_jni_fixture
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixture/org/opposites/jnifixture/BridgeFixture.java
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_target_property(ENGINE_JNI_FIXTURE_JAR engine_jni_fixture JAR_FILE)
endif()

opposites_add_gtest(engine_jni_tests SOURCES ${ENGINE_JNI_TEST_SOURCES})

if(OPPOSITES_JAVA AND NOT OPPOSITES_SANITIZER_BUILD)
  target_link_libraries(engine_jni_tests PRIVATE ${JAVA_JVM_LIBRARY})
  target_compile_definitions(engine_jni_tests PRIVATE JNI_FIXTURE_JAR="${ENGINE_JNI_FIXTURE_JAR}")
  add_dependencies(engine_jni_tests engine_jni_fixture)
endif()
