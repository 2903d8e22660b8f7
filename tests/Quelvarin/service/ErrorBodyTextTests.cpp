#include "Quelvarin/service/ErrorBodyText.h"
#include "Quelvarin/service/UnexpectedBodies.h"

#include <gtest/gtest.h>

namespace {

class ErrorBodyTextTest : public ::testing::TestWithParam<servicetest::UnexpectedBody> {};

TEST_P(ErrorBodyTextTest, GivesTheMessageOfAnErrorObjectAndAnyOtherBodyAsItArrived) {
    EXPECT_EQ(quelvarin::errorBodyText(GetParam().body), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(EachBody, ErrorBodyTextTest, ::testing::ValuesIn(servicetest::unexpectedBodies),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
