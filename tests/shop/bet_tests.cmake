# The cigarette bet strip, the purchase dialog, the default bet file, and the
# payment links and rules tip.
list(APPEND QORVANE_SHOP_TESTS
  shop/bet_fixture.h
  shop/bet_panel_test.cpp
  shop/goods_frames_test.cpp
  shop/purchase_test.cpp
  shop/watcher_bets_test.cpp
  shop/default_chip_test.cpp
  shop/links_tip_test.cpp
  shop/page_open_test.cpp
)
