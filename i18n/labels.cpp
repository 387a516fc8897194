#include "i18n/labels.h"

namespace kts::i18n {

QString EtiketTablosu::operator()(int row, int dil) const {
    if (row < 1 || row > count_) return {};
    const EtiketSatiri& r = rows_[row - 1];
    return QString::fromUtf8(dil == 2 ? r.en : r.tr);
}

} // namespace kts::i18n
