# The input handlers and the small windows of the table.
file(GLOB QORVANE_INTERACTION_TESTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
qorvane_add_test_suite(test_interaction ${QORVANE_INTERACTION_TESTS})
# The web pane tests reach the engine's page directly.
target_link_libraries(test_interaction PRIVATE qorvane_webengine)
