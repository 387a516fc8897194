/*
 * Moves the company details and the report number between the configuration, the company and
 * report-number windows and the two working records Cekme_Calisan and Hasir_Calisan.
 * FirmaFormuDoldur fills the window from ConfigData. FirmaBilgileriAktar writes the window back,
 * copies the company block into both records and splits the laboratory codes with KodBol.
 * RaporAlanlariDoldur chooses the texts the report window opens with. RaporNumarasiYaz spreads the
 * confirmed texts to both records and to every filled test slot, and marks the workbook changed.
 */
#include "refdata/firma.h"

#include "model/test_types.h"

#include <QDate>
#include <QRegularExpression>

namespace kts::refdata {

FirmaFormu FirmaFormuDoldur(const ConfigData& c) {
    FirmaFormu f;
    f.Resim1 = c.Resim1.str();
    f.Resim2 = c.Resim2.str();
    f.FirmaAdi1 = c.FirmaAdi1.str();
    f.FirmaAdi2 = c.FirmaAdi2.str();
    f.FirmaAdres = c.FirmaAdres.str();
    f.FirmaTelefon = c.FirmaTelefon.str();
    f.FirmaWebMail = c.FirmaWebMail.str();
    f.Yetkili1_Unvan = c.Yetkili1_Unvan.str();
    f.Yetkili1_Adi = c.Yetkili1_Adi.str();
    f.Yetkili2_Unvan = c.Yetkili2_Unvan.str();
    f.Yetkili2_Adi = c.Yetkili2_Adi.str();
    f.Yetkili3_Unvan = c.Yetkili3_Unvan.str();
    f.Yetkili3_Adi = c.Yetkili3_Adi.str();
    f.TestSekme0 = c.TestSekme0.str();
    f.TestSekme1 = c.TestSekme1.str();
    f.TestSekme2 = c.TestSekme2.str();
    f.BRNNU = c.BRNNU.str();
    f.YIBFNU = c.YIBFNU.str();
    f.LABKODNU = c.LABKODNU.str();
    // A flag is on only when the stored text is exactly "1". "0", an empty field or any other text
    // reads as off, and FirmaBilgileriAktar writes back only "1" or "0".
    f.dru_dosya = c.dru_dosya.bytes() == std::string_view("1");
    f.CokluGrafik = c.CokluGrafik.bytes() == std::string_view("1");
    return f;
}

void KodBol(const QString& kod, ShortString<10>& k1, ShortString<10>& k2) {
    // Over 10 characters, the first ten go to k1 and the next ten to k2, and anything past 20 is
    // not kept. Example: "ABCDEFGHIJKLMN" gives k1 "ABCDEFGHIJ" and k2 "KLMN". Up to 10
    // characters, k2 is emptied so that no earlier second half remains.
    if (kod.size() > 10) {
        k1 = kod.left(10);
        k2 = kod.mid(10, 10);
    } else {
        k1 = kod;
        k2.clear();
    }
}

void FirmaBilgileriAktar(Definitions& d, const FirmaFormu& f, bool FirmaOk) {
    ConfigData& c = d.CfgKayit;
    if (FirmaOk) {
        c.FirmaAdi1 = f.FirmaAdi1;
        c.FirmaAdi2 = f.FirmaAdi2;
        c.FirmaAdres = f.FirmaAdres;
        c.FirmaTelefon = f.FirmaTelefon;
        c.FirmaWebMail = f.FirmaWebMail;
        c.Yetkili1_Unvan = f.Yetkili1_Unvan;
        c.Yetkili1_Adi = f.Yetkili1_Adi;
        c.Yetkili2_Unvan = f.Yetkili2_Unvan;
        c.Yetkili2_Adi = f.Yetkili2_Adi;
        c.Yetkili3_Unvan = f.Yetkili3_Unvan;
        c.Yetkili3_Adi = f.Yetkili3_Adi;
        c.Resim1 = f.Resim1;
        c.Resim2 = f.Resim2;
        c.TestSekme0 = f.TestSekme0;
        c.TestSekme1 = f.TestSekme1;
        c.TestSekme2 = f.TestSekme2;
        c.BRNNU = f.BRNNU;
        c.YIBFNU = f.YIBFNU;
        c.LABKODNU = f.LABKODNU;
        for (KayitData* r : {&d.Cekme_Calisan, &d.Hasir_Calisan}) {
            r->FirmaAdi1 = c.FirmaAdi1.str();
            r->FirmaAdi2 = c.FirmaAdi2.str();
            r->FirmaAdres = c.FirmaAdres.str();
            r->FirmaTelefon = c.FirmaTelefon.str();
            r->FirmaWebMail = c.FirmaWebMail.str();
            r->Y1_Unvan = c.Yetkili1_Unvan.str();
            r->Y1_Adi = c.Yetkili1_Adi.str();
            r->Y2_Unvan = c.Yetkili2_Unvan.str();
            r->Y2_Adi = c.Yetkili2_Adi.str();
            r->Y3_Unvan = c.Yetkili3_Unvan.str();
            r->Y3_Adi = c.Yetkili3_Adi.str();
        }
    }
    c.dru_dosya = f.dru_dosya ? QStringLiteral("1") : QStringLiteral("0");
    c.CokluGrafik = f.CokluGrafik ? QStringLiteral("1") : QStringLiteral("0");
    // Runs whether or not FirmaOk is set, so without it the codes already in the configuration are
    // split again. Only the tensile record's halves are computed here; the mesh record gets copies
    // of them.
    KodBol(c.BRNNU.str(), d.Cekme_Calisan.BRN_1, d.Cekme_Calisan.BRN_2);
    KodBol(c.LABKODNU.str(), d.Cekme_Calisan.LABKOD_1, d.Cekme_Calisan.LABKOD_2);
    d.Hasir_Calisan.BRN_1 = d.Cekme_Calisan.BRN_1;
    d.Hasir_Calisan.BRN_2 = d.Cekme_Calisan.BRN_2;
    d.Hasir_Calisan.LABKOD_1 = d.Cekme_Calisan.LABKOD_1;
    d.Hasir_Calisan.LABKOD_2 = d.Cekme_Calisan.LABKOD_2;
    d.Cekme_Calisan.YIBF_NU = c.YIBFNU.str();
    d.Hasir_Calisan.YIBF_NU = c.YIBFNU.str();
}

RaporAlanlari RaporAlanlariDoldur(const Definitions& d, const RaporAlanlari& son) {
    RaporAlanlari r = son;
    // The number and the date are chosen independently. Each comes from Cekme_Calisan when it is
    // non-empty, else from Hasir_Calisan, else stays as in `son`, so the two can come from
    // different records.
    if (!d.Cekme_Calisan.RaporNumarasi.empty())
        r.RaporNumarasi = d.Cekme_Calisan.RaporNumarasi.str();
    else if (!d.Hasir_Calisan.RaporNumarasi.empty())
        r.RaporNumarasi = d.Hasir_Calisan.RaporNumarasi.str();
    if (!d.Cekme_Calisan.RaporTarihi.empty())
        r.RaporTarihi = d.Cekme_Calisan.RaporTarihi.str();
    else if (!d.Hasir_Calisan.RaporTarihi.empty())
        r.RaporTarihi = d.Hasir_Calisan.RaporTarihi.str();
    return r;
}

void RaporNumarasiYaz(Definitions& d, const RaporAlanlari& r) {
    for (KayitData* k : {&d.Cekme_Calisan, &d.Hasir_Calisan}) {
        k->RaporNumarasi = r.RaporNumarasi;
        k->RaporTarihi = r.RaporTarihi;
    }
    bool degisti = false;
    // Every page a test can sit on, whichever type is chosen: both working records carry the number.
    for (int p = 1; p <= EnFazlaSayfa; ++p) {
        // The texts copied are those of CalisanKayit for this page; the loop above has already
        // given both working records the new texts.
        const KayitData& kaynak = CalisanKayit(d, p);
        for (int s = 1; s <= KullanilanSlot; ++s) {
            KayitData& t = d.KTSKayit[p][s];
            // Empty slots are skipped and never count as a change.
            if (t.KayitDolu == 0) continue;
            t.RaporNumarasi = kaynak.RaporNumarasi;
            t.RaporTarihi = kaynak.RaporTarihi;
            degisti = true;
        }
    }
    // A new report number on the tests is part of the workbook: it must not be lost at closing.
    if (degisti) d.DosyaDegisti = true;
}

bool RaporTarihiGecerli(const QString& metin) {
    const QString t = metin.trimmed();
    // A blank date is accepted.
    if (t.isEmpty()) return true;
    static const QRegularExpression bicim(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = bicim.match(t);
    if (!m.hasMatch()) return false;
    int yil = m.captured(3).toInt();
    // Example: "5/3/26" is read as day 5, month 3, 2026. QDate then rejects days that do not
    // exist, such as "31.04.2026", which the pattern alone lets through.
    if (m.captured(3).size() == 2) yil += 2000;
    return QDate(yil, m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

} // namespace kts::refdata
