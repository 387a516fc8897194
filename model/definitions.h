#pragma once
// The program's shared state: what the workbook, material and configuration files hold while the
// program works on them, and the little that several layers share (see Definitions). The program
// owns exactly one Definitions; every window and routine gets it by reference, and every test builds
// its own.
#include "model/array1.h"
#include "model/records.h"
#include "model/short_string.h"

#include <QChar>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace kts {

// The configuration held in memory; the file stores it line by line (see config.h).
struct ConfigData {
    Byte TestTipi = 0;
    Byte CommByte = 0;
    ShortString<50> TestSekme0{}, TestSekme1{}, TestSekme2{};
    ShortString<50> FirmaAdi1{}, FirmaAdi2{};
    ShortString<50> Yetkili1_Unvan{}, Yetkili1_Adi{}, Yetkili2_Unvan{}, Yetkili2_Adi{}, Yetkili3_Unvan{},
        Yetkili3_Adi{};
    ShortString<50> piston{}, kanal{};
    ShortString<50> KirilmaOrani{};
    ShortString<50> Kapasite1{}, Kapasite2{};
    ShortString<50> ayar{};
    ShortString<50> SecilenTestGrubu{};
    ShortString<50> CommPort{};
    ShortString<50> yedek6{};
    ShortString<50> DatDosyaAdi{};
    ShortString<50> Resim1{}, Resim2{}, Resim3{};
    Array0<ShortString<50>, 7> Katki{};   // Katki0..Katki6
    Array0<ShortString<50>, 16> Beton{};  // Beton0..Beton15
    ShortString<50> FirmaAdres{}, FirmaTelefon{}, FirmaWebMail{};
    ShortString<50> DilSecStr{};
    ShortString<50> MalzemeDosyaAdi{};
    ShortString<50> dru_dosya{};
    ShortString<50> CokluGrafik{};
    ShortString<50> BRNNU{};
    ShortString<50> YIBFNU{};
    ShortString<50> LABKODNU{};
    ShortString<50> DortgenselDosyaAdi{};
    ShortString<50> ISO8981DosyaAdi{};
    // The test archive's connection: a SQLite file or a PostgreSQL URI, never a password; empty is
    // the default file in the working folder. The file keeps it in the lines after 61 (which the
    // older program reads and ignores), written only when it is set.
    QString ArchiveConnection;
    // The laboratory signing key's file; empty is kts812.key in the working folder. Kept in the four
    // lines after the archive connection's, written only when it is set.
    QString KeyFile;
    // The laboratory's decision rule for verdicts: "simple" (the default, also when empty),
    // "guarded" or "four" (eval/decision.h's names). Kept in the line after the key file's four,
    // written only when it is not the default.
    QString DecisionRule;
};
// The longest archive connection the configuration keeps (four lines of 50 characters).
inline constexpr int ArchiveConnectionMax = 200;
// The longest key file path the configuration keeps (four lines of 50 characters).
inline constexpr int KeyFileMax = 200;

// Why the one path that writes a test's results changed a stored value.
// PressOverdue: not a value but the operator's reason for testing on a press whose verification is
// overdue (field "press-verification-overdue", the reason as the new value).
enum class ResultCause : Byte { TestEnd, FinalLength, ManualYield, SpecimenData, ReEvaluation, PressOverdue };

// A stored value of a test changed: reported by run/sonuclar, handed to the archive at the next save
// (which empties the list), dropped when another workbook is opened or a new one begun.
struct ResultChange {
    int page = 0, slot = 0;
    QString field; // the archive's stable name: "yield", "tensile", "elongation", ...
    QString oldValue, newValue;
    ResultCause cause = ResultCause::ReEvaluation;
    qint64 atMs = 0; // UTC milliseconds since the epoch
};

// The results table's selection: the page shown and the test chosen on it. The main window sets it
// (the new-test setup too, for the slot it fills); what acts on "the selected test" reads it (the
// new-test and specimen setup, the results table and chart, the print command's first tick, the
// manual yield pick, the press check before a start). Whether a test runs, and in
// which slot, is the run's own (run/kosu.h: calisiyor, sayfa, slot, with the sample number, the
// weld's break count and the nut's hold); the run gets the selection as arguments of BAŞLA.
struct TTest {
    Byte Tab = 1;   // selected page 1..3
    Byte Index = 0; // selected slot 1..30; 0 = none
};

// Serial receive ring with the last decoded frame (RdBuf), or the frame being sent (WrBuf).
struct TBufferRecord {
    Byte Error = 0;
    Byte Chk = 0;
    Byte DataType = 0;
    Cardinal Count = 0;
    Cardinal DataWord = 0;
    Integer Kanal1 = 0;
    Integer Kanal2 = 0;
    Integer Kanal3 = 0;
    Integer Kanal4 = 0;
    Cardinal Temp_Index = 0;
    Array0<Byte, 256> VeriBuf{};
    Array0<Byte, 256> Buffer{};
    Integer ToplamCount = 0;      // received bytes not yet consumed
    Integer WrIndex = 0;          // ring position of the next received byte
    Integer WrIndexReturned = 0;  // lap counter of WrIndex
    Integer RdIndex = 0;          // ring position of the first unconsumed byte
    Integer TempRdIndex = 0;      // parse cursor
    Integer RdIndexReturned = 0;
    Cardinal KayipBayt = 0;       // received bytes dropped because the ring was full
    Cardinal HataliCerceve = 0;   // frames dropped: bad checksum or digits
    Cardinal Temizlenme = 0;      // times the ring was cleared (frames decoded before are stale)
};

