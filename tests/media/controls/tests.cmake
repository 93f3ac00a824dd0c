# Tests of the custom controls (sprite sheet, picture button, scrolling text,
# picture with text).
target_sources(test_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/control_render.h
  ${CMAKE_CURRENT_LIST_DIR}/surface_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apng_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inode_pic_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/move_word_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipic_test.cpp
)
target_include_directories(test_media PRIVATE ${CMAKE_CURRENT_LIST_DIR})
