#pragma once

#include <QByteArray>
#include <QStringList>

namespace yorbi::bench {

struct GeneratedVCards
{
    QByteArray text;          // UTF-8 with CRLF line ends, as phones and mail programs export
    QStringList numberForms;  // numbers of the file written in other forms than the file's, for lookups
};

// A realistic export of `count` contacts: vCard 3.0 and 2.1 cards (quoted-printable names and
// notes with soft breaks in 2.1), folded lines, one to four numbers each in national and
// international forms, e-mails, addresses, organisations, and base64 photos on a few cards.
// The same seed gives the same file.
GeneratedVCards generateVCards(int count, unsigned seed = 7);

} // namespace yorbi::bench
