#include "sign/key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kts::sign {
namespace {

// The key file: a fixed tag, then the 32-byte Ed25519 seed.
constexpr char KeyMagic[] = "KTSKEY1\n";
constexpr int KeyMagicSize = 8;
constexpr int SeedSize = 32;
constexpr char PublicMagic[] = "KTS812 public key";

bool SodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QString SystemError(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

// Reads the whole file through a descriptor (no stdio buffer keeps a copy).
bool ReadSmallFile(const QByteArray& path, unsigned char* buf, int size, int* got, QString* error) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        *error = SystemError(errno);
        return false;
    }
    int n = 0;
    while (n < size) {
        const ssize_t r = ::read(fd, buf + n, size_t(size - n));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            *error = SystemError(errno);
            ::close(fd);
            return false;
        }
        if (r == 0) break;
        n += int(r);
    }
    // One byte more means the file is longer than a key file.
    unsigned char extra;
    const ssize_t r = ::read(fd, &extra, 1);
    ::close(fd);
    *got = r > 0 ? size + 1 : n;
    return true;
}

} // namespace

QString KeyPath(const QString& configured) {
    if (!configured.trimmed().isEmpty()) return configured.trimmed();
    const QString work = qEnvironmentVariable("KTS_WORKDIR");
    const QDir dir(work.isEmpty() ? QDir::currentPath() : work);
    return dir.filePath(QString::fromLatin1(KeyFileName));
}

QByteArray Sha256(const QByteArray& data) {
    SodiumReady();
    QByteArray out(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(out.data()),
                       reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()));
    return out;
}

QString KeyIdOf(const QByteArray& publicKey) {
    return QString::fromLatin1(Sha256(publicKey).left(KeyIdSize).toHex());
}

bool SignatureValid(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
    if (!SodiumReady() || publicKey.size() != PublicKeySize || signature.size() != SignatureSize)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       quint64(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

SigningKey::SigningKey() {
    secret_ = static_cast<unsigned char*>(sodium_malloc(crypto_sign_SECRETKEYBYTES));
}

SigningKey::~SigningKey() {
    if (secret_) sodium_free(secret_); // wipes the bytes before it frees them
}

SigningKey::Result SigningKey::Load(const QString& path) {
    Result r;
    if (!SodiumReady()) {
        r.error = QStringLiteral("the cryptography library could not be started");
        return r;
    }
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (::stat(p.constData(), &st) != 0) {
        r.error = path + QStringLiteral(": ") + SystemError(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = path + QStringLiteral(": not a key file");
        return r;
    }
    if ((st.st_mode & 077) != 0) {
        r.error = path +
                  QStringLiteral(": the key file may be used by others (mode %1); it must be readable by its "
                                 "owner only (chmod 600 %2). The key is not used.")
                      .arg(QString::number(st.st_mode & 0777, 8).rightJustified(4, u'0'), path);
        return r;
    }
    auto key = std::unique_ptr<SigningKey>(new SigningKey);
    if (!key->secret_) {
        r.error = QStringLiteral("no memory for the key");
        return r;
    }
    unsigned char* buf = static_cast<unsigned char*>(sodium_malloc(KeyMagicSize + SeedSize));
    if (!buf) {
        r.error = QStringLiteral("no memory for the key");
        return r;
    }
    int got = 0;
    QString why;
    const bool read = ReadSmallFile(p, buf, KeyMagicSize + SeedSize, &got, &why);
    if (!read || got != KeyMagicSize + SeedSize || std::memcmp(buf, KeyMagic, KeyMagicSize) != 0) {
        sodium_free(buf);
        r.error =
            path + QStringLiteral(": ") + (read ? QStringLiteral("not a key file of this program") : why);
        return r;
    }
    crypto_sign_seed_keypair(key->public_, key->secret_, buf + KeyMagicSize);
    sodium_free(buf);
    r.key = std::move(key);
    return r;
}

SigningKey::Result SigningKey::Create(const QString& path) {
    Result r;
    if (!SodiumReady()) {
        r.error = QStringLiteral("the cryptography library could not be started");
        return r;
    }
    const QByteArray p = QFile::encodeName(path);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        r.error = path + QStringLiteral(": a key file is already there; it is not overwritten");
        return r;
    }
    auto key = std::unique_ptr<SigningKey>(new SigningKey);
    unsigned char* buf = static_cast<unsigned char*>(sodium_malloc(KeyMagicSize + SeedSize));
    if (!key->secret_ || !buf) {
        if (buf) sodium_free(buf);
        r.error = QStringLiteral("no memory for the key");
        return r;
    }
    std::memcpy(buf, KeyMagic, KeyMagicSize);
    randombytes_buf(buf + KeyMagicSize, SeedSize);
    crypto_sign_seed_keypair(key->public_, key->secret_, buf + KeyMagicSize);

    // Written to a private temporary file beside it, then linked to the name: the key appears
    // whole or not at all, and a key that appeared meanwhile is not replaced.
    QByteArray tmp = p + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data()); // mode 0600
    if (fd < 0) {
        const int e = errno;
        sodium_free(buf);
        r.error = path + QStringLiteral(": ") + SystemError(e);
        return r;
    }
    ::fchmod(fd, 0600);
    int n = 0;
    int e = 0;
    while (n < KeyMagicSize + SeedSize) {
        const ssize_t w = ::write(fd, buf + n, size_t(KeyMagicSize + SeedSize - n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            e = w < 0 ? errno : EIO;
            break;
        }
        n += int(w);
    }
    sodium_free(buf);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::link(tmp.constData(), p.constData()) != 0) e = errno;
    ::unlink(tmp.constData());
    if (e != 0) {
        r.error = path + QStringLiteral(": the key could not be written: ") + SystemError(e);
        return r;
    }
    r.key = std::move(key);
    r.created = true;
    return r;
}

SigningKey::Result SigningKey::LoadOrCreate(const QString& path) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return Load(path);
    return Create(path);
}

