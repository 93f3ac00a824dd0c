# The input handlers and the small windows of the table, with the table's tests.
file(GLOB QORVANE_INTERACTION_TESTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
target_sources(test_table PRIVATE ${QORVANE_INTERACTION_TESTS})
# The web pane tests reach the engine's page directly, and start the page
# program beside them.
target_link_libraries(test_table PRIVATE qorvane_webengine)
add_dependencies(test_table qorvane_config)  # rule.ini beside the tests
add_dependencies(test_table qorvane-web)
