#pragma once
// The text of a certificate's QR code: the signed content itself, so that a paper copy can be
// checked without the laboratory.
//
// "KTS1:" followed by Base45 (RFC 9285) of: the key id (8 bytes), the Ed25519 signature (64 bytes)
// and the canonical content compressed with zlib. Base45 keeps the whole text in the QR code's
// alphanumeric mode, the densest mode a phone and ZBar read as plain text.
#include "sign/content.h"
#include "sign/key.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace kts::sign {

inline constexpr char PayloadPrefix[] = "KTS1:";

QString Base45Encode(const QByteArray& data);
std::optional<QByteArray> Base45Decode(const QString& text);

// An issued certificate: its content, the signature over content.canonical() and the signing key.
struct SignedCertificate {
    CertificateContent content;
    QByteArray signature; // 64 bytes
    QString keyId;        // 16 hex digits
    // The QR text.
    QString payload() const;
};

// Signs the content with the key.
SignedCertificate SignCertificate(const CertificateContent& content, const SigningKey& key);

// The parts of a QR text, before any check of the signature; nothing (with `error`) when the text
// is not a payload of this program or its content cannot be read.
struct PayloadParts {
    QString keyId;
    QByteArray signature;
    QByteArray canonical;
};
std::optional<PayloadParts> ParsePayload(const QString& text, QString* error);

// The outcome of checking a certificate.
struct Verification {
    enum class Status { Valid, Malformed, UnknownKey, RetiredKey, BadSignature, PageDiffers };
    Status status = Status::Malformed;
    QString reason;                            // in the chosen language; empty when valid
    std::optional<CertificateContent> content; // when it could be read
    QString keyId;
    bool valid() const { return status == Status::Valid; }
};

// Checks a QR text against the laboratory's public key: the key id must be the key's, the key must
// not have been retired before the certificate was signed, and the signature must cover the content.
Verification VerifyPayload(const QString& text, const PublicKeyFile& key, bool english);

// The modules of a QR code for `text` (error correction level L, or higher where the same size
// allows): size x size, true for dark, row by row. Empty when the text is too long for a QR code.
struct QrMatrix {
    int size = 0;
    QVector<bool> dark;
    bool at(int x, int y) const { return dark[y * size + x]; }
};
QrMatrix EncodeQr(const QString& text);

} // namespace kts::sign
