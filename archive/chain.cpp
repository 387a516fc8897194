// The archive's hash chains (the history, the issued certificates), their signed heads, the issued
// certificates themselves and the laboratory keys that signed them.
//
// Each row of a chain carries the hash of the row before it and its own hash over that and its
// fields; a row changed, removed or put in between breaks the link to the next row, and the newest
// row is covered by a signature of the laboratory key at each save that has a signer. The tables
// are only ever added to: on PostgreSQL the stations' role may not change or delete their rows
// (scripts/archive-grants.sql).
#include "archive/store_impl.h"

#include "sign/content.h"
#include "sign/key.h"
#include "sign/payload.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <map>

namespace kts::archive {

namespace {

// Serialises the writers of the chains on PostgreSQL until their transaction ends ("KTSC").
constexpr qint64 ChainLock = 0x4b545343;

// The nine history columns in the order their values are hashed. chainExistingHistory reads them
// as result columns 1 to 9, and verifyChain walks them with a count of 9. Reordering them changes
// every row hash, so rows already stored would stop matching.
const char HistoryChainFields[] =
    "identity, changed_at, field, old_value, new_value, cause, os_user, program_version, workbook";
// The nine certificate columns, in the order storeCertificate binds them and chainHash covers
// them. content_key is the last one, so the key that finds a certificate again is covered by the
// chain as well.
const char CertificateChainFields[] =
    "certificate_id, report_number, replaces, issued_at, key_id, content, signature, tests, content_key";

// Builds the text a head signature covers: a fixed first line, then the chain name, row id, row
// hash and signing time, one per line. verifyChain rebuilds it from the stored chain_heads row.
// The signing time must therefore be stored as exactly the string signed here. The two-argument
// arg fills the remaining %3 and %4.
QByteArray headMessage(const QString& chain, qint64 rowId, const QString& hash, const QString& signedAt) {
    return QStringLiteral("KTS812 archive chain\n%1\n%2\n%3\n%4")
        .arg(chain)
        .arg(rowId)
        .arg(hash, signedAt)
        .toUtf8();
}

// The report number of a certificate id: the id without its date and counter.
QString reportNumberOf(const QString& id) {
    // Cuts the last two slash-separated parts. For "ABC/X/5", counter is 5 and date is 3, which
    // gives "ABC". With one slash, as in "ABC/5", or none at all, date is -1 and the whole id is
    // returned.
    const qsizetype counter = id.lastIndexOf(u'/');
    const qsizetype date = counter > 0 ? id.lastIndexOf(u'/', counter - 1) : -1;
    return date >= 0 ? id.left(date) : id;
}

// What finds a certificate of the same content again: its content with the id cut to the report
// number and without its time of issue.
QString contentKey(const QByteArray& canonical, const QString& reportNumber) {
    // Content that does not parse is keyed by the hash of its raw bytes. Otherwise the id is set
    // to the report number and the issue time is cleared before hashing. Two certificates that
    // differ only in counter and time of issue then share a key.
    auto c = sign::CertificateContent::parse(canonical);
    if (!c) return QString::fromLatin1(sign::Sha256(canonical).toHex());
    c->id = reportNumber;
    c->issued.clear();
    return QString::fromLatin1(sign::Sha256(c->canonical()).toHex());
}

// The eight columns certificateFrom reads, at indices 0 to 7 in this order. content_key is left
// out. verifyChain selects id in front of them, so its indices are shifted by one.
const char CertificateColumns[] =
    "certificate_id, report_number, replaces, issued_at, key_id, content, signature, tests";

// The signature is stored as base64 and the tests as one space-joined string. Both are undone
// here, and empty parts are dropped, so an empty string gives an empty list.
IssuedCertificate certificateFrom(const QSqlQuery& q) {
    IssuedCertificate c;
    c.id = q.value(0).toString();
    c.reportNumber = q.value(1).toString();
    c.replaces = q.value(2).toString();
    c.issuedAt = fromIso(q.value(3).toString());
    c.keyId = q.value(4).toString();
    c.content = q.value(5).toString().toUtf8();
    c.signature = QByteArray::fromBase64(q.value(6).toString().toLatin1());
    c.tests = q.value(7).toString().split(u' ', Qt::SkipEmptyParts);
    return c;
}

} // namespace

// Each non-null field is written as its UTF-8 byte count, a colon, the bytes and a comma. A null
// is written as "~,". A null and an empty string therefore hash differently ("~," against "0:,"),
// and no field can shift into the next. For example, previous "ab" and fields {"x", null} give
// "KTS812 chain 1\nab\n1:x,~,".
QString chainHash(const QString& previous, const QVariantList& fields) {
    QByteArray data = "KTS812 chain 1\n" + previous.toLatin1() + '\n';
    for (const QVariant& v : fields) {
        if (v.isNull()) {
            data += "~,";
            continue;
        }
        const QByteArray b = v.toString().toUtf8();
        data += QByteArray::number(b.size()) + ':' + b + ',';
    }
    return QString::fromLatin1(sign::Sha256(data).toHex());
}

// ---- writing ----------------------------------------------------------------------------------------

bool Archive::Impl::lockChains() {
    // Only PostgreSQL takes the transaction-scoped advisory lock; it is released at commit or
    // rollback. The call must follow begin(), and the heads are read after it, so no other station
    // can append between this read and this save's insert.
    if (!sqlite()) {
        QSqlQuery l(db);
        if (!l.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ChainLock)))
            return fail(QStringLiteral("chain lock"), l.lastError());
    }
    // Loads the newest row_hash of each chain as its head and marks it unmoved, so signHeads signs
    // only chains this save appends to.
    for (auto [table, head] :
         {std::pair{"history", &historyHead}, std::pair{"certificates", &certificateHead}}) {
        QSqlQuery q(db);
        if (!q.exec(
                QStringLiteral("SELECT row_hash FROM %1 ORDER BY id DESC LIMIT 1").arg(QLatin1String(table))))
            return fail(QStringLiteral("chain head"), q.lastError());
        // The first row links to "" (bound as a text, never NULL).
        *head = {q.next() ? q.value(0).toString() : QStringLiteral(""), false};
    }
    return true;
}

