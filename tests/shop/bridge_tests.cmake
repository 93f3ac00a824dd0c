# The props plug-in bridge: start, state and end, the events that reach the
# plug-in, the main loop's polling, and the loader.
list(APPEND QORVANE_SHOP_TESTS
  shop/props_table.h
  shop/prop_state_test.cpp
  shop/prop_events_test.cpp
  shop/prop_polling_test.cpp
  shop/prop_hand_end_test.cpp
  shop/props_loader_test.cpp
)
