# The match fixture and the first look at the match part: messages reach it,
# its controls exist.
list(APPEND QORVANE_MATCH_TESTS
  match/match_fixture.h
  match/scaffold_test.cpp
)
