# The match frames, the match state, the senders and the current matches.
list(APPEND QORVANE_MATCH_TESTS
  match/match_frames_test.cpp
  match/match_state_test.cpp
  match/senders_test.cpp
  match/current_matches_test.cpp
)
