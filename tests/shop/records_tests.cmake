# The prize ranking and the jade-task configuration.
list(APPEND QORVANE_SHOP_TESTS
  shop/prize_records_test.cpp
  shop/prize_list_test.cpp
  shop/jade_config_test.cpp
  shop/jade_hostile_test.cpp
)
# The shipped jadetask.xml beside the test program.
list(APPEND QORVANE_SHOP_TEST_DEPS qorvane_config)
