/*
 * Checks that the desktop writer answers false to both writes, and that a delete from a place
 * throws ContactPlaceException with its message.
 */
#include "yorbi_contacts_write/contact_account_writes.h"
#include "yorbi_contacts_write/contacts_writer.h"

#include "tests/support/async.h"

#include <gtest/gtest.h>

using namespace yorbi;

TEST(VCardContactsWriter, WritesNothingOnTheDesktop)
{
    const VCardContactsWriter writer;
    // The arguments are arbitrary; any contact must give false.
    EXPECT_FALSE(test::await(writer.addContact(ContactInfo(), std::nullopt, QStringLiteral("Ann"), {QStringLiteral("555")})));
    EXPECT_FALSE(test::await(writer.deleteContact(QStringLiteral("vcf0"))));
}

TEST(ContactAccountWrites, DeletingFromAPlaceFailsWithItsSentence)
{
    try {
        test::await(ContactAccountWrites::deleteFrom({QStringLiteral("ann"), QStringLiteral("com.google")}, {QStringLiteral("1")}));
        // Reached only if the awaited delete returned instead of throwing.
        ADD_FAILURE() << "the delete did not fail";
    } catch (const ContactPlaceException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Only Android can do this."));
    }
}
