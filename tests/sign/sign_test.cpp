// The laboratory key, the canonical content, the QR payload and its verification.
#include "sign/content.h"
#include "sign/key.h"
#include "sign/payload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kts::sign;

namespace {

// RFC 8032, section 7.1, TEST 1: the seed, its public key and the signature of the empty message.
const QByteArray Rfc8032Seed =
    QByteArray::fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
const QByteArray Rfc8032Public =
    QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
const QByteArray Rfc8032EmptySignature =
    QByteArray::fromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e"
                        "39701cf9b46bd25bf5f059"
                        "5bbe24655141438e7a100b");

QString WriteKeyFile(const QTemporaryDir& dir, const QByteArray& seed, int mode) {
    const QString path = dir.filePath(QStringLiteral("kts812.key"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("KTSKEY1\n") + seed);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    return path;
}

CertificateContent SampleContent() {
    CertificateContent c;
    c.id = QStringLiteral("2026/145/20261213/1");
    c.issued = QStringLiteral("2026-12-13T20:00:00Z");
    c.language = QStringLiteral("tr");
    c.laboratory = QStringLiteral("ÖRNEK YAPI LABORATUVARI / Çekme Deneyleri");
    c.owner = QStringLiteral("Ayşe Yılmaz");
    c.address = QStringLiteral("Atatürk Cad. 12\tAnkara"); // a tab, escaped in the canonical form
    c.date = QStringLiteral("13.12.2026");
    c.testType = QStringLiteral("TS 708 inşaat demiri çekme");
    c.standard = QStringLiteral("TS 708 - Nervürlü");
    for (int k = 1; k <= 3; ++k)
        c.tests << CertificateTest{1,
                                   k,
                                   QStringLiteral("P-%1").arg(k),
                                   {QStringLiteral("P-%1").arg(k), QStringLiteral("B420C"),
                                    QStringLiteral("12.00"), QStringLiteral("45%1.25").arg(k),
                                    QStringLiteral("Uygun")}};
    return c;
}

PublicKeyFile PublicOf(const SigningKey& k) {
    PublicKeyFile p;
    p.key = k.publicKey();
    p.keyId = k.keyId();
    return p;
}

} // namespace

TEST(SigningKeyTest, KnownSeedGivesTheRfc8032KeyAndSignatureAndItsKeyId) {
    QTemporaryDir dir;
    const auto r = SigningKey::Load(WriteKeyFile(dir, Rfc8032Seed, 0600));
    ASSERT_TRUE(r.key) << r.error.toStdString();
    EXPECT_EQ(r.key->publicKey().toHex(), Rfc8032Public.toHex());
    EXPECT_EQ(r.key->sign(QByteArray()).toHex(), Rfc8032EmptySignature.toHex());
    // The first 8 bytes of the SHA-256 of the public key, by `xxd -r -p | sha256sum`.
    EXPECT_EQ(r.key->keyId(), QStringLiteral("21fe31dfa154a261"));
    EXPECT_TRUE(SignatureValid(Rfc8032Public, QByteArray(), Rfc8032EmptySignature));
}

TEST(SigningKeyTest, CreatedKeyIsOwnerOnlyLoadsBackAndIsNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kts812.key"));
    const auto made = SigningKey::Create(path);
    ASSERT_TRUE(made.key) << made.error.toStdString();
    EXPECT_TRUE(made.created);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(path).size(), 40);

    const auto loaded = SigningKey::LoadOrCreate(path);
    ASSERT_TRUE(loaded.key) << loaded.error.toStdString();
    EXPECT_FALSE(loaded.created);
    EXPECT_EQ(loaded.key->publicKey(), made.key->publicKey());
    const QByteArray msg("ölçülen değer 456.78");
    EXPECT_TRUE(SignatureValid(made.key->publicKey(), msg, loaded.key->sign(msg)));

    const auto again = SigningKey::Create(path);
    EXPECT_FALSE(again.key);
    EXPECT_TRUE(again.error.contains(QStringLiteral("not overwritten")));
    const auto still = SigningKey::Load(path);
    ASSERT_TRUE(still.key);
    EXPECT_EQ(still.key->publicKey(), made.key->publicKey());
    // Nothing but the key file is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(SigningKeyTest, KeyFileThatOthersMayUseIsRefused) {
    const int modes[] = {0640, 0604, 0644, 0660, 0606, 0700 | 0044};
    for (int mode : modes) {
        QTemporaryDir dir;
        const auto r = SigningKey::Load(WriteKeyFile(dir, Rfc8032Seed, mode));
        EXPECT_FALSE(r.key) << std::oct << mode;
        EXPECT_TRUE(r.error.contains(QStringLiteral("chmod 600"))) << r.error.toStdString();
    }
    QTemporaryDir dir;
    EXPECT_TRUE(SigningKey::Load(WriteKeyFile(dir, Rfc8032Seed, 0400)).key);
}

