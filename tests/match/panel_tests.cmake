# The match panels: layout, time texts, the toggles and the slide.
list(APPEND QORVANE_MATCH_TESTS
  match/time_texts_test.cpp
  match/panel_layout_test.cpp
  match/animate_test.cpp
  match/panel_routes_test.cpp
)
