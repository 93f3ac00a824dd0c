# Unit tests of the local table server: rules, bots, frames, the table flow
# on a fake clock, script mode, and the server on a real socket.
add_executable(test_tableserver
  ${CMAKE_CURRENT_LIST_DIR}/tiles_eval_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wire_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settlement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/departures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/melds_seed_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restore_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watch_kong_seed_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/props_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prizes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_client.cpp ${CMAKE_CURRENT_LIST_DIR}/sim_client.h
  ${CMAKE_CURRENT_LIST_DIR}/fake_scheduler.h ${CMAKE_CURRENT_LIST_DIR}/test_walls.h
)
target_include_directories(test_tableserver PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_tableserver PRIVATE qorvane_tableserver_net GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_tableserver PROPERTIES PROCESSORS 2 DISCOVERY_TIMEOUT 30)
