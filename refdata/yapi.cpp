/*
 * Opens, converts and rewrites the building file kept in a YapiDefteri, and passes the chosen
 * building on to the workbook. Ac gets the bytes through KayitDosyasiAc, YapiDosyaTuruBul sorts
 * them into a kind, and IcerikOku fills the slot vector, where slot 0 is always an empty record
 * standing in for the header kept separately in baslik_. Every change goes through yaz, which
 * swaps in a new vector, writes the header and slots 1.. with GuvenliYaz, and swaps the old vector
 * back if the write fails. Only a successful write runs KayitSirala, which rebuilds the owner
 * index (sahipler_, sira_) that the window reads.
 */
#include "refdata/yapi.h"

#include "platform/dialogs.h"
#include "refdata/kayit_dosyasi.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace kts::refdata {

namespace {

constexpr qint64 YeniBoy = qint64(sizeof(YapiRecord));
constexpr qint64 EskiBoy = qint64(sizeof(EskiRecord));

// Only the first YeniBoy bytes are read, so a file shorter than one record can never count as
// headed; the length byte must match the header text's 16 characters before the bytes are
// compared.
bool baslikMi(const QByteArray& b) {
    if (b.size() < YeniBoy) return false;
    const YapiRecord r = KayitAt<YapiRecord>(b, 0);
    return r.Sahibi.Len == 16 && r.Sahibi.bytes() == std::string_view(YapiBasligi);
}

// The length bytes of an old record's six strings, with their capacities.
bool eskiKayitMakul(const QByteArray& b, qint64 i) {
    // Record `i` is taken at its 156-byte position; a length byte above its field's capacity (say
    // 60 in a 50-character owner) rules the whole file out.
    const EskiRecord r = KayitAt<EskiRecord>(b, i);
    return r.Sahibi.Len <= 50 && r.Adresi.Len <= 50 && r.Pafta.Len <= 10 && r.Ada.Len <= 10 &&
           r.Parsel.Len <= 10 && r.BetonFirmasi.Len <= 20;
}

// A copy of `yol` beside it that no earlier backup is overwritten by.
QString yedekAdi(const QString& yol) {
    // The first free name wins: with x.dat.bak and x.dat.bak1 on disk, the result is x.dat.bak2.
    QString ad = yol + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(ad); ++n)
        ad = yol + QStringLiteral(".bak%1").arg(n);
    return ad;
}

} // namespace

YapiRecord BosYapi() {
    YapiRecord r;
    // Zeroing every byte also zeroes each string's length byte, so all seven fields read as empty.
    std::memset(&r, 0, sizeof r);
    return r;
}

YapiRecord YapiBaslikKaydi() {
    YapiRecord r = BosYapi();
    r.Sahibi.setBytes(std::string_view(YapiBasligi));
    return r;
}

YapiRecord EskidenYeniye(const EskiRecord& e) {
    YapiRecord r = BosYapi();
    // The five common fields keep their bytes as found; the new field starts empty.
    std::memcpy(&r, &e, offsetof(EskiRecord, BetonFirmasi));
    r.Muteahhit = e.BetonFirmasi;
    return r;
}

YapiDosyaTuru YapiDosyaTuruBul(const QByteArray& b) {
    // The header test runs before the size test because a current file can also be a multiple of
    // 156 bytes: 156 records of 207 bytes make 32292 bytes, which is 207 × 156.
    if (b.isEmpty()) return YapiDosyaTuru::Bos;
    if (baslikMi(b)) return YapiDosyaTuru::Yeni;
    if (b.size() % EskiBoy != 0) return YapiDosyaTuru::Taninmayan;
    for (qint64 i = 0; i < b.size() / EskiBoy; ++i)
        if (!eskiKayitMakul(b, i)) return YapiDosyaTuru::Taninmayan;
    return YapiDosyaTuru::Eski;
}

YapiDefteri::YapiDefteri() {
    Temizle();
}

void YapiDefteri::Temizle() {
    // Slot 0 becomes the empty placeholder and the file becomes writable again, so state from an
    // earlier file never carries over.
    YapiKayitlari_.assign(1, BosYapi());
    baslik_ = YapiBaslikKaydi();
    eski_ = false;
    saltOkunurNedeni_.clear();
    KayitSirala();
}

