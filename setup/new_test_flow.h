#pragma once
// Placing a new test into a slot, editing a test's specimen data, deleting a test, and the standard
// text of the main window. The flow works on the Definitions and reaches the screen only through
// KurulumBaglantisi (windows, results table) and platform::Dialogs (questions and notices), so that
// tests script it without a window.
#include "model/definitions.h"
#include "model/test_types.h"

#include <QString>

namespace kts::platform {
class Dialogs;
}

namespace kts::setup {

// The specimen windows of the test types (the table of test types says which one a page asks).
using kts::NumunePenceresi;

// What the flow asks of the program's windows.
class KurulumBaglantisi {
public:
    virtual ~KurulumBaglantisi() = default;
    // Building and material data. Each returns whether the data were taken; the window sets
    // YapiBilgisiAlindi / MalzemeBilgisiAlindi (and the working records' data) itself.
    virtual bool YapiBilgileriAl() = 0;
    virtual bool MalzemeBilgileriAl() = 0;
    // Shows a specimen window modally for test `index` of page `grup`; true when it was confirmed,
    // and only then has it written its working record.
    virtual bool NumuneBilgiAl(NumunePenceresi pencere, int grup, int index) = 0;
    // The active page tab plus 1.
    virtual int AktifSayfa() const = 0;
    // Marks the slot set up, date-stamps it and redraws its column.
    virtual void DeneySetEt(int grup, int index) = 0;
    // After a delete: empties the value displays and redraws the page.
    virtual void SilmedenSonra() = 0;
    virtual void Bip() = 0;
};

class YeniTest {
public:
    YeniTest(Definitions& d, platform::Dialogs& dialogs, KurulumBaglantisi& baglanti);

    // Main-window commands.
    void BYeniTestClick();
    void BTestSilClick();
    void NumuneBilgileriClick();
    // Leaving the standard field: `metin` is its text, `duzenlendi` whether the operator edited it.
    // Returns whether anything was written.
    bool NCalisan_Edit3Exit(const QString& metin, bool duzenlendi);

    // The per-type routines. With DeneyYaz the routine loads the selected slot first and writes the
    // confirmed test back into it. Each returns whether its window was confirmed.
    bool CelikCekmeBilgileriAl(bool DeneyYaz);
    bool IBOBULONBilgileriAl(bool DeneyYaz);
    bool BukmeBilgilerial(bool DeneyYaz);
    bool HasirCekmeBilgileriAl(bool DeneyYaz);
    // The ISO routines carry their own overwrite question and commit.
    bool ISO8981BilgileriAl();
    bool ISO8982BilgileriAl();

    // The overwrite question for an occupied slot; true to go on (an empty slot needs no question).
    bool UzerineYazilsinmi(Byte kayitDolu);
    // Commit: working record into the selected slot, marked set up.
    void DeneyiYaz(KayitData& calisan);

private:
    enum class Kaynak { YeniTest, Duzenleme };
    bool Cekme(bool DeneyYaz, NumunePenceresi pencere, Kaynak kaynak);
    bool Hasir(bool DeneyYaz, Kaynak kaynak);
    bool ISO(NumunePenceresi pencere, bool somun);
    bool ISODuzenle(NumunePenceresi pencere);
    void FirmaBilgileriniKopyala(KayitData& r) const;
    void KodlariKopyala();
    bool SlotSecili() const;
    KayitData& Slot();
    bool Turkce() const { return d_.DilSecenek != 2; }

    Definitions& d_;
    platform::Dialogs& dialogs_;
    KurulumBaglantisi& b_;
};

// Clears a record's results (peak force, final length, elongations, yield, tensile strength and
// their ratios, the one list of them) or its four sample channels.
void SonuclariSil(KayitData& r);
void OrnekleriSil(KayitData& r);

} // namespace kts::setup
