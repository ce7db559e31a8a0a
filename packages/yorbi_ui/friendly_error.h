#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace yorbi {

// One short sentence for the user about any caught error: the server's own user-facing text
// where it has one, else a fixed plain sentence; never a type name, stack or long dump.
// The full error goes to the debug log once. Call it as friendlyError(std::current_exception()).
QString friendlyError(std::exception_ptr error);

// What friendlyError reads of an error.
struct ErrorFacts
{
    enum class Kind { Other, TimeOut, Network, Permission };

    QString text;                // the error's own string form
    std::optional<int> status;   // the HTTP status of a server error, 0 without an answer
    bool blocked = false;        // a server answer that says one member blocked the other
    Kind kind = Kind::Other;
    QString typeName;            // the error's type; a name with "Permission" is a permission error
    bool isString = false;       // an error that is itself a sentence (a thrown text or MessageError)
};

ErrorFacts errorFacts(std::exception_ptr error);
// The sentence for those facts, by the first rule that matches.
QString friendlyText(const ErrorFacts &facts);

} // namespace yorbi
