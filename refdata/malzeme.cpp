/*
 * Reads, rewrites and edits the material file and moves a chosen grade into the workbook.
 * MalzemeDosyasiOku builds a MalzemeDosyasi whose kayitlar[0] is an empty entry. The record
 * commands change a copy, save it through MalzemeDosyasiYaz (which refuses a read-only file) and
 * keep the copy only when the save succeeds. EkrandanAl turns the window's texts into a record.
 * MlzDosyaAc finds the workbook's grade by name, and MalzemeBilgileriAktar copies a chosen grade
 * into the working records and, when asked, into the selected test slot.
 */
#include "refdata/malzeme.h"

#include "model/numbers.h"
#include "platform/dialogs.h"
#include "refdata/kayit_dosyasi.h"

#include <QFileInfo>
#include <cstring>
#include <string>

namespace kts::refdata {

namespace {

constexpr qint64 KayitBoyu = qint64(sizeof(MalzemeRecord));

} // namespace

MalzemeRecord BosMalzeme() {
    MalzemeRecord r;
    std::memset(&r, 0, sizeof r);
    return r;
}

MalzemeRecord MalzemeBaslikKaydi() {
    MalzemeRecord r = BosMalzeme();
    r.MalzemeAdi.setBytes(std::string_view(MalzemeBasligi));
    return r;
}

QString DosyaAdiKismi(const QString& yol) {
    return QFileInfo(yol).fileName();
}

// `dosya` must not be null. It is assigned only when the read succeeds, so after a failure it
// keeps its earlier contents.
MalzemeOkuma MalzemeDosyasiOku(const QString& yol, int dil, MalzemeDosyasi* dosya, DosyaHatasi* hata) {
    // At most 50 records are used; one more tells whether the file holds more than that.
    const AcilanKayitDosyasi a = KayitDosyasiAc(yol, KayitBoyu * (MalzemeKayitSiniri + 1), dil);
    if (a.durum != KayitDosyasiAcma::Okundu) {
        if (hata) *hata = a.hata;
        return a.durum == KayitDosyasiAcma::Bulunamadi ? MalzemeOkuma::Bulunamadi : MalzemeOkuma::Okunamadi;
    }
    BaslikliKayitlar<MalzemeRecord> k = BaslikliKayitlariAyir<MalzemeRecord>(
        a.icerik, a.boy, MalzemeKayitSiniri,
        Dilde(dil,
              "Dosyada %1 kayıt var; en çok %2 kayıt okunabilir. Kayıtlar kaybolmasın diye dosya yalnızca "
              "okunmak üzere açıldı: seçebilirsiniz, değiştiremezsiniz.",
              "The file holds %1 records; at most %2 can be read. It was opened read-only so that no record "
              "is lost: grades can be selected, not changed."),
        dil);
    MalzemeDosyasi m;
    m.yol = yol;
    m.dosyadakiKayit = k.dosyadakiKayit;
    m.artikBayt = k.artikBayt;
    m.Version_Kayit = k.baslik;
    // The empty entry makes file record i land at kayitlar[i]. Example: a 3-record file gives
    // kayitlar of size 3, with its two grades at indexes 1 and 2.
    m.kayitlar.push_back(BosMalzeme());
    m.kayitlar.insert(m.kayitlar.end(), k.kayitlar.begin(), k.kayitlar.end());
    m.saltOkunurNedeni = std::move(k.saltOkunurNedeni);
    *dosya = std::move(m);
    return MalzemeOkuma::Okundu;
}

QByteArray MalzemeDosyasiIcerigi(const MalzemeDosyasi& dosya) {
    QByteArray b;
    b.reserve(KayitBoyu * dosya.DatKayitSayisi());
    // The header written is always MalzemeBaslikKaydi, not Version_Kayit, so a save gives the file
    // the "Malzeme V1" header. kayitlar[0] is not written.
    const MalzemeRecord baslik = MalzemeBaslikKaydi();
    b.append(reinterpret_cast<const char*>(&baslik), KayitBoyu);
    for (std::size_t i = 1; i < dosya.kayitlar.size(); ++i)
        b.append(reinterpret_cast<const char*>(&dosya.kayitlar[i]), KayitBoyu);
    return b;
}

bool MalzemeDosyasiYaz(const MalzemeDosyasi& dosya, DosyaHatasi* hata) {
    // The check comes before any write, so a read-only file on disk is left untouched.
    if (dosya.saltOkunur()) {
        if (hata) *hata = {QFileInfo(dosya.yol).absoluteFilePath(), dosya.saltOkunurNedeni};
        return false;
    }
    return GuvenliYaz(dosya.yol, MalzemeDosyasiIcerigi(dosya), hata);
}

namespace {

// Applies `degisiklik` to a copy, saves the copy, and keeps it only when the save succeeded.
template <typename F> bool degistirVeYaz(MalzemeDosyasi& dosya, DosyaHatasi* hata, F degisiklik) {
    MalzemeDosyasi yeni = dosya;
    degisiklik(yeni);
    if (!MalzemeDosyasiYaz(yeni, hata)) return false;
    dosya = std::move(yeni);
    return true;
}

bool gecerliIndex(const MalzemeDosyasi& dosya, int index) {
    return index >= 1 && index < dosya.DatKayitSayisi();
}

} // namespace

bool MalzemeEkle(MalzemeDosyasi& dosya, const MalzemeRecord& kayit, DosyaHatasi* hata) {
    // DatKayitSayisi counts the empty entry, which stands for the header, so it equals the file's
    // record count. At 50 (the header plus 49 grades), no grade can be added.
    if (dosya.DatKayitSayisi() >= MalzemeKayitSiniri) {
        if (hata)
            *hata = {QFileInfo(dosya.yol).absoluteFilePath(),
                     QStringLiteral("en çok 50 kayıt (50 records at most)")};
        return false;
    }
    return degistirVeYaz(dosya, hata, [&](MalzemeDosyasi& m) { m.kayitlar.push_back(kayit); });
}

bool MalzemeDegistir(MalzemeDosyasi& dosya, int index, const MalzemeRecord& kayit, DosyaHatasi* hata) {
    // Entry 0 and indexes past the last grade are refused, and hata is left unset.
    if (!gecerliIndex(dosya, index)) return false;
    return degistirVeYaz(dosya, hata, [&](MalzemeDosyasi& m) { m.kayitlar[std::size_t(index)] = kayit; });
}

bool MalzemeSil(MalzemeDosyasi& dosya, int index, DosyaHatasi* hata) {
    if (!gecerliIndex(dosya, index)) return false;
    return degistirVeYaz(dosya, hata,
                         [&](MalzemeDosyasi& m) { m.kayitlar.erase(m.kayitlar.begin() + index); });
}

bool EkrandanAl(const MalzemeEkrani& e, const MalzemeRecord& temel, const Ayiraclar& a, int dil,
                MalzemeRecord* kayit, QString* hataMesaji) {
    MalzemeRecord r = temel;
    r.MalzemeAdi = e.MalzemeAdi;
    static constexpr Cardinal sekiller[3] = {NumuneTipBit::Silindirik, NumuneTipBit::Dortgensel,
                                             NumuneTipBit::Ibobulon};
    // The shape index is clamped, so -1 gives Silindirik and 5 gives Ibobulon. KendimGirecegim is
    // an extra bit added to the shape.
    r.NumuneTip = sekiller[std::clamp(e.numuneSekli, 0, 2)];
    if (e.kendimGirecegim) r.NumuneTip |= NumuneTipBit::KendimGirecegim;
    r.Akma = e.Akma;
    r.Cekme = e.Cekme;
    r.Cekme_Akma = e.Cekme_Akma;
    r.DakmaKakma = e.DakmaKakma;
    r.KopmaUzama = e.KopmaUzama;
    r.MaxYukteUzama = e.MaxYukteUzama;
    r.SertlikSinifi = e.SertlikSinifi;
    auto oku = [&](const QString& metin, double* hedef) {
        // A blank cell is read as "0". A non-blank cell goes to StrToFloat untrimmed, read with
        // `a`'s separators.
        const QString t = metin.trimmed().isEmpty() ? QStringLiteral("0") : metin;
        const std::optional<double> v = StrToFloat(t, a);
        if (!v) return false;
        *hedef = *v;
        return true;
    };
    static const char* const sutunlar[4] = {", Boyut1: Geçersiz Sayı", ", Boyut2: Geçersiz Sayı",
                                            ", Kütle: Geçersiz Sayı", ", Uzunluk: Geçersiz Sayı"};
    // Rows 1..30 fill Cap[1..30] from hucre[0..29], and Cap[0] keeps `temel`'s value. If row 3's
    // mass cell fails, the message is "Sıra: 3, Kütle: Geçersiz Sayı".
    for (int s = 1; s <= MalzemeSatirSayisi; ++s) {
        CapKutleBoy& c = r.Cap[s];
        double* hedefler[4] = {&c.Boyut1, &c.Boyut2, &c.Kut, &c.Boy};
        for (int k = 0; k < 4; ++k) {
            if (!oku(e.hucre[s - 1][k], hedefler[k])) {
                if (hataMesaji)
                    *hataMesaji =
                        QStringLiteral("Sıra: ") + QString::number(s) + QString::fromUtf8(sutunlar[k]);
                return false;
            }
        }
    }
    if (!oku(e.CeneUzunlugu, &r.CeneUzunlugu)) {
        if (hataMesaji)
            *hataMesaji = (dil == 2 ? QStringLiteral("Grips length: ") : QStringLiteral("Çene uzunluğu: ")) +
                          QStringLiteral("Geçersiz Sayı");
        return false;
    }
    *kayit = r;
    return true;
}

bool MlzDosyaAc(Definitions& d, platform::Dialogs* dialogs) {
    // Both are taken before the file is read, because a match overwrites Malzeme_Calisan.
    const MalzemeRecord workbookCopy = d.Cekme_Calisan.Mlz;
    const std::string ad(d.Malzeme_Calisan.MalzemeAdi.bytes());
    auto geriDon = [&] {
        // The workbook carries the whole grade it was tested with; that beats a bare name.
        if (workbookCopy.MalzemeAdi.bytes() == ad) d.Malzeme_Calisan = workbookCopy;
        // Always returns false. The workbook copy is restored only when its name matches byte for
        // byte; otherwise Malzeme_Calisan stays as it was.
        return false;
    };
    MalzemeDosyasi m;
    DosyaHatasi hata;
    switch (MalzemeDosyasiOku(d.MalzemeDosyaAdi, d.DilSecenek, &m, &hata)) {
    case MalzemeOkuma::Bulunamadi:
        if (dialogs)
            dialogs->Soru(QFileInfo(d.MalzemeDosyaAdi).absoluteFilePath(),
                          d.DilSecenek == 2 ? QStringLiteral("not found") : QStringLiteral("Bulunamadı"), {},
                          0);
        return geriDon();
    case MalzemeOkuma::Okunamadi:
        if (dialogs) dialogs->Hata(hata.metin());
        return geriDon();
    case MalzemeOkuma::Okundu:
        break;
    }
    // A file shorter than one whole record is reported and falls back like a missing grade.
    if (m.dosyadakiKayit < 1) {
        if (dialogs)
            dialogs->Soru(QFileInfo(d.MalzemeDosyaAdi).absoluteFilePath(),
                          d.DilSecenek == 2 ? QStringLiteral("No record") : QStringLiteral("Kayıt yok"), {},
                          0);
        return geriDon();
    }
    bool bulundu = false;
    for (int i = 1; i < m.DatKayitSayisi(); ++i) {
        if (m.kayitlar[std::size_t(i)].MalzemeAdi.bytes() == ad) {
            d.Malzeme_Calisan = m.kayitlar[std::size_t(i)];
            bulundu = true;
        }
    }
    // geriDon runs, and may restore the workbook copy, only when no record matched.
    return bulundu || geriDon();
}

} // namespace kts::refdata