QByteArray SigningKey::publicKey() const {
    return QByteArray(reinterpret_cast<const char*>(public_), PublicKeySize);
}

QString SigningKey::keyId() const {
    return KeyIdOf(publicKey());
}

QByteArray SigningKey::sign(const QByteArray& message) const {
    QByteArray sig(SignatureSize, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()),
                         secret_);
    return sig;
}

// --- the public key file

QByteArray PublicKeyFileText(const PublicKeyFile& k) {
    QByteArray out = QByteArray(PublicMagic) + '\n';
    out += "key-id: " + KeyIdOf(k.key).toLatin1() + '\n';
    if (k.createdAt.isValid())
        out += "created: " + k.createdAt.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (k.retiredAt.isValid())
        out += "retired: " + k.retiredAt.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    out += "ed25519: " + k.key.toBase64() + '\n';
    return out;
}

bool ReadPublicKeyFile(const QString& path, PublicKeyFile* out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QByteArray text = f.read(4096);
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines[0].trimmed() != PublicMagic) {
        *error = path + QStringLiteral(": not a public key file of this program");
        return false;
    }
    PublicKeyFile k;
    QByteArray id;
    for (const QByteArray& raw : lines.mid(1)) {
        const QByteArray l = raw.trimmed();
        if (l.isEmpty()) continue;
        const qsizetype c = l.indexOf(':');
        if (c < 0) continue;
        const QByteArray name = l.left(c).trimmed(), value = l.mid(c + 1).trimmed();
        if (name == "key-id")
            id = value;
        else if (name == "created")
            k.createdAt = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
        else if (name == "retired")
            k.retiredAt = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
        else if (name == "ed25519") {
            const auto dec = QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
            if (dec) k.key = *dec;
        }
    }
    if (k.key.size() != PublicKeySize) {
        *error = path + QStringLiteral(": the file holds no Ed25519 public key");
        return false;
    }
    k.keyId = KeyIdOf(k.key);
    if (!id.isEmpty() && QString::fromLatin1(id) != k.keyId) {
        *error = path + QStringLiteral(": the key id in the file does not match its key");
        return false;
    }
    *out = k;
    return true;
}

} // namespace kts::sign
