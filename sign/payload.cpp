#include "sign/payload.h"

#include <QDateTime>

#include <qrcodegen.hpp>

namespace kts::sign {
namespace {

constexpr char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
// The largest content the reader will decompress (the biggest page is a few kilobytes).
constexpr int MaxContent = 1 << 20;

int AlphabetIndex(QChar c) {
    for (int i = 0; i < 45; ++i)
        if (c == QLatin1Char(Alphabet[i])) return i;
    return -1;
}

QString Tr(bool english, const char* tr, const char* en) {
    return QString::fromUtf8(english ? en : tr);
}

} // namespace

QString Base45Encode(const QByteArray& data) {
    QString out;
    out.reserve(data.size() * 3 / 2 + 2);
    qsizetype i = 0;
    for (; i + 1 < data.size(); i += 2) {
        int n = quint8(data[i]) * 256 + quint8(data[i + 1]);
        out += QLatin1Char(Alphabet[n % 45]);
        n /= 45;
        out += QLatin1Char(Alphabet[n % 45]);
        out += QLatin1Char(Alphabet[n / 45]);
    }
    if (i < data.size()) {
        const int n = quint8(data[i]);
        out += QLatin1Char(Alphabet[n % 45]);
        out += QLatin1Char(Alphabet[n / 45]);
    }
    return out;
}

std::optional<QByteArray> Base45Decode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2 / 3 + 1);
    qsizetype i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const int c = AlphabetIndex(text[i]), d = AlphabetIndex(text[i + 1]), e = AlphabetIndex(text[i + 2]);
        if (c < 0 || d < 0 || e < 0) return std::nullopt;
        const int n = c + d * 45 + e * 2025;
        if (n > 0xFFFF) return std::nullopt;
        out += char(n >> 8);
        out += char(n & 0xFF);
    }
    const qsizetype rest = text.size() - i;
    if (rest == 1) return std::nullopt;
    if (rest == 2) {
        const int c = AlphabetIndex(text[i]), d = AlphabetIndex(text[i + 1]);
        if (c < 0 || d < 0) return std::nullopt;
        const int n = c + d * 45;
        if (n > 0xFF) return std::nullopt;
        out += char(n);
    }
    return out;
}

QString SignedCertificate::payload() const {
    QByteArray blob = QByteArray::fromHex(keyId.toLatin1());
    blob += signature;
    blob += qCompress(content.canonical(), 9);
    return QString::fromLatin1(PayloadPrefix) + Base45Encode(blob);
}

SignedCertificate SignCertificate(const CertificateContent& content, const SigningKey& key) {
    SignedCertificate s;
    s.content = content;
    s.signature = key.sign(content.canonical());
    s.keyId = key.keyId();
    return s;
}

std::optional<PayloadParts> ParsePayload(const QString& text, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<PayloadParts> {
        if (error) *error = why;
        return std::nullopt;
    };
    const QString prefix = QString::fromLatin1(PayloadPrefix);
    if (!text.startsWith(prefix)) return fail(QStringLiteral("not a certificate code of this program"));
    const auto blob = Base45Decode(text.mid(prefix.size()));
    if (!blob) return fail(QStringLiteral("the code's text is damaged"));
    if (blob->size() < KeyIdSize + SignatureSize + 4) return fail(QStringLiteral("the code is too short"));
    PayloadParts p;
    p.keyId = QString::fromLatin1(blob->left(KeyIdSize).toHex());
    p.signature = blob->mid(KeyIdSize, SignatureSize);
    const QByteArray packed = blob->mid(KeyIdSize + SignatureSize);
    // qCompress keeps the length in its first four bytes (big-endian); a damaged length must not
    // make the reader reserve gigabytes.
    const quint32 n = (quint32(quint8(packed[0])) << 24) | (quint32(quint8(packed[1])) << 16) |
                      (quint32(quint8(packed[2])) << 8) | quint32(quint8(packed[3]));
    if (n == 0 || n > quint32(MaxContent)) return fail(QStringLiteral("the code's content is damaged"));
    p.canonical = qUncompress(packed);
    if (p.canonical.size() != qsizetype(n)) return fail(QStringLiteral("the code's content is damaged"));
    return p;
}

Verification VerifyPayload(const QString& text, const PublicKeyFile& key, bool english) {
    Verification v;
    QString why;
    const auto parts = ParsePayload(text, &why);
    if (!parts) {
        v.reason = Tr(english, "karekod okunamadı: ", "the code cannot be read: ") + why;
        return v;
    }
    v.keyId = parts->keyId;
    v.content = CertificateContent::parse(parts->canonical, &why);
    if (parts->keyId != key.keyId) {
        v.status = Verification::Status::UnknownKey;
        v.reason = Tr(english, "bilinmeyen anahtar: sertifika %1 anahtarıyla imzalanmış, verilen anahtar %2",
                      "unknown key: the certificate was signed with key %1, the key given is %2")
                       .arg(parts->keyId, key.keyId);
        return v;
    }
    if (!SignatureValid(key.key, parts->canonical, parts->signature)) {
        v.status = Verification::Status::BadSignature;
        v.reason = Tr(english, "imza geçersiz: içerik imzalanan içerik değil",
                      "bad signature: the content is not the one signed");
        return v;
    }
    if (!v.content) {
        // Signed by the key, but in a form this program does not read.
        v.status = Verification::Status::Malformed;
        v.reason = Tr(english, "içerik okunamadı: ", "the content cannot be read: ") + why;
        return v;
    }
    if (key.retiredAt.isValid()) {
        const QDateTime issued = QDateTime::fromString(v.content->issued, Qt::ISODate);
        if (!issued.isValid() || issued > key.retiredAt) {
            v.status = Verification::Status::RetiredKey;
            v.reason = Tr(english, "anahtar %1 tarihinde emekliye ayrıldı; sertifika ondan sonra imzalanmış",
                          "the key was retired on %1; the certificate was signed after that")
                           .arg(key.retiredAt.toUTC().toString(Qt::ISODate));
            return v;
        }
    }
    v.status = Verification::Status::Valid;
    return v;
}

QrMatrix EncodeQr(const QString& text) {
    QrMatrix m;
    const QByteArray utf8 = text.toUtf8();
    try {
        const qrcodegen::QrCode qr =
            qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::LOW);
        m.size = qr.getSize();
        m.dark.resize(m.size * m.size);
        for (int y = 0; y < m.size; ++y)
            for (int x = 0; x < m.size; ++x)
                m.dark[y * m.size + x] = qr.getModule(x, y);
    } catch (const qrcodegen::data_too_long&) {
        m = QrMatrix{};
    }
    return m;
}

} // namespace kts::sign
