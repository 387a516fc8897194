// The material and building files: reading, grouping, the limits, conversion, deletes, the safe
// save, and the JSON that kts-tool prints. Fixtures are written byte by byte at the file offsets.
#include "../model/workbook_fixtures.h"
#include "platform/scripted_dialogs.h"
#include "refdata/baslangic_malzemeleri.h"
#include "refdata/firma.h"
#include "refdata/malzeme.h"
#include "refdata/refdata_json.h"
#include "refdata/yapi.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace kts;
using namespace kts::refdata;
using kts::test::dosyaOku;
using kts::test::dosyaYaz;
using kts::test::KayitBayt;

namespace {

// A building record at the offsets of the file: owner 0, address 51, map sheet 102, block 113,
// parcel 124, contractor 135, inspection 156. The bytes after each text are left as `dolgu`.
QByteArray yapi(std::string_view sahibi, std::string_view adresi = "Adres", std::string_view muteahhit = "M",
                char dolgu = '\0') {
    // Every building record is 207 bytes. A non-zero `dolgu` first fills all of them, so the bytes
    // after each text show up if a reader or writer moves or drops them.
    KayitBayt r(207);
    if (dolgu) r.ham(0, std::string(207, dolgu));
    // Each text starts at a fixed offset. The first byte of a field holds the text's length, which
    // the "length past its field" case in the refusal test relies on. The inspection field runs
    // from 156 to the record's end at 207.
    r.str(0, sahibi)
        .str(51, adresi)
        .str(102, "P1")
        .str(113, "A2")
        .str(124, "C3")
        .str(135, muteahhit)
        .str(156, "D");
    return r;
}
// The header record holds only its marker text at offset 0. The shown tests treat it as slot 0:
// every slot count includes it, and it can never be changed or deleted.
QByteArray baslik() {
    return KayitBayt(207).str(0, "KTS812_V5_Config");
}
// An old record: the same five texts, the concrete supplier at 135.
QByteArray eski(std::string_view sahibi, std::string_view adresi, std::string_view beton) {
    // An old record is 156 bytes, filled with 'x' so no field ends in zeros. The supplier text at
    // 135 has the last 21 bytes. Three old records make 468 bytes, which is not a whole number of
    // 207-byte records.
    KayitBayt r(156);
    r.ham(0, std::string(156, 'x'));
    // The record is copied before the texts are written over its fill.
    return KayitBayt(r)
        .str(0, sahibi)
        .str(51, adresi)
        .str(102, "P")
        .str(113, "A")
        .str(124, "C")
        .str(135, beton);
}
// A file is only its records back to back, with no separators and no count.
QByteArray dosya(const QList<QByteArray>& kayitlar) {
    QByteArray b;
    for (const QByteArray& k : kayitlar)
        b += k;
    return b;
}
// A material record: name at 0, yield at 31, shape at 100, grip length at 128, rows from 136.
QByteArray malzeme(std::string_view ad, double cap1 = 10, char dolgu = '\0') {
    // A material record is 1416 bytes. The rows start at 136 and take four doubles each (Boyut1,
    // Boyut2, Kut, Boy), so 40 rows of 32 bytes reach exactly 1416. The row at 136 is read back as
    // `Cap[1]`.
    KayitBayt r(1416);
    if (dolgu) r.ham(0, std::string(1416, dolgu));
    r.str(0, ad)
        .str(31, "420")
        .u32(100, 1)
        .f64(128, 50)
        .f64(136, cap1)
        .f64(136 + 8, 0)
        .f64(136 + 16, 0.617)
        .f64(136 + 24, 50);
    return r;
}
// The material header fills entry 0. Entry 0 is not counted by `malzemeSayisi` and cannot be
// deleted.
QByteArray mlzBaslik() {
    return KayitBayt(1416).str(0, "Malzeme V1");
}

// Writes fail past `bayt` bytes, as on a full disk.
class DosyaBoyuSiniri {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process. The old limits are kept first so that the destructor can put back the size limit.
    explicit DosyaBoyuSiniri(rlim_t bayt) {
        ::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &eski_);
        rlimit s = eski_;
        s.rlim_cur = bayt;
        setrlimit(RLIMIT_FSIZE, &s);
    }
    ~DosyaBoyuSiniri() { setrlimit(RLIMIT_FSIZE, &eski_); }

private:
    rlimit eski_{};
};

// Each test gets a fresh temporary folder and a scripted dialog object. The dialog object records
// what was shown in `shown` and answers questions from `soruCevaplari`.
class RefdataDosyaTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    QString yol(const QString& ad) const { return dir.filePath(ad); }
    // A failed write only marks the test as failed; the path is returned either way.
    QString yaz(const QString& ad, const QByteArray& b) {
        EXPECT_TRUE(dosyaYaz(yol(ad), b));
        return yol(ad);
    }
    // Returns the owner names in the order the building book lists them.
    std::vector<QString> sahipler(const YapiDefteri& y) {
        std::vector<QString> s;
        for (const SahipGrubu& g : y.sahipler())
            s.push_back(g.Sahibi);
        return s;
    }
};

} // namespace

// ------------------------------------------------------------------------------------- buildings

