/*
 * Checks how friendlyError words an ApiException thrown inside an exception_ptr. A plain 403
 * becomes the not-allowed sentence, and a refused error flagged blocked or youBlocked shows its
 * own text. An unreachable error with status 0 becomes the no-connection sentence. An invalid
 * error shows its message, or the generic sentence when the message is empty.
 */
#include "yorbi_ui/friendly_error.h"

#include "yorbi_api_client/services/api_exception.h"

#include <gtest/gtest.h>

namespace yorbi {
namespace {

const char *noConnection = "No connection. Check your internet and try again.";
const char *notAllowed = "You are not allowed to do that.";
const char *generic = "Something went wrong. Try again.";

TEST(FriendlyErrorTest, ServerErrorsUseTheirStatusAndBlockedMark)
{
    const auto sentence = [](ApiException error) { return friendlyError(std::make_exception_ptr(error)); };
    EXPECT_EQ(sentence(ApiException(ApiError::server, QStringLiteral("Forbidden"), 403)), QString::fromUtf8(notAllowed));
    ApiException blocked(ApiError::refused, QStringLiteral("Ann blocked you until 5 Mar."), 403);
    // The flag, not the status, is what lets the server's own text through for this 403.
    blocked.blocked = true;
    EXPECT_EQ(sentence(blocked), QStringLiteral("Ann blocked you until 5 Mar."));
    ApiException youBlocked(ApiError::refused, QStringLiteral("You blocked Ann."), 403);
    youBlocked.youBlocked = true;
    EXPECT_EQ(sentence(youBlocked), QStringLiteral("You blocked Ann."));
    EXPECT_EQ(sentence(ApiException(ApiError::unreachable, QStringLiteral("The server is unreachable."), 0)),
              QString::fromUtf8(noConnection));
    EXPECT_EQ(sentence(ApiException(ApiError::invalid, QStringLiteral("That handle is taken."), 409)),
              QStringLiteral("That handle is taken."));
    EXPECT_EQ(sentence(ApiException(ApiError::invalid, QString(), 409)), QString::fromUtf8(generic));
}

} // namespace
} // namespace yorbi
