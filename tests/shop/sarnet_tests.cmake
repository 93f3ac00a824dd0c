# The props plug-in itself, loaded from the tests' own program folder.
list(APPEND QORVANE_SHOP_TESTS shop/sarnet_plugin_test.cpp shop/sarnet_seats_test.cpp)
list(APPEND QORVANE_SHOP_TEST_DEPS sarnet)