TEST(SigningKeyTest, FilesThatAreNoKeyAreRefused) {
    QTemporaryDir dir;
    const struct {
        QByteArray bytes;
    } cases[] = {{QByteArray("KTSKEY1\n") + Rfc8032Seed.left(31)},
                 {QByteArray("KTSKEY1\n") + Rfc8032Seed + "x"},
                 {QByteArray("KTSKEY2\n") + Rfc8032Seed},
                 {QByteArray()}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("k"));
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        ::chmod(QFile::encodeName(path).constData(), 0600);
        const auto r = SigningKey::Load(path);
        EXPECT_FALSE(r.key) << c.bytes.size();
        EXPECT_TRUE(r.error.startsWith(path));
    }
    EXPECT_FALSE(SigningKey::Load(dir.filePath(QStringLiteral("missing"))).key);
}

TEST(SigningKeyTest, KeyPathIsTheConfiguredOneElseTheWorkingFolder) {
    EXPECT_EQ(KeyPath(QStringLiteral("/etc/lab/imza.key")), QStringLiteral("/etc/lab/imza.key"));
    qputenv("KTS_WORKDIR", "/srv/kts");
    EXPECT_EQ(KeyPath(), QStringLiteral("/srv/kts/kts812.key"));
    qunsetenv("KTS_WORKDIR");
    EXPECT_EQ(KeyPath(), QDir::current().filePath(QStringLiteral("kts812.key")));
}

TEST(PublicKeyFileTest, ExportedFileReadsBackAndADamagedOneIsRefused) {
    QTemporaryDir dir;
    PublicKeyFile k;
    k.key = Rfc8032Public;
    k.createdAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QString path = dir.filePath(QStringLiteral("lab.pub"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PublicKeyFileText(k));
    f.close();
    PublicKeyFile back;
    QString error;
    ASSERT_TRUE(ReadPublicKeyFile(path, &back, &error)) << error.toStdString();
    EXPECT_EQ(back.key, Rfc8032Public);
    EXPECT_EQ(back.keyId, QStringLiteral("21fe31dfa154a261"));
    EXPECT_EQ(back.createdAt, k.createdAt);
    EXPECT_FALSE(back.retiredAt.isValid());

    QByteArray text = PublicKeyFileText(k);
    text.replace("21fe31dfa154a261", "21fe31dfa154a262");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    EXPECT_FALSE(ReadPublicKeyFile(path, &back, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not match")));
}

TEST(Base45Test, Rfc9285Examples) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"AB", "BB8"},
                 {"Hello!!", "%69 VD92EX0"},
                 {"base-45", "UJCLQE7W581"},
                 {"ietf!", "QED8WEX0"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base45Encode(QByteArray(c.bytes)), QString::fromLatin1(c.text));
        const auto back = Base45Decode(QString::fromLatin1(c.text));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, QByteArray(c.bytes));
    }
    // "GGW" is 65536, more than two bytes hold; a lone character and a lower-case letter are no
    // Base45 either.
    for (const char* bad : {"GGW", "QED8WEX", "qed"})
        EXPECT_FALSE(Base45Decode(QString::fromLatin1(bad))) << bad;
}

TEST(CertificateContentTest, CanonicalFormIsFixedAndReadsBack) {
    const CertificateContent c = SampleContent();
    const QByteArray bytes = c.canonical();
    EXPECT_TRUE(bytes.startsWith("KTS812 certificate 1\nid\t2026/145/20261213/1\nissued\t"));
    EXPECT_TRUE(bytes.contains("address\tAtatürk Cad. 12\\tAnkara\n"));
    EXPECT_TRUE(bytes.endsWith("test\t1\t3\tP-3\tP-3\tB420C\t12.00\t453.25\tUygun\n"));
    EXPECT_FALSE(bytes.contains("replaces")); // only a correction names the one it replaces
    const auto back = CertificateContent::parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);

    CertificateContent d = c;
    d.replaces = QStringLiteral("2026/145/20261213/1");
    d.id = QStringLiteral("2026/145/20261213/2");
    EXPECT_TRUE(d.canonical().contains("\nreplaces\t2026/145/20261213/1\n"));
    EXPECT_EQ(CertificateContent::parse(d.canonical()), d);

    // Bytes that canonical() would not write are not a content.
    for (const QByteArray& bad : {QByteArray(bytes).replace("\\t", "\t"), bytes.left(bytes.size() - 1),
                                  QByteArray(bytes).replace("test\t1\t3", "test\t1\t03"),
                                  QByteArray(bytes).replace("id\t", "ID\t"), QByteArray(bytes) + "\n"})
        EXPECT_FALSE(CertificateContent::parse(bad)) << bad.toStdString();
}