// Chart scaling state and curve colours, also read by the reports.
struct TGraph {
    Integer Width = 0, Height = 0, ClientWidth = 0, ClientHeight = 0;
    Array1<Integer, 31> Renk{};
    Integer Sure = 0;
    Integer Kapasite = 0;
    double Kesit = 0;
    Integer MaxKuvvet = 0, MaxSure = 0, MaxUzunluk = 0;
    bool KesitFarkli = false;
    Integer MaxY = 25, MaxX = 5;
    Integer AktifY = 0;
    QString Baslik;
    double DayanimCarpani = 0, DayanimBoleni = 0;
};

// Parameters of the start command; kept between tests, each preparation overwrites its own fields.
struct Uzak {
    Integer YuklemeHizi = 0;
    Integer Params1 = 0;
    Integer Params2 = 0;
    Byte TestTipi = 0;
    Byte kanal = 0;
    Byte Piston = 0;
    ShortString<10> text1{};
    ShortString<10> text2{};
};

using Sayfa = Array1<KayitData, SlotSayisi>;
using Kitap = Array1<Sayfa, SayfaSayisi>;

// The program's identity text; its first 15 characters are the version tag of every saved record.
inline constexpr const char ProgramKimligi[] = "KTS812 V7.2.11_Cekme";
inline constexpr int VersionTagLength = 15;

// What is kept here, and why:
//  - the workbook (.kts): KTSKayit, its name KtsDosyaAdi, DosyaDegisti (unsaved changes), what the
//    reading found (KayitSayisi, OkunanVersion), the workbook's flags (Dosya_CekmeKirilma,
//    Dosya_KaynakKirilma: a test of it broke; YapiBilgisiAlindi, NumuneBilgisiAlindi,
//    MalzemeBilgisiAlindi: its site, specimen and material data were given; the journal keeps them
//    too), the working records Cekme_Calisan and Hasir_Calisan (the test type and the data the next
//    test starts from, the report's site and signatories; an open takes them from the workbook's
//    records), and ResultChanges (what changed of stored results, for the archive at the next save);
//  - the material file: Malzeme_Calisan and MalzemeDosyaAdi;
//  - the configuration (kts812.cfg): CfgKayit and CfgFileName, with what is worked out of them
//    (DilSecenek, ayarsayisi);
//  - what several layers share for the life of the program: the locale's separators; the results
//    table's selection (Test); the chart's scales and colours (Graph), which the run sets and the
//    chart and the reports read, and which curves the chart shows (Visible_dizi); the start command's
//    parameters (UzakData), which each test type's preparation fills for the start frame; the serial
//    receive ring (RdBuf), which the decoder fills, the session and the start and stop commands clear
//    and the window reads its loss counters from; the frame being sent (WrBuf); and the factor of the
//    press's capacity in the start report (KuvvetKatsayisi).
// What belongs to one window or one routine is kept there: the notes memo is the main window's (a
// print gets its lines in the request, the journal through the window), whether a test runs is the
// run's.
struct Definitions {
    Definitions();
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    // The workbook: KTSKayit[page][slot], pages 1..3, slots 1..31 (1..30 used).
    std::unique_ptr<Kitap> KTSKayitPtr;
    Kitap& KTSKayit;

    KayitData Cekme_Calisan{};
    KayitData Hasir_Calisan{};
    MalzemeRecord Malzeme_Calisan{};

    ConfigData CfgKayit;
    QString CfgFileName = QStringLiteral("kts812.cfg");
    QString MalzemeDosyaAdi;
    QString KtsDosyaAdi;
    Integer KayitSayisi = 0;
    ShortString<20> OkunanVersion{};
    bool DosyaDegisti = false;
    bool Dosya_CekmeKirilma = false;
    bool Dosya_KaynakKirilma = false;
    bool YapiBilgisiAlindi = false;
    bool NumuneBilgisiAlindi = false;
    bool MalzemeBilgisiAlindi = false;
    Integer DilSecenek = 1;
    Array0<bool, 33> Visible_dizi{};
    TGraph Graph;
    TBufferRecord RdBuf;
    TBufferRecord WrBuf;
    double KuvvetKatsayisi = 1.0;
    Uzak UzakData;
    Integer ayarsayisi = 0;
    TTest Test;
    // Changes of stored results since the last save, in order (see ResultChange).
    std::vector<ResultChange> ResultChanges;

    // The locale's separators, read once at the main window's first activation.
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';

    // Writes the version tag into PVersion of KTSKayit[Grup][Index].
    void ProgVersionYaz(int Grup, int Index);
    // Empties slot KTSKayit[GrupIndex][DeneyIndex].
    void KayitSil(int GrupIndex, int DeneyIndex);
    // Reset the working records (test type, break ratio and company data survive).
    void Cekme_CalisanSil();
    void Hasir_CalisanSil();
    // Clears all 93 slots.
    void TumKayitlariSil();
};

// The tag bytes "KTS812 V7.2.11_" into a PVersion field.
void VersionTagYaz(KayitData& r);

} // namespace kts
