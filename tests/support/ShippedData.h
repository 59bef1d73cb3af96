#pragma once
// Content tests read the shipped data folder (COVE_DATA). Run by hand without it they skip; under
// CTest, which asks for the data (COVE_REQUIRE_DATA), a missing folder is a failure, so a broken
// asset build can't pass as a run of skipped tests.
//
//   if (!ready) COVE_NEEDS_SHIPPED_DATA("no shipped tables (build the asset build first)");

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace test {

[[nodiscard]] inline bool ShippedDataRequired() {
    const char* required = std::getenv("COVE_REQUIRE_DATA");
    return required && std::string_view(required) != "" && std::string_view(required) != "0";
}

}  // namespace test

#define COVE_NEEDS_SHIPPED_DATA(why)                              \
    do {                                                          \
        if (::test::ShippedDataRequired()) GTEST_FAIL() << (why); \
        GTEST_SKIP() << (why);                                    \
    } while (false)
