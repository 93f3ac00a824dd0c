# The prize pool, the own-prize banner, the jade award and their sequencing.
list(APPEND QORVANE_SHOP_TESTS
  shop/show_fixture.h
  shop/show_sequence_test.cpp
)
# The prize news as raw frames, and what the shows draw.
list(APPEND QORVANE_SHOP_TESTS
  shop/prize_news_frames_test.cpp
  shop/show_pixels_test.cpp
)
