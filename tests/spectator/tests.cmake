# A watched table's display, with the table's tests (it draws on their fixtures).
target_sources(test_table PRIVATE ${CMAKE_CURRENT_LIST_DIR}/take_tiles_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discard_test.cpp ${CMAKE_CURRENT_LIST_DIR}/operation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restore_test.cpp ${CMAKE_CURRENT_LIST_DIR}/watched_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hand_end_test.cpp ${CMAKE_CURRENT_LIST_DIR}/stood_discard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discard_voice_test.cpp ${CMAKE_CURRENT_LIST_DIR}/restored_melds_test.cpp)
target_sources(test_table PRIVATE ${CMAKE_CURRENT_LIST_DIR}/moved_tile_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restored_wall_test.cpp ${CMAKE_CURRENT_LIST_DIR}/restore_bounds_test.cpp)