bool YapiDefteri::IcerikOku(const QString& yol, const QByteArray& b, int dil, QString* neden) {
    const YapiDosyaTuru tur = YapiDosyaTuruBul(b);
    // The refusal happens before Temizle, so the records and path already held stay untouched.
    if (tur == YapiDosyaTuru::Taninmayan) {
        if (neden)
            *neden = Dilde(dil, "Bir yapı kayıt dosyası değil (başlık yok, eski kayıt biçimine de uymuyor)",
                           "not a building record file (no header, and not of the old record layout)");
        return false;
    }
    Temizle();
    yol_ = yol;
    if (tur == YapiDosyaTuru::Yeni) {
        BaslikliKayitlar<YapiRecord> k = BaslikliKayitlariAyir<YapiRecord>(
            b, b.size(), YapiKayitSiniri,
            Dilde(
                dil,
                "Dosyada %1 kayıt var; en çok %2 kayıt okunabilir. Kayıtlar kaybolmasın diye dosya yalnızca "
                "okunmak üzere açıldı.",
                "The file holds %1 records; at most %2 can be read. It was opened read-only so that no "
                "record is lost."),
            dil);
        // The header is kept exactly as read, so a later write puts the same bytes back.
        baslik_ = k.baslik;
        YapiKayitlari_.insert(YapiKayitlari_.end(), k.kayitlar.begin(), k.kayitlar.end());
        saltOkunurNedeni_ = std::move(k.saltOkunurNedeni);
    } else if (tur == YapiDosyaTuru::Eski) {
        eski_ = true;
        const qint64 n = b.size() / EskiBoy;
        // Slot 0 takes one of the 5000 slots, so at most 4999 old records fit: a file of 6000 gets
        // 4999 read and a read-only reason naming 6000 and 4999.
        const qint64 okunan = std::min<qint64>(n, YapiKayitSiniri - 1);
        YapiKayitlari_.reserve(std::size_t(okunan + 1));
        for (qint64 i = 0; i < okunan; ++i)
            YapiKayitlari_.push_back(EskidenYeniye(KayitAt<EskiRecord>(b, i)));
        if (n > YapiKayitSiniri - 1)
            saltOkunurNedeni_ =
                Dilde(
                    dil,
                    "Eski biçimdeki dosyada %1 kayıt var; en çok %2 kayıt okunabilir. Dosya yalnızca okunmak "
                    "üzere açıldı.",
                    "The old-format file holds %1 records; at most %2 can be read. It was opened read-only.")
                    .arg(n)
                    .arg(YapiKayitSiniri - 1);
    }
    KayitSirala();
    return true;
}

YapiAcmaSonucu YapiDefteri::Ac(const QString& yol, platform::Dialogs* dialogs, int dil, bool yoksaBos) {
    YapiAcmaSonucu s;
    const AcilanKayitDosyasi a = KayitDosyasiAc(yol, -1, dil);
    if (a.durum == KayitDosyasiAcma::Bulunamadi) {
        if (!yoksaBos) {
            s.durum = YapiAcma::Bulunamadi;
            return s;
        }
        // Nothing is written yet; keeping yol_ lets the first Ekle create the file.
        Temizle();
        yol_ = yol;
        s.durum = YapiAcma::KayitYok;
        return s;
    }
    if (a.durum == KayitDosyasiAcma::Okunamadi) {
        s.hata = a.hata;
        s.durum = YapiAcma::Okunamadi;
        return s;
    }
    const QByteArray& b = a.icerik;
    const YapiDosyaTuru tur = YapiDosyaTuruBul(b);
    if (tur == YapiDosyaTuru::Taninmayan) {
        // IcerikOku is called here only to fill s.mesaj with the refusal text; it returns before
        // changing anything.
        IcerikOku(yol, b, dil, &s.mesaj);
        s.durum = YapiAcma::Reddedildi;
        return s;
    }
    if (tur == YapiDosyaTuru::Eski) {
        // The old file is read into a separate defter, so this one changes only when an outcome
        // below assigns it. An old file that already opens read-only is never converted, because
        // writing it would lose the records beyond 4999.
        YapiDefteri eskiHali;
        eskiHali.IcerikOku(yol, b, dil, nullptr);
        if (eskiHali.saltOkunur()) {
            *this = std::move(eskiHali);
            s.durum = YapiAcma::Acildi;
            return s;
        }
        // Without a dialogs object the conversion goes ahead without asking.
        const bool evet =
            !dialogs ||
            dialogs->Soru(
                QFileInfo(yol).fileName(),
                Dilde(dil, "Eski biçimde bir yapı kayıt dosyası", "A building file of the old format"),
                Dilde(dil, "Yeni biçime dönüştürülsün mü? (eski dosyanın bir yedeği saklanır)",
                      "Convert it to the new format? (a backup of the old file is kept)"),
                1) == 0;
        if (!evet) {
            *this = std::move(eskiHali);
            // The reason is set after the move; it makes every later yaz refuse to write, so the
            // old-format file on disk stays as it is.
            saltOkunurNedeni_ =
                Dilde(dil, "Eski biçimdeki dosya dönüştürülmedi; yalnızca okunmak üzere açıldı.",
                      "The old-format file was not converted; it was opened read-only.");
            s.durum = YapiAcma::Acildi;
            return s;
        }
        // The backup holds the original bytes and is written first; if that write fails, the
        // original file has not been touched.
        const QString yedek = yedekAdi(yol);
        if (!GuvenliYaz(yedek, b, &s.hata)) {
            s.durum = YapiAcma::DonusturmeHatasi;
            return s;
        }
        // Icerik writes eskiHali in the 207-byte layout with a fresh header, in place of the old
        // bytes.
        if (!GuvenliYaz(yol, eskiHali.Icerik(), &s.hata)) {
            s.durum = YapiAcma::DonusturmeHatasi;
            return s;
        }
        *this = std::move(eskiHali);
        // The file on disk is now in the new format, so the old-format flag no longer applies.
        eski_ = false;
        s.yedek = yedek;
        s.durum = YapiAcma::Donusturuldu;
        return s;
    }
    IcerikOku(yol, b, dil, nullptr);
    // An empty file holds no header yet, so it is reported like a file not yet on disk.
    s.durum = tur == YapiDosyaTuru::Bos ? YapiAcma::KayitYok : YapiAcma::Acildi;
    return s;
}

