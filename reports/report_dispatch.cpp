/*
 * Picks the report kind from the working record's test type and specimen shape, cleans a print
 * request and hands it to the single drawing function of that kind. RaporCiz first cuts each
 * page's selection to filled slots and the notes to what a page prints. For a signing issuer it
 * then wraps the canvas in a KarekodCanvas before dispatching through RaporCizTuru. A type without
 * a report yields a result whose hata holds RaporYokMesaji.
 */
#include "reports/report_dispatch.h"

#include "i18n/labels.h"
#include "model/test_types.h"
#include "reports/report_kinds.h"
#include "reports/signed_qr.h"

#include <memory>

namespace kts::reports {

RaporTuru RaporTuruBul(const Definitions& d) {
    const TestTuru& tur = SecilenTur(d);
    // Bit 2 of the specimen type marks a flat specimen. The rectangular report is chosen only when
    // the type's table entry also allows it (dortgenRaporu).
    const bool dortgen = (d.Cekme_Calisan.Mlz.NumuneTip & 2) != 0;
    return tur.dortgenRaporu && dortgen ? RaporTuru::Dortgen : tur.rapor;
}

QVector<int> RaporSayfalari(RaporTuru tur) {
    if (tur == RaporTuru::Hasir) return {1, 2};
    if (tur == RaporTuru::Yok) return {};
    return {1};
}

QStringList RaporNotlari(const QStringList& satirlar) {
    QStringList notlar = satirlar.mid(0, RaporNotSatiri);
    for (QString& satir : notlar)
        satir.truncate(RaporNotUzunlugu);
    return notlar;
}

QString RaporYokMesaji(const Definitions& d) {
    const bool en = d.DilSecenek == 2;
    switch (RaporTuruBul(d)) {
    case RaporTuru::Yok:
        return en ? QStringLiteral("Choose a test type first; there is nothing to print.")
                  : QStringLiteral("Önce bir test türü seçin; basılacak rapor yok.");
    default:
        return {};
    }
}

static RaporSonucu RaporCizTuru(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& temiz,
                                RaporTuru tur);

RaporSonucu RaporCiz(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    const RaporTuru tur = RaporTuruBul(d);
    RaporIstegi temiz = istek;
    for (int s = 1; s <= 3; ++s)
        temiz.secim[s] = GecerliSecim(d, s, istek.secim[s]);
    // Index 0 of the selection array is unused, so it is cleared before any report sees it.
    temiz.secim[0] = 0;
    temiz.notlar = RaporNotlari(istek.notlar);
    // A signed page is drawn through the canvas that keeps what the page printed and where.
    std::unique_ptr<KarekodCanvas> imzali;
    // The bend report and the no-report case are never wrapped, so they get no signing canvas even
    // when an issuer is given.
    if (istek.veren && tur != RaporTuru::Bukme && tur != RaporTuru::Yok)
        imzali = std::make_unique<KarekodCanvas>(canvas, *istek.veren, temiz.secim);
    // The wrapping canvas lives in the local unique_ptr and is released when RaporCiz returns,
    // after the page has been drawn through it.
    return RaporCizTuru(imzali ? *imzali : canvas, d, temiz, tur);
}

static RaporSonucu RaporCizTuru(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& temiz,
                                RaporTuru tur) {
    switch (tur) {
    case RaporTuru::Cekme:
        return CekmeRaporu(canvas, d, temiz);
    case RaporTuru::Dortgen:
        return DortgenRaporu(canvas, d, temiz);
    case RaporTuru::Ibob:
        return IbobRaporu(canvas, d, temiz);
    case RaporTuru::Hasir:
        return HasirRaporu(canvas, d, temiz);
    case RaporTuru::ISO8981:
        return ISO8981Raporu(canvas, d, temiz);
    case RaporTuru::ISO8982:
        return ISO8982Raporu(canvas, d, temiz);
    case RaporTuru::Bukme:
        return BukmeRaporu(canvas, d, temiz);
    case RaporTuru::Yok:
        break;
    }
    // Reached for RaporTuru::Yok, which breaks out of the switch; hata then carries the reason.
    RaporSonucu r;
    r.hata = RaporYokMesaji(d);
    return r;
}

} // namespace kts::reports