// If the key id already exists, ON CONFLICT keeps its first public key and added_at. keys() orders
// by added_at and retires each key at the next one's time, so the first registration time is the
// one that counts.
bool Archive::Impl::registerKey(const QString& keyId, const QByteArray& publicKey, const QString& at) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO signing_keys (key_id, public_key, added_at) VALUES (?, ?, ?)"
                             " ON CONFLICT (key_id) DO NOTHING"));
    q.addBindValue(keyId);
    q.addBindValue(QString::fromLatin1(publicKey.toBase64()));
    q.addBindValue(at);
    if (!q.exec()) return fail(QStringLiteral("signing key"), q.lastError());
    return true;
}

// With no signer or no sign function, the save commits with its heads unsigned. verifyChain then
// counts the rows after the newest signed head as unsigned. Every signed chain in one save gets
// the same time `at`.
bool Archive::Impl::signHeads() {
    if (!signer || !signer->sign) return true;
    const QString at = isoTime(QDateTime::currentDateTimeUtc());
    for (auto [chain, head] :
         {std::pair{"history", &historyHead}, std::pair{"certificates", &certificateHead}}) {
        // A chain that this save did not extend, or that is still empty, gets no new head.
        if (!head->moved || head->hash.isEmpty()) continue;
        // The chains are locked by this transaction: their newest row is the one it wrote last.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT id, row_hash FROM %1 ORDER BY id DESC LIMIT 1")
                        .arg(QLatin1String(chain))) ||
            !q.next())
            return fail(QStringLiteral("chain head"), q.lastError());
        // Under the chain lock, another newest row would mean the head in memory is not what this
        // transaction wrote. Signing it would vouch for the wrong row, so the save fails instead.
        if (q.value(1).toString() != head->hash) {
            error = QStringLiteral("chain head: the newest %1 row is not the one this save wrote")
                        .arg(QLatin1String(chain));
            return false;
        }
        const qint64 row = q.value(0).toLongLong();
        // Releases the select before registerKey and the insert run their own queries on the same
        // connection.
        q.finish();
        const QByteArray signature = signer->sign(headMessage(QLatin1String(chain), row, head->hash, at));
        // A signer that could not sign leaves the head to the next save that can.
        if (signature.size() != sign::SignatureSize) continue;
        // The key is registered before its head row, so verifyChain can find a key for every head.
        // For a new key, added_at is this signing time.
        if (!registerKey(signer->keyId, signer->publicKey, at)) return false;
        QSqlQuery h(db);
        h.prepare(
            QStringLiteral("INSERT INTO chain_heads (chain, row_id, row_hash, signed_at, key_id, signature)"
                           " VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant& v : QVariantList{QString::fromLatin1(chain), row, head->hash, at, signer->keyId,
                                              QString::fromLatin1(signature.toBase64())})
            h.addBindValue(v);
        if (!h.exec()) return fail(QStringLiteral("chain head"), h.lastError());
        // Clearing moved keeps a second signHeads in the same transaction from adding a duplicate
        // head.
        head->moved = false;
    }
    return true;
}

