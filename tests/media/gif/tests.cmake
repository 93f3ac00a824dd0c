target_sources(test_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gif_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_parser_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_lzw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_strip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_encoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uc_ani_gif_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uc_ani_gif_playback_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uc_ani_gif_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uc_ani_gif_remote_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uc_ani_gif_robustness_test.cpp
)
target_include_directories(test_media PRIVATE ${CMAKE_CURRENT_LIST_DIR})
