# The countdown step and the match room table.
list(APPEND QORVANE_MATCH_TESTS
  match/countdown_clock_test.cpp
  match/countdown_test.cpp
  match/captions_test.cpp
  match/room_table_test.cpp
)
