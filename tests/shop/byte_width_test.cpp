/*
 * Checks that GetByteWidth counts each Chinese character as 2 and every other character, space
 * included, as 1.
 */
#include <gtest/gtest.h>

#include "shop/shop.h"

namespace qv::test {
namespace {

TEST(ByteWidthTest, ChineseCountsTwoAndEverythingElseOne) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"请选择一个宝箱打开", 18}, {"ab中", 4}, {"金币 100", 8}};
  for (const Case& c : cases)
    EXPECT_EQ(Shop::GetByteWidth(QString::fromUtf8(c.text)), c.width) << c.text;
}

}  // namespace
}  // namespace qv::test