// Recomputes prev_hash and row_hash of every history row in id order, starting from an empty link.
// This rewrites the whole history chain from the stored fields.
bool Archive::Impl::chainExistingHistory() {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT id, %1 FROM history ORDER BY id").arg(QLatin1String(HistoryChainFields))))
        return fail(QStringLiteral("history chain"), q.lastError());
    // All rows are read and the select is finished before any UPDATE runs on the same connection.
    std::vector<std::pair<qint64, QVariantList>> rows;
    while (q.next()) {
        QVariantList f;
        // Result column 0 is id, so columns 1 to 9 are the nine chained fields in
        // HistoryChainFields order.
        for (int c = 1; c <= 9; ++c)
            f << q.value(c);
        rows.emplace_back(q.value(0).toLongLong(), std::move(f));
    }
    q.finish();
    QString previous;
    for (const auto& [id, fields] : rows) {
        const QString hash = chainHash(previous, fields);
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE history SET prev_hash = ?, row_hash = ? WHERE id = ?"));
        u.addBindValue(previous);
        u.addBindValue(hash);
        u.addBindValue(id);
        if (!u.exec()) return fail(QStringLiteral("history chain"), u.lastError());
        previous = hash;
    }
    return true;
}

// The report number is derived from the id, and the issue time is parsed as ISO and turned to UTC.
// Text that does not parse gives an invalid date.
IssuedCertificate issuedOf(const sign::SignedCertificate& s, const QStringList& tests) {
    IssuedCertificate c;
    c.id = s.content.id;
    c.reportNumber = reportNumberOf(s.content.id);
    c.replaces = s.content.replaces;
    c.issuedAt = QDateTime::fromString(s.content.issued, Qt::ISODate).toUTC();
    c.keyId = s.keyId;
    c.content = s.content.canonical();
    c.signature = s.signature;
    c.tests = tests;
    return c;
}

// Returns nullopt when the stored content no longer parses, so a damaged row yields no signed
// certificate.
std::optional<sign::SignedCertificate> signedOf(const IssuedCertificate& c) {
    auto content = sign::CertificateContent::parse(c.content);
    if (!content) return std::nullopt;
    return sign::SignedCertificate{*content, c.signature, c.keyId};
}

// Each test names a 1-based table and slot. Pairs outside 1..SayfaSayisi and 1..KullanilanSlot are
// skipped, as are empty records (KayitDolu 0). A record named twice is listed once.
QStringList testsOfCertificate(const Definitions& d, const sign::CertificateContent& c) {
    QStringList out;
    for (const sign::CertificateTest& t : c.tests) {
        if (t.table < 1 || t.table > SayfaSayisi || t.slot < 1 || t.slot > KullanilanSlot) continue;
        const KayitData& r = d.KTSKayit[t.table][t.slot];
        if (r.KayitDolu != 0) out << testIdentity(r);
    }
    out.removeDuplicates();
    return out;
}

// The lambdas hold the archive and the definitions by reference, so the book must not outlive
// them. The public key is copied into keep.
CertificateBook certificateBook(Archive& a, const Definitions& d, const QByteArray& publicKey) {
    CertificateBook b;
    b.counter = [&a](const QString& prefix) {
        QString e;
        const auto n = a.nextCertificateCounter(prefix, &e);
        return n ? *n : 1; // an archive that fails here refuses to keep the certificate after it
    };
    b.find = [&a](const sign::CertificateContent& c) -> std::optional<sign::SignedCertificate> {
        QString e;
        // The content's own id is passed as the report number, so the content key is built with
        // that id in place.
        const auto found = a.certificateWithContent(c.canonical(), c.id, &e);
        return found ? signedOf(*found) : std::nullopt;
    };
    // The tests are taken from the definitions when keep runs, not when the certificate was
    // signed.
    b.keep = [&a, &d, publicKey](const sign::SignedCertificate& s, QString* error) {
        return a.storeCertificate(issuedOf(s, testsOfCertificate(d, s.content)), publicKey, error);
    };
    return b;
}

