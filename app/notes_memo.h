#pragma once
// The limits of the notes memo. A save keeps one note line per record, each a string[110] of
// Windows-1254 text; the memo takes ten lines and 2000 characters as the operator types, more when
// the workbook it shows brought more. What the memo cannot keep is refused as it is typed or
// pasted, with the reason shown beside the memo, so that nothing is cut or changed unseen.
#include "model/workbook.h"

#include <QString>
#include <QStringList>

namespace kts::app {

struct NotSiniri {
    int satir = NotSatirSiniri;
    int karakter = 2000; // the memo's maximum length
    static constexpr int SatirUzunlugu = 110;

    // The limits for notes loaded from a workbook: never below the usual ones, never above what a
    // save can store.
    static NotSiniri Yuklenen(const QStringList& satirlar);
};

enum class NotSorunu { Yok, CokSatir, UzunSatir, CokKarakter, KodDisi };

struct NotDenetimi {
    NotSorunu sorun = NotSorunu::Yok;
    QString karakter; // for KodDisi: the character without a code
    bool ok() const { return sorun == NotSorunu::Yok; }
};

// Checks the memo's whole text against the limits.
NotDenetimi NotlariDenetle(const QString& metin, const NotSiniri& s);
// The reason shown beside the memo for a refused change, in the language `dil` (1 Turkish).
QString NotSorunuMetni(const NotDenetimi& n, const NotSiniri& s, int dil);
// The memo's counter: lines used of the limit.
QString NotSayaci(int satir, const NotSiniri& s, int dil);
// The memo's text as lines (a final line break starts no line).
QStringList NotSatirlariOf(const QString& metin);

} // namespace kts::app