TEST(PayloadTest, SignedCertificateVerifiesAndNamesWhatItCovers) {
    QTemporaryDir dir;
    const auto key = SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    ASSERT_TRUE(key.key);
    const SignedCertificate s = SignCertificate(SampleContent(), *key.key);
    const QString text = s.payload();
    EXPECT_TRUE(text.startsWith(QStringLiteral("KTS1:")));
    // Only characters of the QR code's alphanumeric mode.
    for (const QChar ch : text)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:").contains(ch));

    const Verification v = VerifyPayload(text, PublicOf(*key.key), false);
    EXPECT_TRUE(v.valid()) << v.reason.toStdString();
    ASSERT_TRUE(v.content);
    EXPECT_EQ(*v.content, SampleContent());
    const QStringList tr = v.content->describe(false), en = v.content->describe(true);
    EXPECT_TRUE(tr.contains(QStringLiteral("Yapı sahibi: Ayşe Yılmaz")));
    EXPECT_TRUE(en.contains(QStringLiteral("Owner: Ayşe Yılmaz")));
    EXPECT_TRUE(en.contains(QStringLiteral("Test 2, specimen P-2: P-2 | B420C | 12.00 | 452.25 | Uygun")));
}

TEST(PayloadTest, EveryChangedCharacterOfTheCodeTheContentOrTheSignatureIsInvalid) {
    QTemporaryDir dir;
    const auto key = SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    ASSERT_TRUE(key.key);
    const PublicKeyFile pub = PublicOf(*key.key);
    const SignedCertificate s = SignCertificate(SampleContent(), *key.key);
    const QString text = s.payload();
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:");
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString t = text;
        t[i] = alphabet[(alphabet.indexOf(text[i]) + 1 + int(i % 44)) % 45];
        EXPECT_FALSE(VerifyPayload(t, pub, true).valid()) << "code character " << i;
    }
    // Each character of the content changed under the same signature.
    const QByteArray canonical = s.content.canonical();
    const QString content = QString::fromUtf8(canonical);
    for (qsizetype i = 0; i < content.size(); ++i) {
        QString c = content;
        c[i] = c[i] == u'x' ? u'y' : u'x';
        SignedCertificate forged = s;
        const auto parsed = CertificateContent::parse(c.toUtf8());
        if (!parsed) continue; // no longer a content at all; the code check above covers the bytes
        forged.content = *parsed;
        const Verification v = VerifyPayload(forged.payload(), pub, true);
        EXPECT_EQ(v.status, Verification::Status::BadSignature) << "content character " << i;
        EXPECT_TRUE(v.reason.startsWith(QStringLiteral("bad signature")));
    }
    for (int i = 0; i < SignatureSize; ++i) {
        SignedCertificate forged = s;
        forged.signature[i] = char(forged.signature[i] ^ 0x01);
        EXPECT_EQ(VerifyPayload(forged.payload(), pub, true).status, Verification::Status::BadSignature) << i;
    }
}

TEST(PayloadTest, UnknownAndRetiredKeysAreInvalid) {
    QTemporaryDir dir;
    const auto key = SigningKey::Create(dir.filePath(QStringLiteral("a.key")));
    const auto other = SigningKey::Create(dir.filePath(QStringLiteral("b.key")));
    ASSERT_TRUE(key.key && other.key);
    const QString text = SignCertificate(SampleContent(), *key.key).payload();

    const Verification unknown = VerifyPayload(text, PublicOf(*other.key), true);
    EXPECT_EQ(unknown.status, Verification::Status::UnknownKey);
    EXPECT_TRUE(unknown.reason.contains(key.key->keyId()));

    PublicKeyFile retired = PublicOf(*key.key);
    // Signed at 20:00:00 UTC (SampleContent): a key retired a second before no longer vouches for it;
    // one retired after it still does.
    retired.retiredAt = QDateTime(QDate(2026, 12, 13), QTime(19, 59, 59), Qt::UTC);
    EXPECT_EQ(VerifyPayload(text, retired, false).status, Verification::Status::RetiredKey);
    retired.retiredAt = QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
    EXPECT_TRUE(VerifyPayload(text, retired, false).valid());

    for (const QString& junk :
         {QString(), QStringLiteral("KTS1:"), QStringLiteral("HC1:ABC"), QStringLiteral("KTS1:GGW")})
        EXPECT_EQ(VerifyPayload(junk, PublicOf(*key.key), true).status, Verification::Status::Malformed);
}

TEST(QrTest, EncodesThePayloadInASymbolWithFinderPatterns) {
    const QrMatrix m = EncodeQr(QStringLiteral("KTS1:ABC"));
    ASSERT_EQ(m.size, 21); // version 1
    // The three finder patterns: a dark 7x7 ring with a dark 3x3 centre, a light ring between.
    for (const auto& [ox, oy] : {std::pair{0, 0}, std::pair{14, 0}, std::pair{0, 14}}) {
        EXPECT_TRUE(m.at(ox, oy) && m.at(ox + 6, oy + 6) && m.at(ox + 3, oy + 3));
        EXPECT_FALSE(m.at(ox + 1, oy + 1));
    }
    EXPECT_EQ(EncodeQr(QString(8000, u'A')).size, 0); // beyond version 40
}
