#include "model/test_types.h"

namespace kts {

QString StandartMetni(const TestTuru& t, int dil) {
    if (t.standartTablosu) return (*t.standartTablosu)(t.standartSatiri, dil);
    return QString::fromUtf8(t.standart);
}

QString TurAdi(const TestTuru& t, int dil) {
    if (dil == 2 && *t.ingilizceAd) return QString::fromUtf8(t.ingilizceAd);
    return StandartMetni(t, dil).simplified();
}

QString HasirTurAdi(const TestTuru& t, int dil) {
    if (dil == 2 && *t.hasirIngilizceAd) return QString::fromUtf8(t.hasirIngilizceAd);
    return QString::fromUtf8(t.hasirStandardi).simplified();
}

} // namespace kts
