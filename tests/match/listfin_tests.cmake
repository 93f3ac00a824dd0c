# The match list, the detail with the sign-up, the player's sign-ups and the
# order of start times.
list(APPEND QORVANE_MATCH_TESTS
  match/match_list_test.cpp
  match/match_detail_test.cpp
  match/my_matches_test.cpp
  match/clock_order_test.cpp
)