void YapiDefteri::KayitSirala() {
    const int n = DatKayitSayisi();
    sahipler_.clear();
    sira_.assign(std::size_t(n), 0);
    // Groups in the order of their first slot; equal means the same bytes (letter case counts).
    QHash<QByteArray, int> grup;
    grup.reserve(n);
    std::vector<int> slotGrubu(static_cast<std::size_t>(n));
    // Slot 0's empty owner forms a group like any other, and records with an empty owner share it.
    for (int s = 0; s < n; ++s) {
        const std::string_view b = YapiKayitlari_[std::size_t(s)].Sahibi.bytes();
        const QByteArray anahtar = QByteArray::fromRawData(b.data(), qsizetype(b.size()));
        auto it = grup.constFind(anahtar);
        if (it == grup.constEnd()) {
            // The stored key is a deep copy; the lookup key above only points into the record
            // vector.
            it = grup.insert(QByteArray(b.data(), qsizetype(b.size())), int(sahipler_.size()));
            sahipler_.push_back({YapiKayitlari_[std::size_t(s)].Sahibi.str(), {}});
        }
        sahipler_[std::size_t(*it)].slotlar.push_back(s);
        slotGrubu[std::size_t(s)] = *it;
    }
    // The owner list keeps its entries in the locale's order with letter case ignored; owners that
    // compare equal stay in the order of their first slot.
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> anahtarlar;
    anahtarlar.reserve(sahipler_.size());
    for (const SahipGrubu& g : sahipler_)
        anahtarlar.push_back(c.sortKey(g.Sahibi));
    std::vector<int> sira(sahipler_.size());
    std::iota(sira.begin(), sira.end(), 0);
    // stable_sort keeps equal keys in first-slot order: "ali" in slot 3 and "Ali" in slot 7 are
    // two groups (their bytes differ), and "ali" stays first.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        return anahtarlar[std::size_t(a)].compare(anahtarlar[std::size_t(b)]) < 0;
    });
    // konum maps each group's old index to its sorted position, so sira_ gives each slot the list
    // position of its owner.
    std::vector<int> konum(sahipler_.size());
    std::vector<SahipGrubu> sirali;
    sirali.reserve(sahipler_.size());
    for (std::size_t p = 0; p < sira.size(); ++p) {
        konum[std::size_t(sira[p])] = int(p);
        sirali.push_back(std::move(sahipler_[std::size_t(sira[p])]));
    }
    sahipler_ = std::move(sirali);
    for (int s = 0; s < n; ++s)
        sira_[std::size_t(s)] = konum[std::size_t(slotGrubu[std::size_t(s)])];
}