// The stored record is compressed. Any size other than that of KayitData, including the empty
// result of a failed decompression, gives nullptr. The bytes are copied as they are, so the layout
// must match the one that was stored.
std::unique_ptr<KayitData> recordOf(const TestEntry& e) {
    const QByteArray raw = qUncompress(e.record);
    if (raw.size() != qsizetype(sizeof(KayitData))) return nullptr;
    auto R = std::make_unique<KayitData>();
    std::memcpy(static_cast<void*>(R.get()), raw.constData(), sizeof(KayitData));
    return R;
}

// A null key gives a null signer. The sign lambda holds the shared key, so the key lives as long
// as the signer does.
std::shared_ptr<const ChainSigner> signerOf(std::shared_ptr<const sign::SigningKey> key) {
    if (!key) return nullptr;
    auto s = std::make_shared<ChainSigner>();
    s->publicKey = key->publicKey();
    s->keyId = key->keyId();
    s->sign = [key](const QByteArray& m) { return key->sign(m); };
    return s;
}

// Later saves sign their heads with this signer; a null signer leaves them unsigned.
void Archive::setSigner(std::shared_ptr<const ChainSigner> signer) {
    impl_->signer = std::move(signer);
}

// The steps run in this order: prepare, begin, lock and read the heads, hash, insert, register the
// key, sign the heads, commit. Every failure after begin rolls back, so a failed save leaves
// neither a row nor a head.
bool Archive::storeCertificate(const IssuedCertificate& c, const QByteArray& publicKey, QString* error) {
    Impl& i = *impl_;
    auto failed = [&] {
        i.rollback();
        if (error) *error = i.error;
        return false;
    };
    if (!i.prepareWrite()) {
        if (error) *error = i.error;
        return false;
    }
    if (!i.begin()) {
        if (error) *error = i.error;
        return false;
    }
    if (!i.lockChains()) return failed();
    // A certificate without a report number gets the one derived from its id.
    const QString reportNumber = c.reportNumber.isEmpty() ? reportNumberOf(c.id) : c.reportNumber;
    // Sorting makes the same set of tests give the same stored string and hash, whatever order
    // they came in.
    QStringList tests = c.tests;
    tests.sort();
    // Null replaces and null tests are stored as "" rather than NULL. When walk reads the text
    // back, it then hashes "0:," again and not "~,".
    const QVariantList fields = {c.id,
                                 reportNumber,
                                 c.replaces.isNull() ? QString(QLatin1String("")) : c.replaces,
                                 isoTime(c.issuedAt),
                                 c.keyId,
                                 QString::fromUtf8(c.content),
                                 QString::fromLatin1(c.signature.toBase64()),
                                 tests.join(u' ').isNull() ? QString(QLatin1String("")) : tests.join(u' '),
                                 contentKey(c.content, reportNumber)};
    // Links to the head read under the lock, which is the newest certificate row at that moment.
    const QString hash = chainHash(i.certificateHead.hash, fields);
    QSqlQuery q(i.db);
    q.prepare(
        QStringLiteral(
            "INSERT INTO certificates (%1, prev_hash, row_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (certificate_id) DO NOTHING")
            .arg(QLatin1String(CertificateChainFields)));
    for (const QVariant& v : fields)
        q.addBindValue(v);
    q.addBindValue(i.certificateHead.hash);
    q.addBindValue(hash);
    if (!q.exec()) {
        i.fail(QStringLiteral("certificate %1").arg(c.id), q.lastError());
        return failed();
    }
    // No row affected means ON CONFLICT skipped an id that already existed. The save is rolled
    // back so the caller can take the next number.
    if (q.numRowsAffected() == 0) {
        i.error =
            QStringLiteral("certificate %1: another station issued a certificate of that id at the same "
                           "time; print it again for the next number")
                .arg(c.id);
        return failed();
    }
    // Marking the head moved makes signHeads sign this new row in the same transaction.
    i.certificateHead = {hash, true};
    if (!i.registerKey(c.keyId, publicKey, isoTime(c.issuedAt)) || !i.signHeads() || !i.commit())
        return failed();
    return true;
}

// ---- reading ----------------------------------------------------------------------------------------