TEST_F(RefdataDosyaTest, OwnersAreGroupedExactlyAndListedInSortedOrder) {
    // The buildings are given in file order, so their slots are 1, 2, 3 and so on, because slot 0
    // is the header. Each expected list starts with the empty owner, who holds slot {0}.
    struct Durum {
        std::vector<const char*> binalar;
        std::vector<QString> liste;
        std::vector<std::vector<int>> slotlar; // per list entry
    };
    // The first case traces as follows: Ahmet is in slots 1 and 3 and Zeynep in slot 2, and the
    // list sorts as "", "Ahmet", "Zeynep". "AHMET" comes before "Ahmet", which matches comparing
    // by character code ('H' is below 'h').
    const Durum durumlar[] = {
        {{"Ahmet", "Zeynep", "Ahmet"}, {"", "Ahmet", "Zeynep"}, {{0}, {1, 3}, {2}}},
        // letter case makes two owners; each keeps its own addresses
        {{"AHMET", "Ahmet", "AHMET"}, {"", "AHMET", "Ahmet"}, {{0}, {1, 3}, {2}}},
        {{"Zeynep", "Ahmet", "Can", "Ahmet", "Zeynep"},
         {"", "Ahmet", "Can", "Zeynep"},
         {{0}, {2, 4}, {3}, {1, 5}}},
    };
    for (const Durum& d : durumlar) {
        QList<QByteArray> k{baslik()};
        for (const char* s : d.binalar)
            k << yapi(s);
        YapiDefteri y;
        // A well-formed file that starts with the header opens as `Acildi` with no question asked.
        ASSERT_EQ(y.Ac(yaz("b.dat", dosya(k)), &dialogs, 1).durum, YapiAcma::Acildi);
        EXPECT_EQ(y.DatKayitSayisi(), int(d.binalar.size()) + 1);
        ASSERT_EQ(sahipler(y), d.liste);
        for (std::size_t p = 0; p < d.liste.size(); ++p) {
            EXPECT_EQ(y.sahipler()[p].slotlar, d.slotlar[p]) << d.liste[p].toStdString();
            // `Sira` maps a slot back to the position of its owner in the list. For example, slots
            // 1 and 3 of the first case both give 1.
            for (int s : d.slotlar[p])
                EXPECT_EQ(y.Sira(s), int(p));
        }
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The file holds three old 156-byte records (468 bytes), so it is in the old layout. In the
// scripted answers, 0 is the "yes" button and 1 is "no".
TEST_F(RefdataDosyaTest, AnOldFileIsConvertedAfterTheQuestionWithABackupAndListsAsANewOne) {
    const QByteArray eskiDosya = dosya({eski("Ahmet", "Yol 1", "Beton A"), eski("Zeynep", "Yol 2", "Beton B"),
                                        eski("Ahmet", "Yol 3", "Beton C")});
    const QString f = yaz("musteri.dat", eskiDosya);

    // No: nothing is written, the buildings are shown read-only.
    dialogs.soruCevaplari = {1};
    YapiDefteri hayir;
    ASSERT_EQ(hayir.Ac(f, &dialogs, 1).durum, YapiAcma::Acildi);
    EXPECT_TRUE(hayir.saltOkunur());
    EXPECT_EQ(dosyaOku(f), eskiDosya);
    EXPECT_FALSE(QFileInfo::exists(f + ".bak"));
    // Reading the same bytes without a dialog object gives the same buildings as declining the
    // conversion.
    YapiDefteri salt;
    salt.IcerikOku(f, eskiDosya, 1, nullptr);
    EXPECT_EQ(salt.Icerik(), hayir.Icerik());

    // Yes: the backup holds the old bytes, the file the header and every record, converted.
    dialogs.soruCevaplari = {0};
    YapiDefteri y;
    const YapiAcmaSonucu s = y.Ac(f, &dialogs, 1);
    ASSERT_EQ(s.durum, YapiAcma::Donusturuldu);
    EXPECT_EQ(s.yedek, f + ".bak");
    EXPECT_EQ(dosyaOku(f + ".bak"), eskiDosya);
    const QByteArray yeni = dosyaOku(f);
    // The converted file holds the header plus the three records, each rewritten at 207 bytes: 828
    // bytes in all.
    ASSERT_EQ(yeni.size(), 4 * 207);
    EXPECT_EQ(yeni.left(207), baslik());
    for (int i = 0; i < 3; ++i) {
        const QByteArray r = yeni.mid(207 * (i + 1), 207);
        // Old record i starts at 156 * i. Its first 135 bytes, which are the five texts with their
        // 'x' fill, are copied unchanged to the start of new slot i + 1.
        EXPECT_EQ(r.left(135), eskiDosya.mid(156 * i, 135)) << i; // five texts as found
        const YapiRecord& k = y.kayit(i + 1);
        // The old supplier text becomes the contractor field, and the new inspection field starts
        // empty.
        EXPECT_EQ(k.Muteahhit.str(), QStringLiteral("Beton %1").arg(QChar(u'A' + i)));
        EXPECT_TRUE(k.YapiDenetim.empty());
    }
    // Reopening the converted file gives the new-file grouping, with Ahmet in slots 1 and 3.
    YapiDefteri tekrar;
    ASSERT_EQ(tekrar.Ac(f, &dialogs, 1).durum, YapiAcma::Acildi);
    EXPECT_EQ(sahipler(tekrar), (std::vector<QString>{"", "Ahmet", "Zeynep"}));
    EXPECT_EQ(tekrar.sahipler()[1].slotlar, (std::vector<int>{1, 3}));
    // A second conversion never overwrites the first backup.
    yaz("musteri.dat", eskiDosya);
    dialogs.soruCevaplari = {0};
    // The ".bak" file from the first conversion already exists, so the second backup goes to
    // ".bak1".
    EXPECT_EQ(YapiDefteri().Ac(f, &dialogs, 1).yedek, f + ".bak1");
}

TEST_F(RefdataDosyaTest, AFileThatIsNeitherNewNorPlausiblyOldIsRefusedAndLeftAlone) {
    // Byte 51 is the address length. A value of 200 cannot fit the 51-byte field, so the file no
    // longer passes as the old layout.
    QByteArray tasan = eski("Ahmet", "Yol", "B");
    tasan[51] = char(200); // an address length past its field
    // The three cases are plain text, an old record with a bad length, and 414 bytes of new-layout
    // records with no header. Each is refused.
    const QByteArray durumlar[] = {QByteArray("hello world\n"), tasan, dosya({yapi("Ahmet"), yapi("Can")})};
    for (const QByteArray& b : durumlar) {
        const QString f = yaz("x.dat", b);
        YapiDefteri y;
        const YapiAcmaSonucu s = y.Ac(f, &dialogs, 1);
        EXPECT_EQ(s.durum, YapiAcma::Reddedildi);
        EXPECT_FALSE(s.mesaj.isEmpty());
        EXPECT_EQ(dosyaOku(f), b);
    }
    // A refusal happens before any conversion question, so no dialog is shown and no backup is
    // made.
    EXPECT_TRUE(dialogs.shown.isEmpty()); // nothing was asked
    EXPECT_FALSE(QFileInfo::exists(yol("x.dat.bak")));
}

// The header plus 4999 buildings make 5000 slots, the limit. The owners are the 97 names "0" to
// "96".
TEST_F(RefdataDosyaTest, TheBuildingLimitIsKeptAndAFileAboveItIsNeverCut) {
    QList<QByteArray> k{baslik()};
    for (int i = 1; i < 5000; ++i)
        k << yapi(QByteArray::number(i % 97).toStdString());
    YapiDefteri dolu;
    const QString f = yaz("dolu.dat", dosya(k));
    ASSERT_EQ(dolu.Ac(f, &dialogs, 1).durum, YapiAcma::Acildi);
    EXPECT_EQ(dolu.DatKayitSayisi(), 5000);
    EXPECT_TRUE(dolu.dolu());
    EXPECT_FALSE(dolu.saltOkunur());
    DosyaHatasi h;
    // A file at the limit opens writable, but a new building is refused.
    EXPECT_FALSE(dolu.Ekle(BosYapi(), &h));

    // One more building makes 5001 slots. The file opens read-only and its reason names the count.
    // Deletes and changes are refused, and the file is never cut back to 5000.
    k << yapi("Fazla");
    const QByteArray fazla = dosya(k);
    const QString g = yaz("fazla.dat", fazla);
    YapiDefteri y;
    ASSERT_EQ(y.Ac(g, &dialogs, 1).durum, YapiAcma::Acildi);
    EXPECT_TRUE(y.saltOkunur());
    EXPECT_TRUE(y.saltOkunurNedeni().contains("5001"));
    EXPECT_FALSE(y.Sil(3, &h));
    EXPECT_FALSE(y.Degistir(3, BosYapi(), &h));
    EXPECT_EQ(dosyaOku(g), fazla);
}

TEST_F(RefdataDosyaTest, AddingChangingAndDeletingKeepEveryOtherByte) {
    // Bytes after each text carry no meaning but are written back as found.
    const QByteArray b1 = yapi("Ahmet", "Yol 1", "M", '\x7f'), b2 = yapi("Zeynep", "Yol 2", "M", '\x55'),
                     b3 = yapi("Can", "Yol 3", "M", '\x33');
    const QString f = yaz("b.dat", dosya({baslik(), b1, b2, b3}));
    YapiDefteri y;
    ASSERT_EQ(y.Ac(f, &dialogs, 1).durum, YapiAcma::Acildi);
    // `Icerik` gives back exactly the bytes that were read.
    EXPECT_EQ(y.Icerik(), dosyaOku(f));

    DosyaHatasi h;
    ASSERT_TRUE(y.Sil(3, &h)); // the last building: nothing moves
    EXPECT_EQ(dosyaOku(f), dosya({baslik(), b1, b2}));
    YapiRecord r = y.kayit(1);
    r.Adresi = QStringLiteral("Yeni Yol");
    ASSERT_TRUE(y.Degistir(1, r, &h));
    // After the address of slot 1 is changed, the bytes from slot 2 onward are still exactly b2.
    EXPECT_EQ(dosyaOku(f).mid(207 * 2), b2);
    // Deleting slot 1 moves b2 up into slot 1, right after the header.
    ASSERT_TRUE(y.Sil(1, &h));
    EXPECT_EQ(dosyaOku(f), dosya({baslik(), b2}));
    ASSERT_TRUE(y.Sil(1, &h)); // the only building
    EXPECT_EQ(dosyaOku(f), baslik());
    // Slot 0 is the header: never changed or deleted.
    EXPECT_FALSE(y.Sil(0, &h));
    EXPECT_FALSE(y.Degistir(0, r, &h));

    // A new, empty file: the first building goes after the header.
    YapiDefteri bos;
    const QString n = yol("yeni.dat");
    // With the extra `true` argument, a missing path opens as `KayitYok`. The missing-file case
    // further down shows that without it the result is `Bulunamadi`.
    ASSERT_EQ(bos.Ac(n, &dialogs, 1, true).durum, YapiAcma::KayitYok);
    EXPECT_FALSE(QFileInfo::exists(n)); // nothing is created until a building is added
    YapiRecord a = BosYapi();
    a.Sahibi = QStringLiteral("Ayşe");
    // The first add writes the header and then the building, creating the file. Reopening it then
    // lists the non-ASCII owner name as it was given.
    ASSERT_TRUE(bos.Ekle(a, &h));
    YapiDefteri tekrar;
    ASSERT_EQ(tekrar.Ac(n, &dialogs, 1).durum, YapiAcma::Acildi);
    EXPECT_EQ(sahipler(tekrar), (std::vector<QString>{"", "Ayşe"}));
}

// Both files are larger than the 4096-byte limit set below. The buildings file is 41 * 207 = 8487
// bytes and the material file is 6 * 1416 = 8496 bytes, so rewriting either one fails partway.
TEST_F(RefdataDosyaTest, AnInterruptedWriteLeavesTheOldFilesAndMemoryAsTheyWere) {
    QList<QByteArray> k{baslik()};
    for (int i = 0; i < 40; ++i)
        k << yapi("Ahmet");
    const QByteArray binalar = dosya(k);
    const QString f = yaz("b.dat", binalar);
    YapiDefteri y;
    ASSERT_EQ(y.Ac(f, &dialogs, 1).durum, YapiAcma::Acildi);

    QList<QByteArray> m{mlzBaslik()};
    for (int i = 0; i < 5; ++i)
        m << malzeme("B420C");
    const QByteArray malzemeler = dosya(m);
    const QString g = yaz("c.mlz", malzemeler);
    MalzemeDosyasi md;
    ASSERT_EQ(MalzemeDosyasiOku(g, 1, &md, nullptr), MalzemeOkuma::Okundu);

    DosyaHatasi h1, h2;
    bool ok1, ok2;
    {
        // The limit is lifted when `sinir` goes out of scope, before the files are read back.
        DosyaBoyuSiniri sinir(4096);
        ok1 = y.Sil(1, &h1);
        ok2 = MalzemeSil(md, 1, &h2);
    }
    EXPECT_FALSE(ok1);
    EXPECT_FALSE(ok2);
    // The failed deletes leave both the bytes on disk and the record counts in memory as they
    // were.
    EXPECT_EQ(dosyaOku(f), binalar);
    EXPECT_EQ(dosyaOku(g), malzemeler);
    EXPECT_EQ(y.DatKayitSayisi(), 41);
    EXPECT_EQ(md.DatKayitSayisi(), 6);
    // The error names the file that could not be written.
    EXPECT_TRUE(h1.dosya.endsWith("b.dat"));
    EXPECT_TRUE(h2.dosya.endsWith("c.mlz"));
    EXPECT_FALSE(h1.neden.isEmpty());
    // Only the two original files remain in the folder, so a failed save leaves no extra file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"b.dat", "c.mlz"}));
}

// ------------------------------------------------------------------------------------- materials

TEST_F(RefdataDosyaTest, AMaterialFileRoundTripsAndDeletingTheOnlyGradeLeavesTheHeader) {
    // The two grades use different fill bytes, and the contents must come back byte for byte.
    const QByteArray b = dosya({mlzBaslik(), malzeme("B420C", 8, '\x11'), malzeme("B500C", 10, '\x22')});
    const QString f = yaz("c.mlz", b);
    MalzemeDosyasi m;
    ASSERT_EQ(MalzemeDosyasiOku(f, 1, &m, nullptr), MalzemeOkuma::Okundu);
    EXPECT_EQ(m.malzemeSayisi(), 2);
    EXPECT_EQ(MalzemeDosyasiIcerigi(m), b);

    DosyaHatasi h;
    EXPECT_FALSE(MalzemeSil(m, 0, &h)); // the empty first line is not a grade
    ASSERT_TRUE(MalzemeSil(m, 2, &h));  // the last grade
    // Deleting the last grade drops its 1416 bytes, leaving the header and the first grade.
    EXPECT_EQ(dosyaOku(f), b.left(2 * 1416));
    ASSERT_TRUE(MalzemeSil(m, 1, &h)); // the only grade
    EXPECT_EQ(dosyaOku(f), mlzBaslik());
    MalzemeDosyasi tekrar;
    ASSERT_EQ(MalzemeDosyasiOku(f, 1, &tekrar, nullptr), MalzemeOkuma::Okundu);
    EXPECT_EQ(tekrar.malzemeSayisi(), 0);

    // A grade added to an empty file lands after the header, never in entry 0.
    const QString e = yaz("bos.mlz", QByteArray());
    MalzemeDosyasi bos;
    ASSERT_EQ(MalzemeDosyasiOku(e, 1, &bos, nullptr), MalzemeOkuma::Okundu);
    MalzemeRecord r = BosMalzeme();
    r.MalzemeAdi = QStringLiteral("S420");
    ASSERT_TRUE(MalzemeEkle(bos, r, &h));
    // The first grade added to an empty file writes the header too, so the file becomes two
    // records long.
    EXPECT_EQ(dosyaOku(e).size(), 2 * 1416);
    EXPECT_EQ(dosyaOku(e).left(1416), mlzBaslik());
}

TEST_F(RefdataDosyaTest, MaterialFilesAtAndAboveTheLimit) {
    // The header plus 49 grades make 50 entries, the limit. That file stays writable, but adding a
    // grade is refused.
    QList<QByteArray> k{mlzBaslik()};
    for (int i = 1; i < 50; ++i)
        k << malzeme("G" + std::to_string(i));
    MalzemeDosyasi elli;
    ASSERT_EQ(MalzemeDosyasiOku(yaz("50.mlz", dosya(k)), 1, &elli, nullptr), MalzemeOkuma::Okundu);
    EXPECT_EQ(elli.malzemeSayisi(), 49);
    EXPECT_FALSE(elli.saltOkunur());
    DosyaHatasi h;
    EXPECT_FALSE(MalzemeEkle(elli, BosMalzeme(), &h));

    // A 60-entry file loads only 49 grades. It remembers that the file holds 60 records and opens
    // read-only, so deletes and changes are refused and its bytes stay as they were.
    for (int i = 50; i < 60; ++i)
        k << malzeme("G" + std::to_string(i));
    const QByteArray altmis = dosya(k);
    const QString f = yaz("60.mlz", altmis);
    MalzemeDosyasi m;
    ASSERT_EQ(MalzemeDosyasiOku(f, 1, &m, nullptr), MalzemeOkuma::Okundu);
    EXPECT_EQ(m.malzemeSayisi(), 49);
    EXPECT_EQ(m.dosyadakiKayit, 60);
    EXPECT_TRUE(m.saltOkunur());
    EXPECT_FALSE(MalzemeSil(m, 1, &h));
    EXPECT_FALSE(MalzemeDegistir(m, 1, BosMalzeme(), &h));
    EXPECT_EQ(dosyaOku(f), altmis);
    // In the JSON, "records" counts every entry in the file, the header included, while "grades"
    // lists only the grades that were loaded.
    const QJsonObject j = QJsonDocument::fromJson(MalzemeJson(m)).object();
    EXPECT_EQ(j["records"].toInt(), 60);
    EXPECT_EQ(j["grades"].toArray().size(), 49);
}

// Damaged and foreign inputs of both files: what each reads, and that none is ever rewritten.
TEST_F(RefdataDosyaTest, DamagedOrForeignFilesOpenReadOnlyOrAreRefused) {
    // This is the read-only reason for leftover bytes; %1 is the number of bytes that do not fill
    // a whole record.
    const QString artik = "Dosyanın sonundaki %1 bayt tam bir kayıt oluşturmuyor. Dosya yalnızca okunmak "
                          "üzere açıldı.";
    struct Durum {
        const char* ne;
        // `yapiSlotu` is 1 even when nothing opens, because the header slot is always counted.
        std::optional<QByteArray> icerik; // nothing: no file; "/": a folder in its place
        MalzemeOkuma malzeme;
        int malzemeSayisi;
        QString malzemeNedeni; // the read-only reason, empty: writable
        YapiAcma yapi;
        int yapiSlotu; // slots after the open (the header's included)
        QString yapiNedeni;
    };
    const QByteArray ikiMalzeme = dosya({mlzBaslik(), malzeme("B420C")});
    const QByteArray ikiYapi = dosya({baslik(), yapi("Ahmet")});
    // The material reader reads any file it can open. It keeps the whole records and makes the
    // file read-only when bytes are left over. The building reader refuses a file unless it starts
    // with the building header.
    const Durum durumlar[] = {
        {"missing", std::nullopt, MalzemeOkuma::Bulunamadi, 0, {}, YapiAcma::Bulunamadi, 1, {}},
        {"a folder", QByteArray("/"), MalzemeOkuma::Okunamadi, 0, {}, YapiAcma::Okunamadi, 1, {}},
        {"empty", QByteArray(), MalzemeOkuma::Okundu, 0, {}, YapiAcma::KayitYok, 1, {}},
        {"foreign text",
         QByteArray("hello world\n"),
         MalzemeOkuma::Okundu,
         0,
         artik.arg(12),
         YapiAcma::Reddedildi,
         1,
         {}},
        {"material header cut short",
         mlzBaslik().left(500),
         MalzemeOkuma::Okundu,
         0,
         artik.arg(500),
         YapiAcma::Reddedildi,
         1,
         {}},
        {"building header cut short",
         baslik().left(100),
         MalzemeOkuma::Okundu,
         0,
         artik.arg(100),
         YapiAcma::Reddedildi,
         1,
         {}},
        {"last record cut short (material)",
         ikiMalzeme + malzeme("B500C").left(700),
         MalzemeOkuma::Okundu,
         1,
         artik.arg(700),
         YapiAcma::Reddedildi,
         1,
         {}},
        {"last record cut short (building)", ikiYapi + yapi("Can").left(100), MalzemeOkuma::Okundu, 0,
         artik.arg(2 * 207 + 100), YapiAcma::Acildi, 2, artik.arg(100)},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ne);
        QTemporaryDir klasor;
        const QString f = klasor.filePath("x");
        // The "/" content stands for a folder created at the path, so the read fails with
        // `Okunamadi`.
        if (c.icerik && *c.icerik == "/") {
            ASSERT_TRUE(QDir().mkdir(f));
        } else if (c.icerik) {
            ASSERT_TRUE(dosyaYaz(f, *c.icerik));
        }

        MalzemeDosyasi m;
        DosyaHatasi h;
        ASSERT_EQ(MalzemeDosyasiOku(f, 1, &m, &h), c.malzeme);
        if (c.malzeme == MalzemeOkuma::Okundu) {
            EXPECT_EQ(m.malzemeSayisi(), c.malzemeSayisi);
            EXPECT_EQ(m.saltOkunurNedeni, c.malzemeNedeni);
            // A read-only file refuses a new grade and keeps its bytes.
            if (m.saltOkunur()) {
                EXPECT_FALSE(MalzemeEkle(m, BosMalzeme(), &h));
                // The refusal of a new grade carries the same reason as the read-only state.
                EXPECT_EQ(h.neden, c.malzemeNedeni);
            }
        } else {
            // Both `Bulunamadi` and `Okunamadi` name the file by its absolute path.
            EXPECT_EQ(h.dosya, QFileInfo(f).absoluteFilePath());
            EXPECT_FALSE(h.neden.isEmpty());
        }

        YapiDefteri y;
        const YapiAcmaSonucu s = y.Ac(f, &dialogs, 1);
        EXPECT_EQ(s.durum, c.yapi);
        EXPECT_EQ(y.DatKayitSayisi(), c.yapiSlotu);
        EXPECT_EQ(y.saltOkunurNedeni(), c.yapiNedeni);
        // Among the building results, only `Okunamadi` fills the error's file name; a missing file
        // leaves it empty.
        EXPECT_EQ(s.hata.dosya.isEmpty(), c.yapi != YapiAcma::Okunamadi);
        if (y.saltOkunur()) {
            EXPECT_FALSE(y.Ekle(BosYapi(), &h));
        }
        // No case rewrites its input, whatever the result.
        if (c.icerik && *c.icerik != "/") {
            EXPECT_EQ(dosyaOku(f), *c.icerik);
        }
    }
    EXPECT_TRUE(dialogs.shown.isEmpty()); // nothing was asked
}

TEST(EkrandanAlTest, EveryCellIsCheckedBeforeAnythingIsStored) {
    // In this set of separators the comma is the decimal mark and the dot is the group mark.
    const Ayiraclar virgul{u',', u'.'};
    MalzemeEkrani e;
    e.MalzemeAdi = QStringLiteral("B420C");
    e.numuneSekli = 1;
    e.kendimGirecegim = true;
    e.Akma = QStringLiteral("420");
    e.CeneUzunlugu = QStringLiteral("50,5");
    // Screen row 0 is stored as `Cap[1]`: the rows are shifted by one.
    e.hucre[0][0] = QStringLiteral("8,5");
    MalzemeRecord temel = BosMalzeme();
    temel.Cap[35].Boyut1 = 99; // rows the window does not show stay as they were
    MalzemeRecord r;
    QString mesaj;
    // With `numuneSekli` set to 1 and `kendimGirecegim` set, the stored shape is 2 with bit 0x8000
    // set.
    ASSERT_TRUE(EkrandanAl(e, temel, virgul, 1, &r, &mesaj));
    EXPECT_EQ(r.NumuneTip, 2u | 0x8000u);
    EXPECT_EQ(r.Cap[1].Boyut1, 8.5);
    EXPECT_EQ(r.Cap[2].Kut, 0.0); // an empty cell is 0
    // Row 35 is not on the screen, so its value comes from `temel`.
    EXPECT_EQ(r.Cap[35].Boyut1, 99.0);
    EXPECT_EQ(r.CeneUzunlugu, 50.5);

    struct Durum {
        int satir, sutun;
        const char* metin;
        const char* mesaj;
    };
    // `satir` is the 1-based row shown in the message, and the cell written is `satir - 1`.
    // Columns 0 to 3 are named Boyut1, Boyut2, Kütle and Uzunluk.
    const Durum durumlar[] = {
        {3, 0, "1,5x", "Sıra: 3, Boyut1: Geçersiz Sayı"},
        {1, 1, "a", "Sıra: 1, Boyut2: Geçersiz Sayı"},
        {30, 2, "1.000", "Sıra: 30, Kütle: Geçersiz Sayı"}, // a thousands separator is not a number
        {7, 3, "--", "Sıra: 7, Uzunluk: Geçersiz Sayı"},
    };
    for (const Durum& d : durumlar) {
        MalzemeEkrani k = e;
        k.hucre[d.satir - 1][d.sutun] = QString::fromUtf8(d.metin);
        MalzemeRecord once = BosMalzeme();
        once.MalzemeAdi = QStringLiteral("eski");
        MalzemeRecord sonuc = once;
        // On a bad cell the output record is left exactly as it was passed in.
        EXPECT_FALSE(EkrandanAl(k, temel, virgul, 1, &sonuc, &mesaj));
        EXPECT_EQ(mesaj, QString::fromUtf8(d.mesaj));
        EXPECT_EQ(sonuc.MalzemeAdi.str(), QStringLiteral("eski")); // nothing half-stored
    }
    MalzemeEkrani k = e;
    k.CeneUzunlugu = QStringLiteral("x");
    // With 2 as the fourth argument, the bad grip length message uses the label "Grips length".
    EXPECT_FALSE(EkrandanAl(k, temel, virgul, 2, &r, &mesaj));
    EXPECT_EQ(mesaj, QStringLiteral("Grips length: Geçersiz Sayı"));
}

TEST_F(RefdataDosyaTest, OpenTakesTheWholeGradeFromTheFileOrElseFromTheWorkbook) {
    Definitions d;
    d.Cekme_Calisan.Mlz = BosMalzeme();
    d.Cekme_Calisan.Mlz.MalzemeAdi = QStringLiteral("B420C");
    d.Cekme_Calisan.Mlz.Cap[1].Boyut1 = 12; // the workbook's own copy
    d.Malzeme_Calisan = BosMalzeme();
    d.Malzeme_Calisan.MalzemeAdi = QStringLiteral("B420C");
    // The file holds "B420C" twice, with first rows of 8 and 10, and "B500C" between them.
    d.MalzemeDosyaAdi =
        yaz("c.mlz", dosya({mlzBaslik(), malzeme("B420C", 8), malzeme("B500C", 9), malzeme("B420C", 10)}));
    EXPECT_TRUE(MlzDosyaAc(d, &dialogs));
    // The grade is taken whole from the last file entry whose name matches the working grade.
    EXPECT_EQ(d.Malzeme_Calisan.Cap[1].Boyut1, 10.0); // the last of that name

    d.MalzemeDosyaAdi = yol("yok.mlz");
    // When the file is missing, the whole grade comes from the workbook's copy in `Cekme_Calisan`,
    // one error dialog is shown, and the call returns false.
    EXPECT_FALSE(MlzDosyaAc(d, &dialogs));
    EXPECT_EQ(d.Malzeme_Calisan.Cap[1].Boyut1, 12.0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The scripted dialog records its fields joined by '|'.
    EXPECT_TRUE(dialogs.shown[0].endsWith("yok.mlz|Bulunamadı|"));
}

// ---------------------------------------------------------------- company, report number, take-over

TEST(FirmaTest, CodesAreSplitAndTheReportOptionsAreKeptWhateverTheAnswer) {
    struct Durum {
        const char* brn;
        const char* brn1;
        const char* brn2;
    };
    // The code is split into its first 10 characters and up to the next 10. For example, 11 digits
    // give "1234567890" and "1", and 20 digits give two full halves.
    const Durum durumlar[] = {{"12345678901", "1234567890", "1"},
                              {"1234567890", "1234567890", ""},
                              {"ABCDEFGH", "ABCDEFGH", ""},
                              {"12345678901234567890", "1234567890", "1234567890"}};
    for (const Durum& c : durumlar) {
        for (bool ok : {true, false}) {
            Definitions d;
            d.CfgKayit.BRNNU = QStringLiteral("eski");
            d.CfgKayit.FirmaAdi1 = QStringLiteral("Eski Lab");
            FirmaFormu f = FirmaFormuDoldur(d.CfgKayit);
            f.BRNNU = QString::fromLatin1(c.brn);
            f.LABKODNU = QString::fromLatin1(c.brn);
            f.FirmaAdi1 = QStringLiteral("Yeni Lab");
            f.CokluGrafik = false;
            f.dru_dosya = true;
            // With `ok` false, only `Cekme_Calisan.BRN_1` gets a value, the old configured "eski".
            // The other working fields checked here stay empty.
            FirmaBilgileriAktar(d, f, ok);
            const QString beklenen1 = ok ? QString::fromLatin1(c.brn1) : QStringLiteral("eski");
            EXPECT_EQ(d.Cekme_Calisan.BRN_1.str(), beklenen1);
            EXPECT_EQ(d.Hasir_Calisan.LABKOD_1.str(), ok ? QString::fromLatin1(c.brn1) : QString());
            EXPECT_EQ(d.Hasir_Calisan.BRN_2.str(), ok ? QString::fromLatin1(c.brn2) : QString());
            EXPECT_EQ(d.Cekme_Calisan.FirmaAdi1.str(), ok ? QStringLiteral("Yeni Lab") : QString());
            // The two report options are stored as "0" or "1" whatever the answer.
            EXPECT_EQ(d.CfgKayit.CokluGrafik.str(), QStringLiteral("0"));
            EXPECT_EQ(d.CfgKayit.dru_dosya.str(), QStringLiteral("1"));
        }
    }
}

TEST(FirmaTest, TheReportNumberReachesTheTestsOfPagesOneAndTwoOnly) {
    Definitions d;
    // Pages 1 to 3 each have a filled test in slot 4. Slot 5 of page 1 has a number but is not
    // marked as filled.
    for (int p = 1; p <= 3; ++p) {
        d.KTSKayit[p][4].KayitDolu = 1;
        d.KTSKayit[p][4].RaporNumarasi = QStringLiteral("eski");
    }
    d.KTSKayit[1][5].RaporNumarasi = QStringLiteral("bos slot");
    // The window opens with the working record's number, else what it showed last time.
    EXPECT_EQ(RaporAlanlariDoldur(d, {"son", "01.01.2024"}).RaporNumarasi, QStringLiteral("son"));
    d.Hasir_Calisan.RaporNumarasi = QStringLiteral("H-7");
    EXPECT_EQ(RaporAlanlariDoldur(d, {"son", ""}).RaporNumarasi, QStringLiteral("H-7"));

    // Only filled slots on pages 1 and 2 take the new number and date. Page 3 and the unfilled
    // slot keep theirs, and the workbook is marked as changed.
    RaporNumarasiYaz(d, {QStringLiteral("R-2024/15"), QStringLiteral("12.03.2024")});
    EXPECT_EQ(d.KTSKayit[1][4].RaporNumarasi.str(), QStringLiteral("R-2024/15"));
    EXPECT_EQ(d.KTSKayit[2][4].RaporTarihi.str(), QStringLiteral("12.03.2024"));
    EXPECT_EQ(d.KTSKayit[3][4].RaporNumarasi.str(), QStringLiteral("eski"));
    EXPECT_EQ(d.KTSKayit[1][5].RaporNumarasi.str(), QStringLiteral("bos slot"));
    EXPECT_TRUE(d.DosyaDegisti);
}

TEST(YapiAktarTest, TheChosenBuildingGoesToTheWorkingRecordsAndEverySlot) {
    for (bool sonuc : {true, false}) {
        Definitions d;
        d.Cekme_Calisan.Sahibi = QStringLiteral("Önceki");
        // The texts are, in order: owner, address, map sheet, block, parcel, contractor and
        // inspection.
        YapiBilgileriAktar(d, sonuc, {"Ahmet", "Yol 1", "P", "A", "C", "Müt", "Den"},
                           QStringLiteral("/x/y/binalar.dat"));
        const QString sahibi = sonuc ? QStringLiteral("Ahmet") : QStringLiteral("Önceki");
        // On a false result, `Hasir_Calisan` is left empty, but every slot still gets the owner
        // from `Cekme_Calisan`. In both cases only the file name, without its folder, is kept in
        // the configuration.
        EXPECT_EQ(d.Hasir_Calisan.Sahibi.str(), sonuc ? sahibi : QString());
        EXPECT_EQ(d.KTSKayit[3][30].Sahibi.str(), sahibi);
        EXPECT_EQ(d.KTSKayit[1][1].DenetimFirmasi.str(), sonuc ? QStringLiteral("Den") : QString());
        EXPECT_EQ(d.YapiBilgisiAlindi, sonuc);
        EXPECT_EQ(d.CfgKayit.DatDosyaAdi.str(), QStringLiteral("binalar.dat"));
    }
}

TEST(MalzemeAktarTest, TheSelectedTestIsAskedAboutOnlyFromTheMenu) {
    struct Durum {
        bool DeneyYaz;
        Byte dolu;
        int sorular;
        bool cevap;
        bool degisti;
    };
    // There is no question when `DeneyYaz` is off or the selected test is empty (`KayitDolu` 0). A
    // filled test, whether 4 or 1, is asked about once and changes only on a yes.
    const Durum durumlar[] = {{false, 4, 0, true, false},
                              {true, 4, 1, true, true},
                              {true, 4, 1, false, false},
                              {true, 1, 1, true, true},
                              {true, 0, 0, true, false}};
    for (const Durum& c : durumlar) {
        Definitions d;
        // Tab 1 and index 3 select `KTSKayit[1][3]`.
        d.Test.Tab = 1;
        d.Test.Index = 3;
        d.KTSKayit[1][3].KayitDolu = c.dolu;
        MalzemeRecord m = BosMalzeme();
        m.MalzemeAdi = QStringLiteral("B500C");
        m.NumuneTip = 0x8002;
        int sorular = 0;
        const CapKutleBoy satir{12.7, 0, 0.934, 200}; // the row highlighted at SEÇ
        const bool degisti = MalzemeBilgileriAktar(
            d, m, QStringLiteral("/a/b/celik.mlz"), c.DeneyYaz,
            [&](const QString&) {
                ++sorular;
                return c.cevap;
            },
            satir);
        EXPECT_EQ(sorular, c.sorular);
        EXPECT_EQ(degisti, c.degisti);
        EXPECT_TRUE(d.MalzemeBilgisiAlindi);
        EXPECT_EQ(d.Hasir_Calisan.Mlz.MalzemeAdi.str(), QStringLiteral("B500C"));
        EXPECT_EQ(d.CfgKayit.MalzemeDosyaAdi.str(), QStringLiteral("celik.mlz"));
        EXPECT_EQ(d.MalzemeDosyaAdi, QStringLiteral("/a/b/celik.mlz"));
        // A test whose grade changes takes shape 2 from `NumuneTip` 0x8002.
        EXPECT_EQ(d.KTSKayit[1][3].NumuneSekli, c.degisti ? 2 : 0);
        // The working records carry the chosen row to the specimen windows; a test whose grade
        // changed takes the row with it.
        EXPECT_EQ(d.Cekme_Calisan.Malzeme_Boyut.Boyut1, 12.7);
        // The chosen row always reaches both working records. It reaches the slot only when the
        // grade changed there.
        EXPECT_EQ(d.Cekme_Calisan.Malzeme_Boyut.Kut, 0.934);
        EXPECT_EQ(d.Hasir_Calisan.Malzeme_Boyut.Boyut1, 12.7);
        EXPECT_EQ(d.KTSKayit[1][3].Malzeme_Boyut.Boyut1, c.degisti ? 12.7 : 0.0);
    }
}

// The report date is printed on the certificate: a day that does not exist is refused.
TEST(RaporTarihi, OnlyDaysThatExist) {
    struct Durum {
        const char* metin;
        bool gecerli;
    };
    // Dots, slashes and dashes are all accepted, as are one-digit days and months and two-digit
    // years. The 29th of the second month passes only in a leap year, and day 00, a missing part
    // or trailing text is refused.
    const Durum durumlar[] = {
        {"", true},
        {"05.03.2026", true},
        {"5.3.2026", true},
        {"29.02.2024", true},
        {"31/12/26", true},
        {"01-01-2026", true},
        {"32.13.2026", false},
        {"29.02.2026", false},
        {"31.04.2026", false},
        {"00.01.2026", false},
        {"12.2026", false},
        {"bugün", false},
        {"05.03.2026x", false},
    };
    for (const Durum& c : durumlar)
        EXPECT_EQ(RaporTarihiGecerli(QString::fromUtf8(c.metin)), c.gecerli) << c.metin;
}

// ------------------------------------------------------------------------------ kts-tool pictures

TEST_F(RefdataDosyaTest, TheBuildingJsonListsWhatTheWindowShows) {
    const QByteArray b = dosya(
        {eski("Zeynep", "Yol 2", "Beton"), eski("Ahmet", "Yol 1", "B2"), eski("Zeynep", "Yol 3", "B3")});
    YapiDefteri y;
    // Old-layout bytes read without a dialog object are taken as they are and reported as "old" in
    // the JSON.
    ASSERT_TRUE(y.IcerikOku(yol("e.dat"), b, 2, nullptr));
    const QJsonObject j = QJsonDocument::fromJson(YapiJson(y)).object();
    EXPECT_EQ(j["format"].toString(), QStringLiteral("old"));
    const QJsonArray binalar = j["buildings"].toArray();
    ASSERT_EQ(binalar.size(), 3);
    EXPECT_EQ(binalar[0].toObject()["Muteahhit"].toString(), QStringLiteral("Beton"));
    EXPECT_EQ(binalar[0].toObject()["YapiDenetim"].toString(), QString());
    // Each building object has seven keys, one for each text.
    EXPECT_EQ(binalar[0].toObject().keys().size(), 7);
    const QJsonArray sahipler = j["owners"].toArray();
    ASSERT_EQ(sahipler.size(), 3);
    EXPECT_EQ(sahipler[1].toObject()["Sahibi"].toString(), QStringLiteral("Ahmet"));
    // In old-layout content there is no header slot, so the buildings are numbered from 0. The
    // empty owner is still listed first but holds no buildings.
    EXPECT_EQ(sahipler[2].toObject()["buildings"].toArray(), (QJsonArray{0, 2}));
    EXPECT_EQ(sahipler[0].toObject()["buildings"].toArray(), QJsonArray());
}

TEST(BaslangicMalzemeleriTest, TheStarterGradesCarryTheirStandardsValues) {
    // The separators chosen here set the decimal mark in the stored texts, so the ratios read
    // "1,15" and "1,30".
    const MalzemeDosyasi m = BaslangicMalzemeleri({u',', u'.'});
    ASSERT_EQ(m.malzemeSayisi(), 3);
    const MalzemeRecord& b420 = m.kayitlar[1];
    EXPECT_EQ(b420.MalzemeAdi.str(), QStringLiteral("B420C"));
    EXPECT_EQ(b420.Cekme_Akma.str(), QStringLiteral("1,15"));
    EXPECT_EQ(b420.DakmaKakma.str(), QStringLiteral("1,30"));
    EXPECT_EQ(b420.MaxYukteUzama.str(), QStringLiteral("7,5"));
    // The gauge length is 5 d; the mass column is the minimum mass per metre: the nominal mass
    // (7.85 kg/dm3 times the nominal section) less 6 % up to 8 mm and 4.5 % above.
    for (int i = 1; i <= 40 && b420.Cap[i].Boyut1 > 0; ++i) {
        // The loop stops at the first row with no diameter or after row 40.
        const double d = b420.Cap[i].Boyut1;
        EXPECT_EQ(b420.Cap[i].Boy, 5 * d);
        // For 8 mm: 7.85e-3 * 3.14159265 * 64 / 4 ≈ 0.3946 kg/m, and times 0.94 this gives 0.3709.
        // For 12 mm: 0.8878, and times 0.955 this gives 0.8479. The 0.006 tolerance covers the
        // stored values being rounded to three decimals.
        const double nominal = 7.85e-3 * 3.14159265 * d * d / 4;
        EXPECT_NEAR(b420.Cap[i].Kut, nominal * (d <= 8 ? 0.94 : 0.955), 0.006) << d;
    }
    EXPECT_DOUBLE_EQ(b420.Cap[1].Kut, 0.371); // 8 mm: 0.395 less 6 %
    EXPECT_DOUBLE_EQ(b420.Cap[3].Kut, 0.848); // 12 mm: 0.888 less 4.5 %
    // Entry 3 is the last of the three starter grades.
    const MalzemeRecord& astm = m.kayitlar[3];
    EXPECT_EQ(astm.Cekme.str(), QStringLiteral("620"));
    EXPECT_DOUBLE_EQ(astm.Cap[2].Kut, 0.934); // No. 13: 0.994 less 6 %
}
