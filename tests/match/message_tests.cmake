# The sign-up, start and end, run and news messages.
list(APPEND QORVANE_MATCH_TESTS
  match/message_fixture.h
  match/shown_list_fixture.h
  match/signup_messages_test.cpp
  match/start_end_test.cpp
  match/match_end_test.cpp
  match/run_messages_test.cpp
  match/news_messages_test.cpp
  match/calendar_year_test.cpp
)
