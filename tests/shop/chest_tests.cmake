# The chest round and the props result display.
list(APPEND QORVANE_SHOP_TESTS shop/chest_fixture.h shop/chest_round_test.cpp shop/chest_round_end_test.cpp
     shop/prop_result_test.cpp shop/chest_prompt_layer_test.cpp shop/chest_above_windows_test.cpp)
