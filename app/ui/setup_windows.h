#pragma once
// The new-test flow's windows in the program: the specimen windows of setup/, and the seam to the
// building and material windows of the reference data.
#include "setup/new_test_flow.h"

#include <functional>

namespace kts::platform {
class Dialogs;
}
namespace kts::setup::ui {
class TCekmeBilgiAl;
class TIboBilgiAl;
class TBukmeBilgiAl;
class THasirKaynakDBilgiAl;
class TISO8981BilgiAl;
class TISO8982BilgiAl;
} // namespace kts::setup::ui

namespace kts::app::ui {

class TKTS812AppForm;

class KurulumPencereleri : public setup::KurulumBaglantisi {
public:
    KurulumPencereleri(TKTS812AppForm& form, Definitions& d, platform::Dialogs& dialogs);

    // ---- ADAPTER: reference data ---------------------------------------------------------------
    // The building and the material windows (refdata/). The program sets these when it creates
    // those windows; each shows its window modally and returns whether the data were taken, having
    // set YapiBilgisiAlindi / MalzemeBilgisiAlindi and the working records' data. Until they are
    // set, the flow says that the windows are not available and goes no further.
    std::function<bool()> YapiPenceresi;
    std::function<bool()> MalzemePenceresi;
    // ------------------------------------------------------------------------------------------------

    bool YapiBilgileriAl() override;
    bool MalzemeBilgileriAl() override;
    bool NumuneBilgiAl(setup::NumunePenceresi pencere, int grup, int index) override;
    int AktifSayfa() const override;
    void DeneySetEt(int grup, int index) override;
    void SilmedenSonra() override;
    void Bip() override;

    // The specimen windows, children of the main window, created once.
    setup::ui::TCekmeBilgiAl* CekmeBilgiAl;
    setup::ui::TIboBilgiAl* IboBilgiAl;
    setup::ui::TBukmeBilgiAl* BukmeBilgiAl;
    setup::ui::THasirKaynakDBilgiAl* HasirKaynakDBilgiAl;
    setup::ui::TISO8982BilgiAl* ISO8982BilgiAl;
    setup::ui::TISO8981BilgiAl* ISO8981BilgiAl;

private:
    bool Yok(const QString& tr, const QString& en);

    TKTS812AppForm& form_;
    Definitions& d_;
    platform::Dialogs& dialogs_;
};

} // namespace kts::app::ui
