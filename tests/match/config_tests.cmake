# The configuration file, its numbers and its download.
list(APPEND QORVANE_MATCH_TESTS
  match/val_number_test.cpp
  match/config_file_test.cpp
  match/config_download_test.cpp
  match/config_hostile_test.cpp
  match/http_get_test.cpp
)
