#pragma once
// The laboratory's Ed25519 signing key.
//
// The secret key lives in one file of the working folder that only its owner may read and write
// (mode 0600); a key file that the group or others may read is refused, as ssh refuses such a file.
// The secret bytes are kept in memory that libsodium locks and wipes, and they leave this class only
// into that file: nothing else (configuration, archive, journal, logs, PDFs) ever receives them.
//
// The public key is named by a short key id: the first 8 bytes of its SHA-256, in hex.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace kts::sign {

// The key file's name in the working folder.
inline constexpr char KeyFileName[] = "kts812.key";
// Sizes of the Ed25519 public key and signature.
inline constexpr int PublicKeySize = 32;
inline constexpr int SignatureSize = 64;
inline constexpr int KeyIdSize = 8; // bytes of the SHA-256 that name a key

// The key file the program uses: `configured` when it is set, else kts812.key in the working folder
// (KTS_WORKDIR when it is set, else the current folder).
QString KeyPath(const QString& configured = QString());

// The key id of a public key: its first 8 SHA-256 bytes in lower-case hex (16 characters).
QString KeyIdOf(const QByteArray& publicKey);

// SHA-256 of the bytes (32 bytes).
QByteArray Sha256(const QByteArray& data);

// True when `signature` is a valid Ed25519 signature of `message` by `publicKey`.
bool SignatureValid(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

class SigningKey {
public:
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    struct Result {
        std::unique_ptr<SigningKey> key; // null on failure
        QString error;                   // why not, naming the file
        bool created = false;            // a new key was made by this call
    };
    // Reads the key file. Refused when it is missing, not a key file, or readable or writable by
    // the group or others.
    static Result Load(const QString& path);
    // Makes a new key and writes it to `path`, which must not exist yet (an existing key is never
    // overwritten). The file is made with mode 0600 and appears only when complete.
    static Result Create(const QString& path);
    // Load when the file exists, else Create.
    static Result LoadOrCreate(const QString& path);

    QByteArray publicKey() const;
    QString keyId() const;
    // The detached signature (64 bytes) of `message`.
    QByteArray sign(const QByteArray& message) const;

private:
    SigningKey();
    unsigned char* secret_ = nullptr; // 64 bytes in guarded memory
    unsigned char public_[32] = {};
};

// The public key file that `kts-tool keys export` writes and `verify --key` reads: a short text
// naming the key id and its dates, and the key in base64.
struct PublicKeyFile {
    QByteArray key;      // 32 bytes
    QString keyId;       // as computed from the key
    QDateTime createdAt; // invalid when not known
    QDateTime retiredAt; // invalid while the key is current
};
QByteArray PublicKeyFileText(const PublicKeyFile& k);
// Reads a public key file; false with `error` when it is not one (or its key id does not match).
bool ReadPublicKeyFile(const QString& path, PublicKeyFile* out, QString* error);

} // namespace kts::sign
