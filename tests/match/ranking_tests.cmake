# The ranking panel, the placing and ranking messages and the pagers.
list(APPEND QORVANE_MATCH_TESTS
  match/ranking_panel_test.cpp
  match/placing_test.cpp
  match/pagers_test.cpp
)
