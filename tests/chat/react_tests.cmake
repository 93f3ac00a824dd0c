# Quick phrases, speech bubbles and emoticons, on the table's fixtures.
target_sources(test_table PRIVATE ${CMAKE_CURRENT_LIST_DIR}/react_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/quick_phrases_test.cpp ${CMAKE_CURRENT_LIST_DIR}/speak_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emoticons_test.cpp ${CMAKE_CURRENT_LIST_DIR}/reactions_test.cpp)
