/*
 * Checks that Clipboard::instance() forwards reads and writes to an installed MemoryClipboard,
 * then uninstalls it with nullptr so later tests see the usual instance.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(Clipboard, TheTestDoubleStandsInForTheDesktopClipboard)
{
    platform::MemoryClipboard memory;
    platform::Clipboard::setInstanceForTesting(&memory);
    EXPECT_FALSE(platform::Clipboard::instance().hasText());
    platform::Clipboard::instance().setText(QStringLiteral("+4915112345678"));
    EXPECT_EQ(memory.text(), QStringLiteral("+4915112345678"));
    EXPECT_TRUE(platform::Clipboard::instance().hasText());
    platform::Clipboard::setInstanceForTesting(nullptr);
}
