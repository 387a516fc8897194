#include "model/test_types.h"

namespace kts {

QString StandartMetni(const TestTuru& t, int dil) {
    if (t.standartTablosu) return (*t.standartTablosu)(t.standartSatiri, dil);
    return QString::fromUtf8(t.standart);
}

} // namespace kts
