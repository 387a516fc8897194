#pragma once
// The results table of the main window as data: the texts of its 32 x 18 cells, the header routine
// of each test type and the column routines that fill one column from one record. The column
// routines only format what the record holds (its results are written by run/sonuclar.h), hand the
// record's note line to the notes memo and its stored curve to the chart; those go through
// TabloBaglantisi so that the routines run without widgets.
#include "eval/verdict.h"
#include "model/definitions.h"
#include "model/numbers.h"
#include "model/stored_results.h"
#include "model/test_types.h"

#include <QString>
#include <array>
#include <optional>

namespace kts::app {

inline constexpr int TabloSatirSayisi = 19; // rows 0..18, row 0 holds the column headers
// The last row: each test's verdict against its grade. Every row above it is some type's value.
inline constexpr int KararSatiri = TabloSatirSayisi - 1;
inline constexpr int TabloSutunSayisi = 32; // columns 0..31; column c >= 2 shows slot c - 1

// What a judged cell says beside its text: the verdict (its colour) and how it was reached.
struct HucreKarari {
    eval::Verdict karar = eval::Verdict::CannotDecide;
    QString ipucu; // the limit and the rule, or why nothing could be decided
};

// The cell texts, addressed as the grid addresses them: (column, row), and the verdicts of the
// judged cells.
class Izgara {
public:
    QString& operator()(int sutun, int satir);
    const QString& operator()(int sutun, int satir) const;
    const std::optional<HucreKarari>& karar(int sutun, int satir) const;
    void KararYaz(int sutun, int satir, std::optional<HucreKarari> k);
    // Empties rows r1..r2 of a column, their verdicts too.
    void SutunBosalt(int sutun, int r1, int r2);
    void Temizle();

private:
    std::array<QString, TabloSatirSayisi * TabloSutunSayisi> h_{};
    std::array<std::optional<HucreKarari>, TabloSatirSayisi * TabloSutunSayisi> k_{};
};

// Which header and column routines draw a page: the results kind the table of test types gives it.
using TabloTuru = SonucTuru;
TabloTuru TabloTuruBul(const Definitions& d, int Grup);
// The row that shows a judged property on a type's table (as its header routine lays it out);
// nullopt when the table has no row for it (its verdict still counts in the verdict line).
std::optional<int> KararSatiriBul(TabloTuru tur, eval::Property p);
// The tooltip of a judged cell: "Sınır: en az 420 N/mm2 (B420C); 470,00 ≥ 420 → uygun", or why
// nothing was decided. `birim` is the row's unit, `malzeme` the grade.
QString KararIpucu(const eval::Judgement& j, const QString& birim, const QString& malzeme, int dil,
                   const Ayiraclar& a);

// How a stored curve is drawn (the three point routines of the chart page).
enum class EgriTuru { Cetvel, Zaman, ISO8982 };

// What the table routines change outside the grid.
class TabloBaglantisi {
public:
    virtual ~TabloBaglantisi() = default;
    // NCalisan_Edit1..5 (satir 1..5).
    virtual void BilgiYaz(int satir, const QString& metin) = 0;
    // Appends a line to the notes memo.
    virtual void NotEkle(const QString& satir) = 0;
    // One stored point of slot `slot`.
    virtual void EgriNoktasi(EgriTuru tur, int slot, double x, double y) = 0;
};

// What a header routine asks of the window besides the grid. Which menu items that enables is the
// enabling table's to say (app/control_table.h).
struct BaslikAyarlari {
    bool akmaTikla = true;                           // the page offers the manual yield (AkmaTikla)
    bool dayanimGoster = true;                       // NDayanimDisplay and NKanal2Display shown
    // Caption of NDayanimDisplay, with the unit of what it shows; nullopt: "Dayanım(N/mm2)".
    std::optional<QString> dayanimBaslik;
    bool yapiVeNumune = true;                        // the page has building and specimen details
    QString yapiBaslik;                              // new caption of YapiBilgileri; empty: unchanged
    std::optional<bool> edit1Duzenlenebilir;         // NCalisan_Edit1 editable; nullopt: unchanged
    std::optional<std::array<QString, 5>> etiketler; // LCalisan_Label1..5; nullopt: unchanged
    std::array<std::optional<QString>, 5> bilgi;     // NCalisan_Edit1..5; nullopt: unchanged
    QString solEksen, altEksen;                      // axis titles
    std::optional<QString> sagEksen;                 // nullopt: unchanged
};

// The header and column routines over one Definitions and one grid.
class SonucTablosu {
public:
    SonucTablosu(Definitions& d, Izgara& izgara, TabloBaglantisi& baglanti);

