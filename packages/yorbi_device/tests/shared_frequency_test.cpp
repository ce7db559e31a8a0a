/*
 * Checks that SharedFrequency::others yields nothing on the desktop. It also checks that merge
 * combines use counts by id, keeping the largest count for each id and the order in which ids were
 * first seen.
 */
#include "yorbi_device/services/shared_frequency.h"

#include "tests/support/async.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(SharedFrequency, TheDesktopHasNoSharedCounts)
{
    EXPECT_TRUE(test::await(SharedFrequency::others()).isEmpty());
}

TEST(SharedFrequency, MergeKeepsTheLargestCountInFirstSeenOrder)
{
    const UseCounts base{{QStringLiteral("a"), 3}};
    // "a" ends at 5, its largest count. "c", whose count is zero, is left out of the result, as
    // the expected ids show.
    const UseCounts merged = SharedFrequency::merge(
        base, {UseCounts{{QStringLiteral("a"), 2}, {QStringLiteral("b"), 1}}, UseCounts{{QStringLiteral("a"), 5}, {QStringLiteral("c"), 0}}});
    EXPECT_EQ(merged.ids(), (QStringList{"a", "b"}));
    EXPECT_EQ(merged.value(QStringLiteral("a")), 5);
    EXPECT_EQ(merged.value(QStringLiteral("b")), 1);
    EXPECT_EQ(SharedFrequency::merge(base, {}), base);
    EXPECT_EQ(base.value(QStringLiteral("a")), 3); // the base is not changed
}
