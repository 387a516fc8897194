#pragma once
// The company details and the report number: what the company window and the report-number window
// take from the configuration and give back to it and to the working records.
#include "model/definitions.h"

#include <QString>

namespace kts::refdata {

// The company window's fields as typed.
struct FirmaFormu {
    QString Resim1, Resim2;
    QString FirmaAdi1, FirmaAdi2, FirmaAdres, FirmaTelefon, FirmaWebMail;
    QString Yetkili1_Unvan, Yetkili1_Adi, Yetkili2_Unvan, Yetkili2_Adi, Yetkili3_Unvan, Yetkili3_Adi;
    QString TestSekme0, TestSekme1, TestSekme2;
    QString BRNNU, YIBFNU, LABKODNU;
    bool dru_dosya = false;
    bool CokluGrafik = false;
};

// Entry limits: the fields of the configuration and of the records that keep them.
namespace FirmaSiniri {
constexpr int Logo = 25;
constexpr int Firma = 50;
constexpr int Yetkili = 30;
constexpr int Sekme = 20; // TestSayfa1..3 of the records
constexpr int Kod = 20;   // BRN_1 + BRN_2, LABKOD_1 + LABKOD_2
constexpr int YIBF = 30;  // YIBF_NU
} // namespace FirmaSiniri

// The fields as the window shows them when it opens.
FirmaFormu FirmaFormuDoldur(const ConfigData& c);

// After the company window: with `FirmaOk` the texts go into the configuration and the company block
// into both working records; in every case the two report options and the laboratory codes are taken.
void FirmaBilgileriAktar(Definitions& d, const FirmaFormu& f, bool FirmaOk);

// A code of up to 20 characters into its two 10-character halves.
void KodBol(const QString& kod, ShortString<10>& k1, ShortString<10>& k2);

// The report-number window: the texts it opens with (the working records', else `sonNo`/`sonTarih`,
// what it showed last time), and the texts taken over into the working records and the tests of
// pages 1 and 2.
struct RaporAlanlari {
    QString RaporNumarasi, RaporTarihi;
};
RaporAlanlari RaporAlanlariDoldur(const Definitions& d, const RaporAlanlari& son);
// Whether a report date can be printed on a certificate: empty, or a day that exists written as
// day.month.year ("." "/" or "-" between them; a two-digit year is 20xx). "32.13.2026" is not.
bool RaporTarihiGecerli(const QString& metin);
void RaporNumarasiYaz(Definitions& d, const RaporAlanlari& r);

} // namespace kts::refdata