    // The caption of the tab in view; written into cell (0, 0).
    void setSekmeBasligi(const QString& b) { sekmeBasligi_ = b; }
    const QString& sekmeBasligi() const { return sekmeBasligi_; }

    // Header routines: row captions and units, and the window settings of the type.
    BaslikAyarlari TMCelikCekme();
    BaslikAyarlari TMIbobulon();
    BaslikAyarlari TMHCekme();
    BaslikAyarlari TMHKaynak();
    BaslikAyarlari TMISO8981();
    BaslikAyarlari TMISO8982();
    BaslikAyarlari TMCelikBukme();
    // The header routine of a results kind (a page without a type gets the rebar header).
    BaslikAyarlari TMBaslik(TabloTuru tur);

    // Column routines for page Grup (1..3), slot GrupIndex (1..30).
    void CelikCekmeTablosuYaz(int Grup, int GrupIndex);
    void IbobulonTablosuYaz(int Grup, int GrupIndex);
    void HCekmeTablosuYaz(int Grup, int GrupIndex);
    void HKaynakTablosuYaz(int Grup, int GrupIndex);
    void ISO8981TablosuYaz(int Grup, int GrupIndex);
    void ISO8982TablosuYaz(int Grup, int GrupIndex);
    void CelikBukmeTablosuYaz(int Grup, int GrupIndex);
    // Chooses the column routine by the type pair of the working records, then the column's
    // verdicts (the colours and the verdict line).
    void DeneyTablosuYaz(int Grup, int GrupIndex);
    // The verdicts of one column from the stored results (run/uygunluk.h): read, never written.
    void KararlariYaz(int Grup, int GrupIndex, TabloTuru tur);
    // The columns of page `sayfa` of the type in use once its header is written: the tests of the
    // page drawn, on a single-page type the empty slots' columns emptied.
    void SayfaSutunlariniYaz(int sayfa);

    // The header-row part of the column selection: "[Test4]" on the chosen column, "Test<k>" on
    // the others; with a column outside 2..31, "Test <k>" everywhere. Returns the status text
    // ("Test4 seçildi") or an empty text when nothing was selected.
    QString BaslikSatiriniYaz(int sutun);

    // Marks the slot set up and redraws its column. `sayfaBasligi` is the caption of the tab of
    // the page, `tarih` the current date in the short date format.
    void DeneySetEt(int Grup, int GrupIndex, const QString& sayfaBasligi, const QString& tarih);

private:
    QString F(const char* desen, double v) const;
    // A stored result (model/stored_results.h); empty when it does not exist.
    QString F(const char* desen, const StoredValue& v) const;
    BaslikAyarlari CekmeAyarlari() const;
    // Steps 1 to 3 shared by most column routines (the tail cut is done once when a test ends,
    // see run/results.h); false when the slot is empty.
    bool Ortak(const KayitData& R, int sutun);
    void NotVeEgri(const KayitData& R, int slot, EgriTuru tur, bool notEkle);
    void Egri(const KayitData& R, int slot, EgriTuru tur);
    void Ekle(int satir, const QString& baslik, const QString& birim);
    // The caption of the verdict line on the types that have one, empty on the others.
    void KararBasligi(bool var);
    // The material's characteristic yield; an empty text becomes "400" first. nullopt when the
    // text is not a positive number.
    void CekmeSatiri(const KayitData& R, int c);
    bool HasirTipi() const;
    // Row r of the main window's and of the rebar tension label tables, in the current language.
    QString MainFormEtiketi(int r) const;
    QString DemirCekmeEtiketi(int r) const;

    Definitions& d_;
    Izgara& g_;
    TabloBaglantisi& b_;
    QString sekmeBasligi_;
};

// The surface text of a mesh rig (TechizatTipi) and the junction text (NumuneSekli).
QString YuzeyMetni(int techizatTipi);
QString BirlesimMetni(int numuneSekli);

} // namespace kts::app
