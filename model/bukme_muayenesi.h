#pragma once
// What the operator saw at the end of a bend test, and the mandrel the bar was bent over. The
// workbook's record has no fields of its own for them; they live in two spare texts that no other
// test type of the bend page uses, so that the file keeps its layout and the older program reads
// it unchanged:
//   Malzeme_yedek3        the bend angle and the visual verdict: "yok;180" (no cracks at 180
//                         degrees), "var;90" (cracks at 90 degrees), ";180" (180 degrees set, not
//                         judged yet); empty when neither
//   Malzeme_CeneUzunlugu  the mandrel diameter in mm ("48"); empty when not given
// The numbers are written with a point, whatever the locale.
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <optional>

namespace kts {

enum class BukmeSonucu {
    Yok,       // not judged (the question was not answered, or the test has not ended)
    Catlaksiz, // no cracks visible on the outside of the bend
    Catlakli,  // cracks
};

struct BukmeMuayenesi {
    BukmeSonucu sonuc = BukmeSonucu::Yok;
    std::optional<double> aci; // the bend angle reached, degrees
};

namespace bukme_detay {
inline std::optional<double> sayi(const QString& metin) {
    bool ok = false;
    const double v = metin.trimmed().toDouble(&ok); // C locale: a point
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}
inline QString metin(double v) {
    return QString::number(v, 'g', 6);
}
} // namespace bukme_detay

inline BukmeMuayenesi BukmeMuayenesiOku(const KayitData& R) {
    BukmeMuayenesi m;
    const QStringList p = R.Malzeme_yedek3.str().split(QLatin1Char(';'));
    if (p.size() != 2) return {}; // anything else (an older program's bytes) is neither
    if (p[0] == QLatin1String("yok"))
        m.sonuc = BukmeSonucu::Catlaksiz;
    else if (p[0] == QLatin1String("var"))
        m.sonuc = BukmeSonucu::Catlakli;
    else if (!p[0].isEmpty())
        return {};
    m.aci = bukme_detay::sayi(p[1]);
    return m;
}

inline void BukmeMuayenesiYaz(KayitData& R, const BukmeMuayenesi& m) {
    const bool aci = m.aci && *m.aci > 0 && *m.aci <= 360;
    if (m.sonuc == BukmeSonucu::Yok && !aci) {
        R.Malzeme_yedek3 = QString();
        return;
    }
    QString s = m.sonuc == BukmeSonucu::Catlaksiz  ? QStringLiteral("yok")
                : m.sonuc == BukmeSonucu::Catlakli ? QStringLiteral("var")
                                                   : QString();
    s += QLatin1Char(';');
    if (aci) s += bukme_detay::metin(*m.aci);
    R.Malzeme_yedek3 = s;
}

inline std::optional<double> MandrelCapi(const KayitData& R) {
    return bukme_detay::sayi(R.Malzeme_CeneUzunlugu.str());
}

inline void MandrelCapiYaz(KayitData& R, std::optional<double> cap) {
    R.Malzeme_CeneUzunlugu = cap && *cap > 0 && *cap < 1e6 ? bukme_detay::metin(*cap) : QString();
}

} // namespace kts
