// The interaction part is built with the client.
#include <gtest/gtest.h>

#include "support/table_fixture.h"

namespace qv::test {
namespace {

TEST(InteractionPart, IsPartOfTheClient) {
  ClientFixture f;
  EXPECT_NE(f.c().mainForm.get(), nullptr);
}

}  // namespace
}  // namespace qv::test