int YapiDefteri::SahipBul(const QString& sahibi) const {
    for (std::size_t p = 0; p < sahipler_.size(); ++p)
        if (sahipler_[p].Sahibi.compare(sahibi, Qt::CaseInsensitive) == 0) return int(p);
    // A missing owner also yields 0, the position of the list's first entry.
    return 0;
}

QByteArray YapiDefteri::Icerik() const {
    QByteArray b;
    // The header replaces slot 0, so the size is the slot count times 207: three slots give 621
    // bytes.
    b.reserve(YeniBoy * DatKayitSayisi());
    b.append(reinterpret_cast<const char*>(&baslik_), YeniBoy);
    for (std::size_t i = 1; i < YapiKayitlari_.size(); ++i)
        b.append(reinterpret_cast<const char*>(&YapiKayitlari_[i]), YeniBoy);
    return b;
}

bool YapiDefteri::yaz(std::vector<YapiRecord> yeni, DosyaHatasi* hata) {
    if (saltOkunur()) {
        if (hata) *hata = {QFileInfo(yol_).absoluteFilePath(), saltOkunurNedeni_};
        return false;
    }
    // The swap puts the new vector where Icerik reads it; on failure the second swap restores the
    // old one, so memory matches the file.
    std::swap(yeni, YapiKayitlari_);
    if (!GuvenliYaz(yol_, Icerik(), hata)) {
        std::swap(yeni, YapiKayitlari_);
        return false;
    }
    KayitSirala();
    return true;
}

bool YapiDefteri::Ekle(const YapiRecord& r, DosyaHatasi* hata) {
    // dolu counts the header slot, so this refuses the 5000th slot, which would be building 4999.
    if (dolu()) {
        if (hata)
            *hata = {QFileInfo(yol_).absoluteFilePath(),
                     QStringLiteral("en çok 5000 kayıt (5000 records at most)")};
        return false;
    }
    std::vector<YapiRecord> yeni = YapiKayitlari_;
    yeni.push_back(r);
    return yaz(std::move(yeni), hata);
}

bool YapiDefteri::Degistir(int slot, const YapiRecord& r, DosyaHatasi* hata) {
    // Slot 0 is the header placeholder and is refused, like any slot past the end.
    if (slot < 1 || slot >= DatKayitSayisi()) return false;
    std::vector<YapiRecord> yeni = YapiKayitlari_;
    yeni[std::size_t(slot)] = r;
    return yaz(std::move(yeni), hata);
}

bool YapiDefteri::Sil(int slot, DosyaHatasi* hata) {
    if (slot < 1 || slot >= DatKayitSayisi()) return false;
    std::vector<YapiRecord> yeni = YapiKayitlari_;
    // Every later slot moves down by one, so slot numbers held from before the delete no longer
    // match.
    yeni.erase(yeni.begin() + slot);
    return yaz(std::move(yeni), hata);
}

void YapiBilgileriAktar(Definitions& d, bool sonuc, const YapiMetinleri& m, const QString& dosyaYolu) {
    if (sonuc) {
        d.YapiBilgisiAlindi = true;
        d.DosyaDegisti = true;
        for (KayitData* r : {&d.Cekme_Calisan, &d.Hasir_Calisan}) {
            r->Sahibi = m.Sahibi;
            r->Adresi = m.Adresi;
            r->Pafta = m.Pafta;
            r->Ada = m.Ada;
            r->Parsel = m.Parsel;
            r->Muteahhit = m.Muteahhit;
            r->DenetimFirmasi = m.YapiDenetim;
        }
    }
    // The source is always Cekme_Calisan: without `sonuc`, whatever it already holds is spread
    // unchanged.
    const KayitData& c = d.Cekme_Calisan;
    // Only pages 1..SayfaSayisi and slots 1..KullanilanSlot are filled; index 0 of each is left as
    // it is.
    for (int p = 1; p <= SayfaSayisi; ++p) {
        for (int s = 1; s <= KullanilanSlot; ++s) {
            KayitData& r = d.KTSKayit[p][s];
            r.Sahibi = c.Sahibi;
            r.Adresi = c.Adresi;
            r.Pafta = c.Pafta;
            r.Ada = c.Ada;
            r.Parsel = c.Parsel;
            r.Muteahhit = c.Muteahhit;
            r.DenetimFirmasi = c.DenetimFirmasi;
        }
    }
    // Only the file name is kept, not its folder; an empty path leaves the configured name as it
    // was.
    if (!dosyaYolu.isEmpty()) d.CfgKayit.DatDosyaAdi = QFileInfo(dosyaYolu).fileName();
}

} // namespace kts::refdata
