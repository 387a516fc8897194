#pragma once
// The canonical content of a certificate: what the signature covers.
//
// It holds the certificate id (report number, date and a counter; a corrected certificate also
// names the one it replaces), the laboratory, the owner and the address, the date, the test type
// and the standard, and per test on the page its number, its specimen number and every value and
// verdict exactly as the page prints them. Its canonical form is one UTF-8 text, one field a line in
// a fixed order, with backslash, tab and line breaks escaped, so that the same content always gives
// the same bytes and every change of a character changes them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kts::sign {

struct CertificateTest {
    int table = 1;      // the table of the page (the mesh page has two: tension 1, weld 2)
    int slot = 0;       // the test's number on its page (1..30)
    QString specimen;   // the specimen number of the test (also where the layout does not print it)
    QStringList values; // the row's cells after the number, as printed
    bool operator==(const CertificateTest&) const = default;
};

struct CertificateContent {
    QString id;         // "<report number>/<yyyyMMdd>/<counter>"
    QString replaces;   // the id of the certificate this one corrects; empty when none
    QString issued;     // when it was signed, UTC, ISO 8601 to the second
    QString language;   // "tr" or "en": the language of the printed page
    QString laboratory; // the laboratory lines of the header
    QString owner;      // the building's owner
    QString address;    // the building's address
    QString date;       // the report's (or the test's) date as printed
    QString testType;   // the test type's name
    QString standard;   // the standard and the specimen kind
    QVector<CertificateTest> tests;
    bool operator==(const CertificateContent&) const = default;

    // The canonical bytes.
    QByteArray canonical() const;
    // Reads canonical bytes back; nothing (with `error`) when they are not a content of this form.
    // Only bytes that canonical() itself would write are accepted.
    static std::optional<CertificateContent> parse(const QByteArray& bytes, QString* error = nullptr);

    // The content told in words, one line each, in Turkish (`english` false) or English: what the
    // signature covers, for `kts-tool verify`.
    QStringList describe(bool english) const;
};

} // namespace kts::sign