namespace kts::refdata {

bool MalzemeBilgileriAktar(Definitions& d, const MalzemeRecord& SecilenMalzeme, const QString& dosyaYolu,
                           bool DeneyYaz, const MalzemeDegisimSorusu& soru, const CapKutleBoy& SecilenBoyut) {
    // An empty path keeps the current file. Otherwise the full path is kept in Definitions and
    // only the file name goes to the configuration.
    if (!dosyaYolu.isEmpty()) {
        d.MalzemeDosyaAdi = dosyaYolu;
        const QString ad = DosyaAdiKismi(dosyaYolu);
        if (d.CfgKayit.MalzemeDosyaAdi.str() != ad) d.CfgKayit.MalzemeDosyaAdi = ad;
    }
    d.MalzemeBilgisiAlindi = true;
    d.Malzeme_Calisan = SecilenMalzeme;
    d.Cekme_Calisan.Mlz = SecilenMalzeme;
    d.Hasir_Calisan.Mlz = SecilenMalzeme;
    d.Cekme_Calisan.Malzeme_Boyut = SecilenBoyut;
    d.Hasir_Calisan.Malzeme_Boyut = SecilenBoyut;
    // Without DeneyYaz, or with no test selected (Index 0), only the working records change.
    if (!DeneyYaz || d.Test.Index == 0) return false;
    KayitData& slot = d.KTSKayit[d.Test.Tab][d.Test.Index];
    // While OkunanVersion is "55" no question is asked. It is cleared below unless the operator
    // declines, so later calls ask again.
    if (d.OkunanVersion.bytes() != std::string_view("55")) {
        QString metin;
        if (slot.KayitDolu & KayitBitti)
            metin = QStringLiteral(" Tamamlanmış bir sonuç içeriyor \r Yinede değiştirmek istiyormusunuz");
        else if (slot.KayitDolu & KayitKuruldu)
            metin = QStringLiteral(" Numune bilgileri alınmış\r Yinede değiştirmek istiyormusunuz");
        if (!metin.isEmpty() && soru && !soru(metin)) return false;
    }
    d.OkunanVersion.clear();
    // An empty slot is left as it is and the call returns false, although the working records
    // above have already changed.
    if (slot.KayitDolu == 0) return false;
    slot.Mlz = d.Malzeme_Calisan;
    slot.Malzeme_Boyut = SecilenBoyut;
    // Keeping only the low 12 bits drops KendimGirecegim: a NumuneTip of 0x8002 gives NumuneSekli
    // 2.
    slot.NumuneSekli = Integer(d.Malzeme_Calisan.NumuneTip & 0xFFF);
    // The slot's grade changed: the workbook has an unsaved change.
    d.DosyaDegisti = true;
    return true;
}

} // namespace kts::refdata
