# The goods window, the VIP panel and the member page.
list(APPEND QORVANE_SHOP_TESTS
  shop/goods_page_test.cpp
  shop/vip_member_test.cpp
)

# The jade-exchange catalogue.
list(APPEND QORVANE_SHOP_TESTS shop/exchange_test.cpp)
