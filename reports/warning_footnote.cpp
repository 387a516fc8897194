/*
 * Collects the warnings on each finished test's printed curve values and the press's verification
 * marks, and turns them into a mark beside the test and footnote lines under the table. uyarilar
 * builds the whole text for one slot. UyariIsareti only checks whether that text is empty, while
 * UyariDipnotlari and UyariDipnotlariniYaz list it for each selected test.
 */
#include "reports/warning_footnote.h"

#include "eval/press_check.h"
#include "eval/warning_texts.h"
#include "run/sonuclar.h"

namespace kts::reports {

namespace {

bool gecerli(int sayfa, int slot) {
    return sayfa >= 1 && sayfa <= SayfaSayisi && slot >= 1 && slot <= KullanilanSlot;
}

// "Re: ...; Agt: ..." for the printed values of one finished test; empty without a warning.
QString uyarilar(const Definitions& d, int sayfa, int slot, bool en, unsigned yazilan) {
    if (!gecerli(sayfa, slot)) return {};
    const KayitData& R = d.KTSKayit[sayfa][slot];
    // An unfinished test carries no warning, not even the press's marks.
    if (!(R.KayitDolu & KayitBitti)) return {};
    // The press's verification as the test's start found it: overdue, or the maximum force below
    // what the press was verified for.
    QStringList parcalar = eval::pressMarkTexts(eval::readPressMark(R), R.KKuvveti, en);
    const eval::Evaluation ev = run::Degerlendir(d, sayfa, R);
    // A force-only evaluation, or a page that prints no curve value, keeps only the press's marks.
    if (ev.kind == eval::Kind::ForceOnly || yazilan == YazilanYok) return parcalar.join(QStringLiteral("; "));
    const QString girdi = eval::plausibilityText(ev, en);
    if (!girdi.isEmpty()) parcalar << girdi;
    auto ekle = [&](const char* ad, const eval::Value& v) {
        const QStringList w = eval::warningTexts(v, en);
        if (!w.isEmpty())
            parcalar << QStringLiteral("%1: %2").arg(QLatin1String(ad), w.join(QStringLiteral("; ")));
    };
    // A yield the operator entered by hand is not checked for curve warnings.
    if ((yazilan & YazilanRe) && run::AkmaKaynagiOku(R) != run::AkmaKaynagi::Elle) ekle("Re", ev.Re);
    if (yazilan & YazilanRm) ekle("Rm", ev.Rm);
    if (yazilan & YazilanAgt) ekle("Agt", ev.Agt);
    return parcalar.join(QStringLiteral("; "));
}

} // namespace

QString UyariIsareti(const Definitions& d, int sayfa, int slot, unsigned yazilan) {
    // The Turkish text is built only to test whether it is empty.
    return uyarilar(d, sayfa, slot, false, yazilan).isEmpty() ? QString() : QString::fromLatin1(UyariIsaretMetni);
}

QStringList UyariDipnotlari(const Definitions& d, int sayfa, Secim secim, bool en, unsigned yazilan) {
    QStringList s;
    for (int k : SeciliSlotlar(GecerliSecim(d, sayfa, secim))) {
        const QString u = uyarilar(d, sayfa, k, en, yazilan);
        if (u.isEmpty()) continue;
        s << QStringLiteral("%1 %2 %3 — %4")
                 .arg(QLatin1String(UyariIsaretMetni), QString::fromUtf8(en ? "Test" : "Deney"))
                 .arg(k)
                 .arg(u);
    }
    return s;
}

void UyariDipnotlariniYaz(ReportPage& p, int sayfa, Secim secim, unsigned yazilan) {
    const QStringList satirlar = UyariDipnotlari(p.d, sayfa, secim, p.dil() == 2, yazilan);
    if (satirlar.isEmpty()) return;
    p.font(6, false);
    const int satir = p.CYuks + p.CYuks / 4;
    // Adds a third of a line before the first footnote, with the same 1.25-line step as the
    // verdict block.
    p.Y += p.CYuks / 3;
    for (const QString& s : satirlar) {
        p.yaz(p.X0 + 2, p.Y, s, p.XGen - 4);
        p.Y += satir;
    }
}

} // namespace kts::reports
