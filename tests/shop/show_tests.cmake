# The prize pool, the own-prize banner, the jade award and their sequencing.
list(APPEND QORVANE_SHOP_TESTS
  shop/show_fixture.h
  shop/show_sequence_test.cpp
)
