#pragma once
// A TS 708 rebar of 12 mm set up in slot 1 of page 1, as the specimen window leaves it: what the
// simulator runs in the integration tests.
#include "model/definitions.h"
#include "model/records.h"

#include <memory>

namespace kts::test {

inline std::unique_ptr<Definitions> KuruluDemirKitabi() {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = d->KTSKayit[1][1];
    R = d->Cekme_Calisan;
    R.KayitDolu = KayitKuruldu;
    R.TestTab = 1;
    R.TestIndex = 1;
    R.AnmaCapiB = 12;
    R.NumuneCapiB = 12;
    R.NumuneSekli = 1;
    R.KesitB = 113.1;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 113.1;
    R.IlkBoy = 120;
    R.Kirilma = 40;
    R.YuklemeHizi = 10;
    return d;
}

} // namespace kts::test