std::optional<int> Archive::nextCertificateCounter(const QString& prefix, QString* error) {
    // Below stored version 3, no query runs and the counter starts at 1.
    if (impl_->storedVersion < 3) return 1;
    QSqlQuery q(impl_->db);
    // The ids "<prefix>/<n>": '0' follows '/' in every byte-wise order.
    q.prepare(QStringLiteral(
        "SELECT certificate_id FROM certificates WHERE certificate_id > ? AND certificate_id < ?"));
    // Selects ids strictly between "prefix/" and "prefix0". For prefix "R/1", "R/1/12" is inside
    // the range, while "R/10/3" is above "R/10" and so outside it.
    q.addBindValue(prefix + u'/');
    q.addBindValue(prefix + u'0');
    if (!q.exec()) {
        if (error) *error = QStringLiteral("certificates: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    int highest = 0;
    while (q.next()) {
        bool ok = false;
        // Takes the text after "prefix/". Text that is not a number, such as "3/x", is ignored.
        // Ids ending in 2 and 9 give 10; no match gives 1.
        const int n = q.value(0).toString().mid(prefix.size() + 1).toInt(&ok);
        if (ok) highest = std::max(highest, n);
    }
    return highest + 1;
}

std::optional<IssuedCertificate>
Archive::certificateWithContent(const QByteArray& canonical, const QString& reportNumber, QString* error) {
    // Matches on the content key and takes the newest row by id when several share it.
    if (impl_->storedVersion < 3) return std::nullopt;
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT %1 FROM certificates WHERE content_key = ? ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(CertificateColumns)));
    q.addBindValue(contentKey(canonical, reportNumber));
    if (!q.exec()) {
        if (error) *error = QStringLiteral("certificates: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return certificateFrom(q);
}

std::optional<IssuedCertificate> Archive::certificate(const QString& id, QString* error) {
    if (impl_->storedVersion < 3) return std::nullopt;
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT %1 FROM certificates WHERE certificate_id = ?")
                  .arg(QLatin1String(CertificateColumns)));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error) *error = QStringLiteral("certificates: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return certificateFrom(q);
}

std::optional<std::vector<IssuedCertificate>> Archive::certificatesOf(const QString& identity,
                                                                      QString* error) {
    std::vector<IssuedCertificate> out;
    // Older archives give an empty list, not a failure.
    if (impl_->storedVersion < 3) return out;
    QSqlQuery q(impl_->db);
    // An identity is hexadecimal: nothing in it is a wildcard.
    q.prepare(QStringLiteral("SELECT %1 FROM certificates WHERE tests LIKE ? ORDER BY id DESC")
                  .arg(QLatin1String(CertificateColumns)));
    // Matches the identity anywhere in the space-joined tests string.
    q.addBindValue(u'%' + identity + u'%');
    if (!q.exec()) {
        if (error) *error = QStringLiteral("certificates: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    while (q.next())
        out.push_back(certificateFrom(q));
    return out;
}

// added_at is compared as stored text. Each key is retired at the next key's added_at, and the
// last key has no retirement time.
std::optional<std::vector<ArchiveKey>> Archive::keys(QString* error) {
    std::vector<ArchiveKey> out;
    if (impl_->storedVersion < 3) return out;
    QSqlQuery q(impl_->db);
    if (!q.exec(QStringLiteral(
            "SELECT key_id, public_key, added_at FROM signing_keys ORDER BY added_at, key_id"))) {
        if (error) *error = QStringLiteral("keys: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    while (q.next()) {
        ArchiveKey k;
        k.keyId = q.value(0).toString();
        k.publicKey = QByteArray::fromBase64(q.value(1).toString().toLatin1());
        k.addedAt = fromIso(q.value(2).toString());
        if (!out.empty()) out.back().retiredAt = k.addedAt; // a new key retires the one before it
        out.push_back(k);
    }
    return out;
}

// ---- verifying --------------------------------------------------------------------------------------

namespace {

// What verifyChain needs from one chain walk, to check the signed heads against it.
struct Walked {
    QHash<qint64, QString> hashes; // stored hash of each row before the first bad one
    // The id of the last row before the first bad one, or 0 if there is none.
    qint64 lastGood = 0;
};

// Walks one chain; the first bad row goes to `problems`.
bool walk(QSqlDatabase& db, const char* table, const char* fields, int nFields, const QString& label,
          int* rows, Walked* w, QStringList* problems, QString* error,
          const std::function<QString(const QSqlQuery&)>& describe) {
    // Reads id, prev_hash and row_hash, then the fields from column 3. Only the first bad row is
    // reported, because every row after it would fail its link too.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, prev_hash, row_hash, %1 FROM %2 ORDER BY id")
                    .arg(QLatin1String(fields), QLatin1String(table)))) {
        if (error) *error = QStringLiteral("%1: ").arg(QLatin1String(table)) + sqlError(q.lastError());
        return false;
    }
    QString previous;
    qint64 previousId = 0;
    bool bad = false;
    while (q.next()) {
        ++*rows;
        // Rows after a break are still counted. verifyChain compares this count with the number of
        // recorded hashes to tell whether the walk got through the whole chain.
        if (bad) continue;
        const qint64 id = q.value(0).toLongLong();
        QVariantList f;
        for (int c = 0; c < nFields; ++c)
            f << q.value(3 + c);
        const QString link = q.value(1).toString(), stored = q.value(2).toString();
        const QString what = QStringLiteral("%1 row %2 (%3)").arg(label).arg(id).arg(describe(q));
        // The link is checked first. For the first row, previousId is 0 and the link must be
        // empty.
        if (link != previous) {
            problems->append(
                previousId ? QStringLiteral("%1: its link does not name row %2 before it (a row was removed, "
                                            "put in between or changed)")
                                 .arg(what)
                                 .arg(previousId)
                           : QStringLiteral("%1: the first row links to a row that is not there").arg(what));
            bad = true;
        } else if (chainHash(previous, f) != stored) {
            problems->append(
                QStringLiteral("%1: its content does not match its hash (changed after it was written)")
                    .arg(what));
            bad = true;
        }
        if (bad) continue;
        // Only rows before the first bad one are recorded, so heads past a break cannot match a
        // row.
        w->hashes.insert(id, stored);
        w->lastGood = id;
        previous = stored;
        previousId = id;
    }
    return true;
}

// Returns the first key with that id, or null.
const ArchiveKey* keyAt(const std::vector<ArchiveKey>& keys, const QString& id) {
    for (const ArchiveKey& k : keys)
        if (k.keyId == id) return &k;
    return nullptr;
}

// Why the key cannot vouch for what it signed at `at`, or "".
QString keyProblem(const ArchiveKey* k, const QString& id, const QDateTime& at) {
    // A key signing at or after its retirement time cannot vouch for the signature.
    if (!k) return QStringLiteral("key %1 is not among the archive's keys").arg(id);
    if (k->retiredAt.isValid() && at >= k->retiredAt)
        return QStringLiteral("key %1 was retired on %2, before it signed").arg(id, isoTime(k->retiredAt));
    return {};
}

} // namespace

// Walks both chains, checks each certificate's signature and id, then checks each signed head. It
// counts the rows after the newest valid head of each chain. Problems gather in r.problems, and
// nullopt comes only from a failed query or key read.
std::optional<ChainCheck> Archive::verifyChain(QString* error) {
    ChainCheck r;
    if (impl_->storedVersion < 3) return r;
    const auto keyList = keys(error);
    if (!keyList) return std::nullopt;
    Walked history, certificates;
    if (!walk(impl_->db, "history", HistoryChainFields, 9, QStringLiteral("history"), &r.historyRows,
              &history, &r.problems, error, [](const QSqlQuery& q) {
                  // Result columns start after id, prev_hash and row_hash: 3 is identity (cut to
                  // 12 characters), 4 is changed_at and 5 is field.
                  return QStringLiteral("test %1, %2, %3")
                      .arg(q.value(3).toString().left(12), q.value(5).toString(), q.value(4).toString());
              }))
        return std::nullopt;
    if (!walk(impl_->db, "certificates", CertificateChainFields, 9, QStringLiteral("certificate"),
              &r.certificates, &certificates, &r.problems, error,
              [](const QSqlQuery& q) { return QStringLiteral("%1").arg(q.value(3).toString()); }))
        return std::nullopt;

    // Each certificate's own signature, by a key that was current when it was issued.
    {
        QSqlQuery q(impl_->db);
        if (!q.exec(QStringLiteral("SELECT id, %1 FROM certificates ORDER BY id")
                        .arg(QLatin1String(CertificateColumns)))) {
            if (error) *error = QStringLiteral("certificates: ") + sqlError(q.lastError());
            return std::nullopt;
        }
        // After id, the columns are 1 id, 4 issued_at, 5 key_id, 6 content and 7 signature. The
        // key is judged at the issue time, and only the first reason found is reported.
        while (q.next()) {
            const qint64 row = q.value(0).toLongLong();
            IssuedCertificate c;
            c.id = q.value(1).toString();
            c.issuedAt = fromIso(q.value(4).toString());
            c.keyId = q.value(5).toString();
            c.content = q.value(6).toString().toUtf8();
            c.signature = QByteArray::fromBase64(q.value(7).toString().toLatin1());
            const ArchiveKey* k = keyAt(*keyList, c.keyId);
            QString why = keyProblem(k, c.keyId, c.issuedAt);
            // keyProblem is non-empty for a null key, so k is set wherever it is used here.
            if (why.isEmpty() && !sign::SignatureValid(k->publicKey, c.content, c.signature))
                why = QStringLiteral("its signature does not cover its content");
            const auto content = sign::CertificateContent::parse(c.content);
            // A valid signature over content naming another id would let one certificate be passed
            // off under another's id.
            if (why.isEmpty() && (!content || content->id != c.id))
                why = QStringLiteral("its content names another id");
            if (!why.isEmpty())
                r.problems.append(QStringLiteral("certificate row %1 (%2): %3").arg(row).arg(c.id, why));
        }
    }

    // The signed heads.
    QSqlQuery q(impl_->db);
    if (!q.exec(QStringLiteral("SELECT id, chain, row_id, row_hash, signed_at, key_id, signature FROM "
                               "chain_heads ORDER BY id"))) {
        if (error) *error = QStringLiteral("chain heads: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    qint64 signedHistory = 0, signedCertificates = 0;
    while (q.next()) {
        ++r.signedHeads;
        const qint64 id = q.value(0).toLongLong();
        const QString chain = q.value(1).toString();
        const qint64 row = q.value(2).toLongLong();
        const QString hash = q.value(3).toString(), at = q.value(4).toString(), keyId = q.value(5).toString();
        const QByteArray signature = QByteArray::fromBase64(q.value(6).toString().toLatin1());
        // Any chain name other than "history" is checked against the certificates walk.
        const bool isHistory = chain == u"history";
        const Walked& w = isHistory ? history : certificates;
        const ArchiveKey* k = keyAt(*keyList, keyId);
        QString why = keyProblem(k, keyId, fromIso(at));
        // The recorded hashes cover every row only when the walk found no bad row. Only then does
        // a missing row mean it was removed; otherwise the row may lie past the break and is not
        // reported.
        const bool walkedWhole = w.hashes.size() == (isHistory ? r.historyRows : r.certificates);
        if (why.isEmpty() &&
            !sign::SignatureValid(k->publicKey, headMessage(chain, row, hash, at), signature))
            why = QStringLiteral("its signature does not match");
        else if (why.isEmpty() && !w.hashes.contains(row) && walkedWhole)
            why = QStringLiteral("it signed %1 row %2, which is no longer there (rows were removed)")
                      .arg(chain)
                      .arg(row);
        else if (why.isEmpty() && w.hashes.contains(row) && w.hashes.value(row) != hash)
            why = QStringLiteral("%1 row %2 no longer has the hash it signed (the chain was rewritten)")
                      .arg(chain)
                      .arg(row);
        // A head with a problem does not count as signing its chain up to its row.
        if (!why.isEmpty()) {
            r.problems.append(QStringLiteral("signed head %1 (%2, %3): %4").arg(id).arg(keyId, at, why));
            continue;
        }
        (isHistory ? signedHistory : signedCertificates) =
            std::max(isHistory ? signedHistory : signedCertificates, row);
    }
    // Counts good rows with ids above the newest valid head. For example, good rows 1 to 5 with a
    // valid head on row 3 give 2; rows past a break are not counted.
    auto after = [](const Walked& w, qint64 signedRow) {
        int n = 0;
        for (auto it = w.hashes.begin(); it != w.hashes.end(); ++it)
            if (it.key() > signedRow) ++n;
        return n;
    };
    r.unsignedHistory = after(history, signedHistory);
    r.unsignedCertificates = after(certificates, signedCertificates);
    return r;
}

} // namespace kts::archive
