/*
 * Shared drawing layer of all reports: slot selections, test-date spans, text fitting, the
 * laboratory header, the sample block, diameter groups, charts with their curves and labels,
 * notes, signatories, disclaimer and frame. A ReportPage holds the canvas, the workbook, the
 * running Y position and the line height CYuks, which font() resets on every size change, so code
 * must set the font before it measures. RaporuCiz fixes the order: basla sets margins and begins
 * the page, then the header, the report's own body, the optional signatories and disclaimer, the
 * frame and the QR code, and bitir ends the page. Warnings collect once each in the result through
 * uyar.
 */
#include "reports/report_page.h"

#include "reports/report_dispatch.h"
#include "reports/signed_qr.h"

#include "i18n/labels.h"
#include "model/numbers.h"
#include "model/test_types.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kts::reports {

using i18n::YaziciEtiketleri;

// Sets bit k-1 for each slot 1..30 whose record is filled; a page outside 1..SayfaSayisi gives an
// empty mask.
Secim DoluSlotlar(const Definitions& d, int sayfa) {
    if (sayfa < 1 || sayfa > SayfaSayisi) return 0;
    Secim m = 0;
    for (int k = 1; k <= 30; ++k)
        if (d.KTSKayit[sayfa][k].KayitDolu != 0) m |= Secim(1) << (k - 1);
    return m;
}

Secim GecerliSecim(const Definitions& d, int sayfa, Secim secim) {
    // A selected slot survives only when its record is filled: selection 0b111 with slot 2 empty
    // gives 0b101.
    return secim & DoluSlotlar(d, sayfa) & ((Secim(1) << 30) - 1);
}

// Slots come out 1-based and in ascending order: mask 0b101 gives {1, 3}.
QVector<int> SeciliSlotlar(Secim secim) {
    QVector<int> out;
    for (int k = 1; k <= 30; ++k)
        if (secim & (Secim(1) << (k - 1))) out.push_back(k);
    return out;
}

namespace {
// A stored test date (the short date of the computer that ran the test) as a date; invalid when it
// is none of the forms the program writes.
QDate tarihOku(const QString& metin) {
    const QString t = metin.trimmed();
    // Day-first forms are tried before M/d/yyyy, so an ambiguous slash date is read day first.
    for (const char* f :
         {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy", "M/d/yyyy", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDate g = QDate::fromString(t, QString::fromLatin1(f));
        if (g.isValid()) return g;
    }
    return {};
}
} // namespace

QString DeneyTarihleri(const Definitions& d, Secim sayfa1, Secim sayfa2) {
    QStringList metinler; // each date once, in slot order
    for (const auto& [sayfa, secim] : {std::pair<int, Secim>{1, sayfa1}, std::pair<int, Secim>{2, sayfa2}})
        for (int k : SeciliSlotlar(secim)) {
            const QString t = d.KTSKayit[sayfa][k].DeneyTarihi.str().trimmed();
            if (!t.isEmpty() && !metinler.contains(t)) metinler << t;
        }
    // No text or one distinct text is returned as stored; the result is empty when no selected
    // test has a date.
    if (metinler.size() <= 1) return metinler.value(0);
    QDate ilk, son;
    QString ilkMetin, sonMetin;
    for (const QString& t : metinler) {
        const QDate g = tarihOku(t);
        // A single unreadable text gives up the span: all distinct texts are listed, comma-joined,
        // in slot order.
        if (!g.isValid()) return metinler.join(QStringLiteral(", "));
        // The earliest and latest dates keep their stored texts, so the span prints the forms the
        // tests wrote.
        if (!ilk.isValid() || g < ilk) {
            ilk = g;
            ilkMetin = t;
        }
        if (!son.isValid() || g > son) {
            son = g;
            sonMetin = t;
        }
    }
    // Distinct texts of the same day, such as two formats, print only the first one met.
    return ilk == son ? ilkMetin : ilkMetin + QStringLiteral(" – ") + sonMetin;
}

// Negative sizes become 0. The client area is 19/20 of the box (width 200 gives ClientWidth 190),
// and Y0 is the bottom edge while Y1 is the top.
GrafikKutusu GrafikKutusu::At(int left, int top, int width, int height) {
    GrafikKutusu k;
    k.Width = std::max(0, width);
    k.Height = std::max(0, height);
    k.ClientWidth = (19 * k.Width) / 20;
    k.ClientHeight = (19 * k.Height) / 20;
    k.Graph1X0 = left;
    k.Graph1X1 = left + k.Width;
    k.Graph1Y1 = top;
    k.Graph1Y0 = top + k.Height;
    return k;
}

int Elliye(int v) {
    // Always strictly above v: 120 gives 150, 150 gives 200, and 0 gives 50.
    return (v / 50) * 50 + 50;
}

int OlcekDegeri(double v, bool yuvarla) {
    // Zero, negative and NaN give 0; values above 1e8 are capped before the int cast.
    if (!(v > 0)) return 0;
    if (v > 1e8) return 100000000;
    return static_cast<int>(yuvarla ? std::round(v) : std::trunc(v));
}

// ---------------------------------------------------------------------------------------------------

ReportPage::ReportPage(platform::Canvas& canvas, const Definitions& defs, const RaporIstegi& istek)
    : c(canvas), d(defs), notlar(istek.notlar) {}

QString ReportPage::tr(const char* turkce, const char* english) const {
    // Language 2 selects English; every other value prints the Turkish text.
    return QString::fromUtf8(dil() == 2 ? english : turkce);
}

QString ReportPage::etiket(int row) const {
    return YaziciEtiketleri(row, dil());
}

QString ReportPage::sayi(const char* desen, const StoredValue& v) const {
    // An empty stored value prints as an empty cell.
    return v ? sayi(desen, *v) : QString();
}

QString ReportPage::sayi(const char* desen, double v) const {
    // Formatted with the workbook's own decimal and thousand separators.
    return FormatFloat(QString::fromLatin1(desen), v, Ayiraclar{d.DecimalSeparator, d.ThousandSeparator});
}

QString ReportPage::isBasligi() const {
    // The default job title: the workbook's file name without its directory, followed by label 53.
    return QFileInfo(d.KtsDosyaAdi).fileName() + etiket(53);
}

void ReportPage::font(int pointSize, bool bold) {
    c.setFont(QString::fromLatin1(RaporFontu), pointSize, bold);
    // CYuks is remeasured on every font change; line spacing taken before a font call belongs to
    // the old size.
    CYuks = c.textHeight(QStringLiteral("X"));
}

bool ReportPage::basla(const QString& title) {
    // Margins in canvas units: 15 to 200 mm across and 13 to 287 mm down.
    X0 = platform::Canvas::Mm(15);
    XMax = platform::Canvas::Mm(200);
    Y0 = platform::Canvas::Mm(13);
    YMax = platform::Canvas::Mm(287);
    XGen = XMax - X0;
    YYuks = YMax - Y0;
    // If the page cannot begin, the canvas error is kept and the caller draws nothing.
    if (!c.beginPage(title)) {
        sonuc_.hata = c.errorText();
        return false;
    }
    font(12, true);
    c.setFontColor(platform::Canvas::Black);
    c.setBrush(platform::Canvas::Black, false);
    c.setPen(platform::Canvas::Black, 1);
    CUzunluk = 0;
    Y = Y0;
    return true;
}

bool ReportPage::bitir() {
    if (!c.endPage()) {
        sonuc_.hata = c.errorText();
        sonuc_.cizildi = false;
        return false;
    }
    // The page counts as drawn only when no earlier step set hata.
    sonuc_.cizildi = sonuc_.hata.isEmpty();
    // The shortening warning is added after cizildi is set and does not change it.
    if (kirpildi_)
        uyar(tr("Hücresine sığmayan metinler kısaltıldı (… ile biter).",
                "Texts too long for their cells were shortened (they end in …)."));
    return sonuc_.cizildi;
}

void ReportPage::uyar(const QString& metin) {
    // Duplicates are dropped, so a warning raised once per test still appears only once.
    if (!sonuc_.uyarilar.contains(metin)) sonuc_.uyarilar << metin;
}

// --- texts ------------------------------------------------------------------------------------------

QString ReportPage::sigdir(const QString& metin, int genislik) const {
    // Zero or negative width yields nothing, and text that fits comes back unchanged; otherwise a
    // binary search finds the longest prefix.
    if (genislik <= 0) return {};
    if (c.textWidth(metin) <= genislik) return metin;
    const QString son = QStringLiteral("…");
    // The longest prefix (without trailing spaces) that fits with the ellipsis.
    int lo = 0, hi = metin.size();
    while (lo < hi) {
        // The upper midpoint makes lo advance on success: lo 3 and hi 4 probe 4, so the loop
        // always ends.
        const int mid = (lo + hi + 1) / 2;
        if (c.textWidth(metin.left(mid).trimmed() + son) <= genislik)
            lo = mid;
        else
            hi = mid - 1;
    }
    // When no prefix fits, the ellipsis alone is returned, or nothing in a cell narrower than the
    // ellipsis.
    if (lo == 0) return c.textWidth(son) <= genislik ? son : QString();
    return metin.left(lo).trimmed() + son;
}

void ReportPage::yaz(int x, int y, const QString& metin, int genislik) {
    if (metin.isEmpty() || genislik <= 0) return;
    const QString s = sigdir(metin, genislik);
    // Any shortening marks the page, and bitir then adds one warning for all of them.
    if (s != metin) kirpildi_ = true;
    if (!s.isEmpty()) c.text(x, y, s);
}

void ReportPage::yazKucult(int x, int y, const QString& metin, int genislik, int enKucuk) {
    if (metin.isEmpty() || genislik <= 0) return;
    const int boy = c.fontSize();
    int b = boy;
    // Steps the size down one point at a time until the text fits or enKucuk is reached; whatever
    // still overflows is then shortened by yaz.
    while (b > enKucuk && c.textWidth(metin) > genislik)
        c.setFontSize(--b);
    yaz(x, y, metin, genislik);
    // The caller's font size is restored, so neighbouring cells keep the original size.
    if (b != boy) c.setFontSize(boy);
}

void ReportPage::ortala(int y, const QString& metin) {
    const QString s = sigdir(metin, XGen - 2);
    if (s != metin) kirpildi_ = true;
    // Centred on the printable width and shortened to XGen - 2 when too long.
    c.text(X0 + (XGen - c.textWidth(s)) / 2, y, s);
}

// --- header -----------------------------------------------------------------------------------------

void ReportPage::baslik(const KayitData* firma) {
    const int L = platform::Canvas::Mm(20);
    const ConfigData& cfg = d.CfgKayit;
    // A non-empty field of the given record wins; otherwise the configuration's text is used.
    const auto metin = [firma](const ShortString<50>& ayar, ShortString<75> KayitData::*alan) {
        return firma && !(firma->*alan).empty() ? (firma->*alan).str() : ayar.str();
    };
    auto logo = [&](const QString& dosya, const QRect& r) {
        if (dosya.trimmed().isEmpty()) return;
        // A missing file is skipped silently; only a file that exists but fails to draw raises a
        // warning.
        if (!QFileInfo(dosya).isFile()) return; // no file by that name: the logo is left out
        if (!c.picture(r, dosya))
            uyar(tr("Logo dosyası okunamadı, logo basılmadı: ",
                    "The logo file could not be read and was left out: ") +
                 dosya);
    };
    logo(cfg.Resim1.str(), QRect(QPoint(X0 + 10, Y0 + 10), QPoint(X0 + 10 + L, Y0 + 10 + L)));
    logo(cfg.Resim2.str(), QRect(QPoint(X0 + XGen - L - 30, Y0 + 10), QPoint(X0 + XGen - 10, Y0 + 20 + L)));

    // The laboratory lines stand between the logos.
    const int icGenislik = XGen - 2 * (L + 40);
    auto ortaSatir = [&](const QString& metin) {
        const QString s = sigdir(metin, icGenislik);
        if (s != metin) kirpildi_ = true;
        c.text(X0 + (XGen - c.textWidth(s)) / 2, Y, s);
    };
    Y = Y0 + 30;
    ortaSatir(metin(cfg.FirmaAdi1, &KayitData::FirmaAdi1));
    Y += (5 * CYuks) / 4;
    CUzunluk = 0;
    ortaSatir(metin(cfg.FirmaAdi2, &KayitData::FirmaAdi2));

    // From here the header uses 10 pt; UstBosluk and AltBosluk are taken from this line height and
    // remain in use by the report bodies after it.
    font(10, false);
    c.setPen(platform::Canvas::Black, 1);
    UstBosluk = CYuks / 5;
    AltBosluk = CYuks / 7;
    Y += CYuks + AltBosluk;
    ortaSatir(metin(cfg.FirmaAdres, &KayitData::FirmaAdres));
    Y += CYuks + AltBosluk;
    // The whole contact line: a cut e-mail address or web site reaches nobody. Only a line wider
    // than the room between the logos is shortened (and said so).
    ortaSatir(metin(cfg.FirmaTelefon, &KayitData::FirmaTelefon) + QStringLiteral("        ") +
              metin(cfg.FirmaWebMail, &KayitData::FirmaWebMail));
    Y += CYuks + AltBosluk;
    c.line(X0, Y, X0 + XGen, Y);
    Y += UstBosluk;
}

int ReportPage::numuneDegerX() const {
    // The value column starts about 4/22 of the width in, plus a fraction of a line.
    return X0 + (4 * XGen) / 22 + CYuks / 8 + CYuks / 4;
}

void ReportPage::numuneSatiri(const QString& label, const QString& deger, int sagSinir) {
    const int xL = X0 + CYuks / 8;
    const int xV = numuneDegerX();
    // A right limit of 0 or less means the value may run to the right margin.
    const int sag = sagSinir > 0 ? sagSinir : XMax;
    yaz(xL, Y, label, xV - xL - CYuks / 8);
    yaz(xV, Y, deger, sag - xV - CYuks / 4);
    Y += CYuks + AltBosluk;
}

QString ReportPage::haritaReferansi(const KayitData& r) {
    QStringList parcalar;
    for (const QString& p : {r.Pafta.str(), r.Ada.str(), r.Parsel.str()}) {
        const QString t = p.trimmed();
        // Empty parts and a bare "0" are skipped, so only the set fields are joined with " - ".
        if (!t.isEmpty() && t != QLatin1String("0")) parcalar << t;
    }
    return parcalar.join(QStringLiteral(" - "));
}

QString ReportPage::standartMetni(bool astm) const {
    const KayitData& w = d.Cekme_Calisan;
    QString s = astm ? i18n::DemirCekmeEtiketleri(47, dil()) : etiket(56);
    s += QStringLiteral(" - ");
    const Cardinal tip = w.Mlz.NumuneTip;
    // Bit 4 takes precedence over bit 2 when both are set; label 43 is used when neither bit is
    // set and the test is not an anchor bolt.
    if (tip & 4)
        s += etiket(80);
    else if (tip & 2)
        s += etiket(81);
    else if (w.TestTipi == TestTipleri::TS708_IBOB)
        s += etiket(80); // an anchor-bolt page whatever the grade's shape bits say
    else
        s += etiket(43);
    return s;
}

void ReportPage::deneyTarihiYaz(int x, int y, const QString& tarih) {
    const QString baslik = etiket(103);
    yaz(x, y, baslik, XMax - x);
    // The value starts after the measured width of the label, so a longer translation pushes it
    // right.
    const int xDeger = x + c.textWidth(baslik) + CYuks / 4;
    yaz(xDeger, y, QStringLiteral(": ") + tarih, XMax - xDeger - CYuks / 4);
}

void ReportPage::numuneBlogu(const QString& standart, const QString& deneyTarihi) {
    const KayitData& w = d.Cekme_Calisan;
    QString rapor = QStringLiteral(":  ") + w.RaporNumarasi.str();
    if (!w.RaporTarihi.str().isEmpty()) rapor += QStringLiteral(" / ") + w.RaporTarihi.str();
    // The date of the tests on the right of the report line (the report's own date is another).
    const int xTarih = X0 + (11 * XGen) / 21;
    deneyTarihiYaz(xTarih, Y, deneyTarihi);
    // The report line's value stops half a line before the test date, so the two do not overlap.
    numuneSatiri(etiket(54), rapor, xTarih - CYuks / 2);
    numuneSatiri(etiket(33), QStringLiteral(": ") + w.Sahibi.str());
    numuneSatiri(etiket(34), QStringLiteral(": ") + w.Adresi.str());
    // Inspection firm, and on the same line the map reference.
    const int xPafta = X0 + (12 * XGen) / 21 + CYuks / 8;
    const int xPaftaDeger = X0 + (15 * XGen) / 21 + CYuks / 4;
    // Y is saved because numuneSatiri advances it; the map reference is then written on that same
    // line.
    const int y = Y;
    numuneSatiri(etiket(35), QStringLiteral(": ") + w.DenetimFirmasi.str(), xPafta - CYuks / 2);
    yaz(xPafta, y, etiket(36), xPaftaDeger - xPafta - CYuks / 8);
    yaz(xPaftaDeger, y, QStringLiteral(": ") + haritaReferansi(w), XMax - xPaftaDeger - CYuks / 4);
    numuneSatiri(i18n::MainFormEtiketleri(101, dil()), QStringLiteral(": ") + w.KullanimYeri.str());
    numuneSatiri(etiket(40), QStringLiteral(": ") + standart);
}

// --- groups -----------------------------------------------------------------------------------------

CapGruplama CapaGoreGrupla(const Sayfa& sayfa, const QVector<int>& slotlar, int grupSayisi, int enCok) {
    // Each slot joins the first group whose diameter matches, or the first group whose boyut is 0.
    // When grupSayisi groups already hold other diameters, the slot goes to grupsuz, and a group
    // already holding enCok slots sends it to fazla. Slot order is kept throughout.
    CapGruplama out;
    for (int k : slotlar) {
        const double cap = sayfa[k].AnmaCapiB;
        auto g = std::find_if(out.gruplar.begin(), out.gruplar.end(),
                              [cap](const CapGrubu& G) { return G.boyut == 0 || G.boyut == cap; });
        if (g == out.gruplar.end()) {
            if (out.gruplar.size() >= grupSayisi) {
                out.grupsuz << k;
                continue;
            }
            out.gruplar.append(CapGrubu{});
            g = out.gruplar.end() - 1;
        }
        g->boyut = cap;
        if (g->slotlar.size() >= enCok)
            out.fazla << k;
        else
            g->slotlar << k;
    }
    return out;
}

void ReportPage::gruplariKur(Secim secim) {
    // Up to eight diameter groups of page 1, stored at grup[1..8]; grup[0] stays empty.
    const CapGruplama c = CapaGoreGrupla(d.KTSKayit[1], SeciliSlotlar(secim), 8);
    // Cleared first, so groups of an earlier call do not survive into this selection.
    grup = {};
    for (int g = 0; g < c.gruplar.size(); ++g)
        grup[g + 1] = c.gruplar[g];
    const QVector<int>& dokuzdanSonra = c.fazla;
    const QVector<int>& grupsuz = c.grupsuz;
    auto liste = [](const QVector<int>& v) {
        QStringList s;
        for (int k : v)
            s << QString::number(k);
        return s.join(QStringLiteral(", "));
    };
    if (!dokuzdanSonra.isEmpty())
        uyar(tr("Bir çap grubunda en çok dokuz eğri çizilir; eğrisi çizilmeyen testler: ",
                "A diameter group draws at most nine curves; tests without a curve: ") +
             liste(dokuzdanSonra));
    if (!grupsuz.isEmpty())
        uyar(tr("Grafikte en çok sekiz çap grubu vardır; eğrisi çizilmeyen testler: ",
                "The chart holds at most eight diameter groups; tests without a curve: ") +
             liste(grupsuz));
}

QVector<int> ReportPage::grupSlotlari(int g) const {
    QVector<int> out;
    // Groups are 1-based; an index outside 1..8 or an unused group gives an empty list.
    if (g < 1 || g > 8) return out;
    if (grup[g].boyut == 0) return out;
    return grup[g].slotlar;
}

int ReportPage::kullanilanGrup() const {
    int n = 0;
    for (int g = 1; g <= 8; ++g)
        if (grup[g].boyut != 0) ++n;
    return n;
}

// --- charts -----------------------------------------------------------------------------------------

int ReportPage::renk(int slot) const {
    // Slots outside 1..31 draw in black.
    if (slot < 1 || slot > 31) return platform::Canvas::Black;
    return d.Graph.Renk[slot];
}

void ReportPage::eksenler(const GrafikKutusu& k, const GrafikOlcegi& o) {
    font(8, false);
    c.setFontColor(platform::Canvas::Black);
    c.setBrush(platform::Canvas::Black, false);
    c.setPen(platform::Canvas::Black, 1);
    c.line(k.Graph1X0, k.Graph1Y0 - k.Height, k.Graph1X0, k.Graph1Y0);
    c.line(k.Graph1X0, k.Graph1Y0, k.Graph1X0 + k.Width, k.Graph1Y0);
    font(6, false);
    // Tick length scales with the page width.
    const int tik = XGen / 156;
    if (!o.yBirim.isEmpty())
        yaz(k.Graph1X0 + CYuks / 3, k.Graph1Y1, o.yBirim, 5 * CYuks - CYuks / 3 - CYuks / 4);
    if (!o.baslik.isEmpty()) yaz(k.Graph1X0 + 5 * CYuks, k.Graph1Y1, o.baslik, k.Width - 5 * CYuks);
    for (int q = 4; q >= 1; --q) {
        // Four gridlines at quarters of the client height, drawn from the top down; a yMax of 400
        // labels them 400, 300, 200 and 100.
        const int yq = k.Graph1Y0 - (q * k.ClientHeight) / 4;
        c.line(k.Graph1X0 - tik, yq, k.Graph1X1, yq);
        if (o.bos) continue; // a chart without a test has no scale to tell
        const QString v = sayi(o.yDesen.toLatin1().constData(), o.yMax * q / 4);
        // Left of the axis; a wide value is moved left so that it ends before the tick.
        const int x = std::min(k.Graph1X0 - 3 * CYuks, k.Graph1X0 - tik - CYuks / 4 - c.textWidth(v));
        c.text(std::max(X0 + 2, x), yq - CYuks / 2, v);
    }
    // The extension values centred under their ticks; when they are wider than the tick spacing, only
    // every second one is written.
    int enGenis = 0;
    for (int q = 1; q <= 4; ++q)
        enGenis = std::max(enGenis, c.textWidth(sayi(o.xDesen.toLatin1().constData(), o.xEtiketMax * q / 4)));
    // With a client width of 400 the quarters are 100 apart, so labels wider than 100 minus half a
    // line leave out q = 1 and 3.
    const bool seyrek = enGenis + CYuks / 2 > k.ClientWidth / 4;
    for (int q = 1; q <= 4; ++q) {
        const int xq = k.Graph1X0 + (q * k.ClientWidth) / 4;
        c.line(xq, k.Graph1Y0 - tik, xq, k.Graph1Y0 + tik);
        if (o.bos || !(o.xEtiketMax > 0)) continue; // no extension measured: no values to write
        if (seyrek && q % 2 == 1) continue;
        const QString v = sayi(o.xDesen.toLatin1().constData(), o.xEtiketMax * q / 4);
        // A label near the right margin is pulled left so that it ends 2 units before XMax.
        c.text(std::min(xq - c.textWidth(v) / 2, XMax - 2 - c.textWidth(v)), k.Graph1Y0 + tik, v);
    }
    // Each chart starts with an empty list of label places that egri fills, so eksenler must run
    // before that chart's curves.
    etiketYerleri_.clear();
    if (!o.xBirim.isEmpty()) {
        // The unit stands near the right end of the x axis, above the tick labels.
        const int x = std::min(k.Graph1X0 + k.ClientWidth - CYuks / 2, XMax - 2 - c.textWidth(o.xBirim));
        c.text(x, k.Graph1Y0 + tik - 2 * CYuks, o.xBirim);
    }
}

// The polyline without the points that lie within one dot of the line through their neighbours
// (Douglas-Peucker): the same drawing with a fraction of the points.
static QList<QPoint> inceltilmis(const QList<QPoint>& yol) {
    const qsizetype n = yol.size();
    // Fewer than three points are returned unchanged; both end points are always kept.
    if (n < 3) return yol;
    std::vector<char> tut(size_t(n), 0);
    tut[0] = tut[size_t(n - 1)] = 1;
    // Uses an explicit stack of index ranges instead of recursion, so the depth does not grow with
    // the curve's length.
    std::vector<std::pair<qsizetype, qsizetype>> yigin{{0, n - 1}};
    while (!yigin.empty()) {
        const auto [a, b] = yigin.back();
        yigin.pop_back();
        if (b - a < 2) continue;
        const double ax = yol[a].x(), ay = yol[a].y(), dx = yol[b].x() - ax, dy = yol[b].y() - ay;
        const double boy = std::hypot(dx, dy);
        double enUzak = -1;
        qsizetype m = a;
        for (qsizetype i = a + 1; i < b; ++i) {
            const double px = yol[i].x() - ax, py = yol[i].y() - ay;
            // The perpendicular distance comes from the cross product over the chord length; when
            // both ends coincide, it is the plain distance to the start.
            const double u = boy > 0 ? std::abs(px * dy - py * dx) / boy : std::hypot(px, py);
            if (u > enUzak) {
                enUzak = u;
                m = i;
            }
        }
        // Only a point more than one dot off the chord splits the range; otherwise every point
        // between a and b is dropped.
        if (enUzak > 1.0) {
            tut[size_t(m)] = 1;
            yigin.push_back({a, m});
            yigin.push_back({m, b});
        }
    }
    QList<QPoint> out;
    for (qsizetype i = 0; i < n; ++i)
        if (tut[size_t(i)]) out << yol[i];
    return out;
}

bool ReportPage::egri(const GrafikKutusu& k, const GrafikOlcegi& o, const QVector<QPointF>& noktalar, int rk,
                      const QString& etiket) {
    // With no points or no y scale, nothing is drawn and false is returned.
    if (noktalar.isEmpty() || !(o.yMax > 0)) return false;
    auto yDot = [&](double y) {
        // y rounds up and x rounds down; both are clamped to the whole box, so a value past the
        // client area can reach the full Height or Width.
        const double v = std::ceil(k.ClientHeight * y / o.yMax);
        const double sinirli = std::clamp(v, 0.0, double(k.Height));
        return k.Graph1Y0 - static_cast<int>(sinirli);
    };
    auto xDot = [&](double x) {
        // Without an x scale, every point stands on the y axis.
        if (!(o.xMax > 0)) return k.Graph1X0;
        const double v = std::floor(k.ClientWidth * x / o.xMax);
        return k.Graph1X0 + static_cast<int>(std::clamp(v, 0.0, double(k.Width)));
    };
    // The curve in page dots, reduced per column of two dots (the width of a drawn line) to its
    // first, lowest, highest and last point: what any output can show of it.
    QList<QPoint> yol;
    yol.reserve(1024);
    // The path starts on the y axis at the first sample's height, clamped to 0..yMax.
    yol << QPoint(k.Graph1X0, yDot(std::max(0.0, std::min(noktalar[0].y(), o.yMax))));
    int sutun = std::numeric_limits<int>::min();
    QPoint ilk, enAlt, enUst, son;
    // Flushes the current column's first, highest (smallest y), lowest and last points, skipping
    // repeats and any point equal to the path's last one.
    auto kapat = [&] {
        if (sutun == std::numeric_limits<int>::min()) return;
        // in the order they occurred: first, then the extremes, then last
        QList<QPoint> parca{ilk};
        if (enUst != ilk && enUst != son) parca << enUst;
        if (enAlt != ilk && enAlt != son && enAlt != enUst) parca << enAlt;
        if (son != ilk) parca << son;
        for (const QPoint& p : parca)
            if (yol.isEmpty() || yol.back() != p) yol << p;
    };
    bool cizildi = false;
    for (qsizetype i = 1; i < noktalar.size(); ++i) {
        const double s = noktalar[i].y(), e = noktalar[i].x();
        // Samples with a non-positive stress or extension, or a stress above yMax, are skipped;
        // the first sample is used only for the start point.
        if (!(s > 0) || !(e > 0) || s > o.yMax) continue;
        const QPoint p(xDot(e), yDot(s));
        cizildi = true;
        if (p.x() / 2 != sutun) { // columns of two dots: the 0.085 mm of a drawn line
            kapat();
            sutun = p.x() / 2;
            ilk = enAlt = enUst = son = p;
        } else {
            if (p.y() > enAlt.y()) enAlt = p;
            if (p.y() < enUst.y()) enUst = p;
            son = p;
        }
    }
    kapat();
    // Thinning runs after the column reduction, on the already reduced path.
    yol = inceltilmis(yol);
    c.setPen(rk, 1);
    c.setBrush(rk, false);
    c.polyline(yol);
    font(8, false);
    c.setFontColor(rk);
    // The label at the curve's last point; where an earlier label of the chart stands, one line
    // higher or lower, so that the numbers stay readable.
    const QPoint sonNokta = yol.back();
    const int w = c.textWidth(etiket), h = CYuks;
    const int x = std::min(sonNokta.x() + CYuks / 4, XMax - 2 - w);
    // Label rows are limited to the box's height and never start above Y0 + 2.
    const int ust = std::max(Y0 + 2, k.Graph1Y1), alt = std::max(ust, k.Graph1Y0 - h);
    QRect yer(x, std::clamp(sonNokta.y() - h, ust, alt), w, h);
    for (int deneme = 1; deneme < 40; ++deneme) {
        const bool dolu = std::any_of(etiketYerleri_.begin(), etiketYerleri_.end(),
                                      [&](const QRect& r) { return r.intersects(yer); });
        if (!dolu) break;
        // Tries alternate from the curve's end: first one line up, then one down, then two up,
        // then two down. After 39 tries the last place is taken even if it is occupied.
        const int kay = ((deneme + 1) / 2) * h * (deneme % 2 ? -1 : 1);
        yer.moveTop(std::clamp(sonNokta.y() - h + kay, ust, alt));
    }
    etiketYerleri_ << yer;
    c.text(yer.x(), yer.y(), etiket);
    c.setPen(platform::Canvas::Black, 1);
    c.setFontColor(platform::Canvas::Black);
    // Returns whether any sample was plotted; a path holding only its start point gives false.
    return cizildi;
}

QVector<QPointF> ReportPage::gerilmeEgrisi(const KayitData& r, int slot) {
    QVector<QPointF> out;
    if (!(r.KesitB > 0)) {
        uyar(tr("Kesiti 0 olan testin eğrisi çizilmedi: Test ",
                "No curve for a test whose cross-section is 0: test ") +
             QString::number(slot));
        return out;
    }
    // x is channel 2 and y is force over the cross-section, for samples 1..SonIndex, with SonIndex
    // held to 0..5000.
    const int n = std::clamp<int>(r.SonIndex, 0, 5000);
    out.reserve(n);
    for (int i = 1; i <= n; ++i)
        out.push_back(QPointF(r.Kanal2[i], r.Kuvvet[i] / r.KesitB));
    return out;
}

// The chart's size factor: what fits above `altSinir` (the notes keep their room), else the least
// size when that fits above `sonSinir` (the notes then give way), else 0.
static double grafikOrani(int yukseklik, int y, int altSinir, int sonSinir) {
    constexpr double enAz = 0.4;
    const double f = ReportPage::sigmaOrani(yukseklik, altSinir - y, enAz);
    if (f > 0) return f;
    // For example, a height of 1000 with 300 of room above altSinir gives no factor there, so 0.4
    // is used if 400 fits above sonSinir.
    return yukseklik * enAz <= sonSinir - y ? enAz : 0;
}

double ReportPage::sigmaOrani(int yukseklik, int yer, double enAz) {
    // Gives 1 when the chart fits or has no height; otherwise room over height, or 0 below enAz.
    // Height 1000 with room 600 gives 0.6, and room 300 with enAz 0.4 gives 0.
    if (yukseklik <= 0) return 1;
    if (yer >= yukseklik) return 1;
    const double f = double(yer) / yukseklik;
    return f >= enAz ? f : 0;
}

void ReportPage::tekliGrafik(int altSinir, int sonSinir) {
    Integer maxKuvvet = 0, maxUzunluk = 0;
    for (int g = 1; g <= 8; ++g)
        for (int t : grupSlotlari(g)) {
            const KayitData& r = d.KTSKayit[1][t];
            // The scale comes from each test's Cekme: it is raised, floored to an int, only when a
            // test exceeds the maximum so far.
            if (maxKuvvet < r.Cekme) maxKuvvet = OlcekDegeri(std::floor(r.Cekme));
            // All 5000 samples are scanned for the extension, not only those up to SonIndex.
            for (int i = 1; i <= 5000; ++i)
                maxUzunluk = std::max(maxUzunluk, r.Kanal2[i]);
        }
    // Integer division by 100, before Elliye rounds it up to the next multiple of 50.
    maxKuvvet /= 100;

    int width = (80 * XGen) / 100;
    // A 3:2 box, 80% of the printable width before any shrinking.
    int height = (2 * width) / 3;
    const double f = grafikOrani(height, Y, altSinir, sonSinir);
    if (f == 0) {
        uyar(tr("Grafik için sayfada yer kalmadı; grafik basılmadı.",
                "No room was left for the chart; it was left out."));
        return;
    }
    if (f < 1) {
        uyar(tr("Grafik imza alanının üstüne sığsın diye küçültüldü.",
                "The chart was made smaller to fit above the signatures."));
        width = static_cast<int>(width * f);
        height = (2 * width) / 3;
    }
    const GrafikKutusu k = GrafikKutusu::At(X0 + (XGen - width) / 2, Y, width, height);
    GrafikOlcegi o;
    o.yMax = Elliye(maxKuvvet);
    o.xMax = maxUzunluk;
    o.xEtiketMax = (maxUzunluk / 10) / 100.0;
    o.yBirim = etiket(31);
    o.xBirim = QStringLiteral("(mm)");
    // The title shows only group 1's diameter, even though the curves of all groups are drawn.
    o.baslik = grup[1].boyut != 0 ? sayi("0.0", grup[1].boyut) + QStringLiteral("mm") : QString();
    // With no group used, the axes are drawn without scale numbers.
    o.bos = kullanilanGrup() == 0;
    eksenler(k, o);
    for (int g = 1; g <= 8; ++g)
        for (int t : grupSlotlari(g))
            egri(k, o, gerilmeEgrisi(d.KTSKayit[1][t], t), renk(t), QString::number(t));
    // Later content starts at the chart's bottom edge.
    Y = k.Graph1Y0;
}

void ReportPage::cokluGrafik(int altSinir, int sonSinir) {
    int width = (18 * XGen) / 104;
    int height = (15 * width) / 10;
    // Two rows of four charts, with a ninth of a chart's height between the rows.
    const int toplam = 2 * height + height / 9;
    const double f = grafikOrani(toplam, Y, altSinir, sonSinir);
    if (f == 0) {
        uyar(tr("Grafikler için sayfada yer kalmadı; grafikler basılmadı.",
                "No room was left for the charts; they were left out."));
        return;
    }
    if (f < 1) {
        uyar(tr("Grafikler imza alanının üstüne sığsın diye küçültüldü.",
                "The charts were made smaller to fit above the signatures."));
        width = static_cast<int>(width * f);
        height = (15 * width) / 10;
    }
    const int adim = width + 300;
    // It is not reset per group, so a group without a usable cross-section divides by the
    // cross-section of the last test of an earlier group.
    double sonKesit = 0; // the cross-section of the last test met
    int alt = Y;
    for (int g = 1; g <= 8; ++g) {
        double maxKuvvet = 0;
        Integer maxUzunluk = 0;
        const QVector<int> slotlar = grupSlotlari(g);
        for (int t : slotlar) {
            const KayitData& r = d.KTSKayit[1][t];
            // A test without a cross-section has no stress curve: it neither sets the scale nor
            // divides it (the group's other curves would shrink to dots on a scale of 50).
            if (!(r.KesitB > 0)) continue;
            const int n = std::clamp<int>(r.SonIndex, 0, 5000);
            for (int i = 1; i <= n; ++i) {
                maxKuvvet = std::max<double>(maxKuvvet, r.Kuvvet[i]);
                maxUzunluk = std::max(maxUzunluk, r.Kanal2[i]);
            }
            sonKesit = r.KesitB;
        }
        // A group with no force found gets 500 when it is group 3, 4, 7 or 8; groups 1, 2, 5 and 6
        // stay at 0, and Elliye then makes their scale 50.
        if (maxKuvvet == 0 && (g == 3 || g == 4 || g == 7 || g == 8)) maxKuvvet = 500;
        const int olcek = sonKesit > 0 ? OlcekDegeri(maxKuvvet / sonKesit, true) : 0;
        // Groups 1 to 4 fill the first row and 5 to 8 the second, at the same four x positions.
        const int x = X0 + 300 + ((g - 1) % 4) * adim;
        const GrafikKutusu k = GrafikKutusu::At(x, Y, width, height);
        GrafikOlcegi o;
        o.yMax = Elliye(olcek);
        o.xMax = maxUzunluk;
        o.xEtiketMax = (maxUzunluk / 10) / 100.0;
        o.yBirim = etiket(31);
        o.xBirim = QStringLiteral("(mm)");
        o.baslik = grup[g].boyut != 0 ? sayi("0.0", grup[g].boyut) + QStringLiteral("mm") : QString();
        o.bos = slotlar.isEmpty();
        eksenler(k, o);
        for (int t : slotlar)
            egri(k, o, gerilmeEgrisi(d.KTSKayit[1][t], t), renk(t), QString::number(t));
        alt = k.Graph1Y0;
        // After the fourth chart, Y moves down one row, so groups 5 to 8 start on the second row.
        if (g == 4) Y += height + height / 9;
    }
    // Y ends at the bottom of the second row of charts.
    Y = alt;
}

// --- notes, signatories, disclaimer, frame ------------------------------------------------------------

namespace {
// The note lines as printed: the wrap of long lines carried to the next non-empty entry.
struct NotSatiri {
    int indis;
    QString metin;
};
} // namespace

static QVector<NotSatiri> notSatirlari(const QStringList& notlar, const platform::Canvas& c, int genislik,
                                       bool* tasanVar) {
    // Each non-empty entry keeps its index as its line number, so an empty entry leaves a blank
    // line. Characters that do not fit are moved from its end, one at a time, to the front of the
    // next non-empty entry, followed by a space. Whatever still overflows the last entry is
    // reported through tasanVar.
    QVector<NotSatiri> out;
    QString tasan;
    for (int i = 0; i < notlar.size(); ++i) {
        const QString& not_ = notlar[i];
        if (not_.isEmpty()) continue;
        QString s = tasan + not_;
        tasan.clear();
        while (!s.isEmpty() && c.textWidth(s) > genislik) {
            tasan.prepend(s.back());
            s.chop(1);
        }
        if (!tasan.isEmpty()) tasan += QLatin1Char(' ');
        out.push_back({i, s});
    }
    *tasanVar = !tasan.trimmed().isEmpty();
    return out;
}

int ReportPage::notYuksekligi() {
    font(10, false);
    bool tasan = false;
    const QVector<NotSatiri> satirlar = notSatirlari(notlar, c, XGen - 2 * CYuks, &tasan);
    // The height reaches the last printed entry's index, blank lines included: entries at indices
    // 0 and 3 need 4 lines.
    return satirlar.isEmpty() ? 0 : (satirlar.back().indis + 1) * CYuks;
}

void ReportPage::notlariYaz(int yBas, int yLimit) {
    font(10, false);
    c.setFontColor(platform::Canvas::Black);
    // Line height is taken from "V", overriding the "X" height that font() set.
    CYuks = c.textHeight(QStringLiteral("V"));
    bool tasan = false;
    const QVector<NotSatiri> satirlar = notSatirlari(notlar, c, XGen - 2 * CYuks, &tasan);
    int kalan = 0;
    for (const NotSatiri& n : satirlar) {
        const int y = yBas + n.indis * CYuks;
        // A line is printed only when it starts more than one line above yLimit; every line below
        // that counts as left out.
        if (y < yLimit - CYuks)
            c.text(X0 + CYuks, y, n.metin);
        else
            ++kalan;
    }
    if (kalan > 0)
        uyar(tr("Notların %1 satırı sayfaya sığmadı ve basılmadı.",
                "%1 note line(s) did not fit on the page and were left out.")
                 .arg(kalan));
    if (tasan)
        uyar(tr("Son not satırının sonu sayfaya sığmadı.",
                "The end of the last note line did not fit on the page."));
}

QString ReportPage::imzaUnvani(const QString& unvan, int dil) {
    if (dil != 2) return unvan;
    // The titles the program proposes to a new laboratory, and their usual variants; a title the
    // laboratory wrote itself is printed as written.
    static const struct {
        const char* tr;
        const char* en;
    } bilinen[] = {
        {"deneyi yapan", "Tested by"},
        {"deneyi yapanlar", "Tested by"},
        {"test eden", "Tested by"},
        {"kontrol eden", "Checked by"},
        {"onaylayan", "Approved by"},
        {"laboratuvar müdürü", "Laboratory manager"},
        {"laboratuvar sorumlusu", "Laboratory manager"},
        {"deney sorumlusu", "Test supervisor"},
    };
    // Spaces are collapsed and the text is lowercased with Turkish rules, so a capitalised title
    // written with İ still matches.
    const QString anahtar = QLocale(QLocale::Turkish).toLower(unvan.simplified());
    for (const auto& b : bilinen)
        if (anahtar == QString::fromUtf8(b.tr)) return QString::fromUtf8(b.en);
    return unvan;
}

void ReportPage::yetkililer(int y) {
    const KayitData& w = d.Cekme_Calisan;
    font(10, false);
    c.setFontColor(platform::Canvas::Black);
    CYuks = c.textHeight(QStringLiteral("V"));
    // Three signatory columns start at 15/140, 65/140 and 110/140 of the width; each ends half a
    // line before the next one.
    const int x[3] = {X0 + (15 * XGen) / 140, X0 + (65 * XGen) / 140, X0 + (110 * XGen) / 140};
    const int sag[3] = {x[1] - CYuks / 2, x[2] - CYuks / 2, XMax - CYuks / 4};
    const QString unvan[3] = {imzaUnvani(w.Y1_Unvan.str(), dil()), imzaUnvani(w.Y2_Unvan.str(), dil()),
                              imzaUnvani(w.Y3_Unvan.str(), dil())};
    const QString adi[3] = {w.Y1_Adi.str(), w.Y2_Adi.str(), w.Y3_Adi.str()};
    for (int i = 0; i < 3; ++i) {
        yaz(x[i], y, unvan[i], sag[i] - x[i]);
        // Each name goes 5/4 of a line under its title.
        yaz(x[i], y + (5 * CYuks) / 4, adi[i], sag[i] - x[i]);
    }
}

void ReportPage::feragat() {
    const QString metin = tr("Bu program kullanıcı tarafından girilen bilgilere göre çıktı üretir. "
                             "Bilgilerin doğruluğu kullanıcının sorumluluğundadır.",
                             "This program produces its output from the information entered by the user. "
                             "The user is responsible for the correctness of that information.");
    font(10, false);
    const int satir = c.textHeight(QStringLiteral("V"));
    int boy = 8;
    // Tries 8 down to 5 pt; if none fits, the loop ends at 4 pt without testing, and yaz shortens
    // the text if it is still too wide.
    for (; boy > 4; --boy) {
        c.setFont(QString::fromLatin1(RaporFontu), boy, false);
        if (c.textWidth(metin) <= XGen - 40) break;
    }
    c.setFont(QString::fromLatin1(RaporFontu), boy, false);
    c.setFontColor(platform::Canvas::Black);
    // The text sits one 10 pt line above YMax, and CYuks is left at that 10 pt height.
    yaz(X0 + 20, YMax - satir, metin, XGen - 40);
    CYuks = satir;
}

void ReportPage::cerceve(const QString& etiketMetni) {
    c.setFont(QString::fromLatin1(RaporFontu), 4, false);
    c.setFontColor(platform::Canvas::Black);
    // The line height here is three quarters of the 4 pt text height.
    CYuks = (c.textHeight(QStringLiteral("V")) / 4) * 3;
    CUzunluk = 0;
    for (const QChar ch : etiketMetni)
        CUzunluk += c.textWidth(QString(ch));
    // W is half the label's width, summed character by character; the bottom border breaks between
    // XMax - 3W and XMax - W to leave room for the label.
    const int W = CUzunluk / 2;
    c.setPen(platform::Canvas::Black, 1);
    c.line(X0, Y0, X0, YMax);
    c.line(X0, YMax, XMax - 3 * W, YMax);
    c.text(XMax - 3 * W, YMax - CYuks, etiketMetni);
    c.line(XMax - W, YMax, XMax, YMax);
    c.line(XMax, YMax, XMax, Y0);
    c.line(XMax, Y0, X0, Y0);
}

RaporSonucu RaporuCiz(ReportPage& p, const RaporIskeleti& iskelet, const std::function<void()>& govde) {
    // An empty title falls back to isBasligi; when the page cannot begin, nothing else is drawn
    // and the error is returned.
    if (!p.basla(iskelet.baslik.isEmpty() ? p.isBasligi() : iskelet.baslik)) return p.sonuc();
    // The signature line goes imzaSatirlari lines of the 12 pt font set by basla above YMax, and
    // it bounds the body drawn after it.
    if (iskelet.imzaSatirlari > 0) p.YetkiliSatir1 = p.YMax - iskelet.imzaSatirlari * p.CYuks;
    p.baslik(iskelet.firma);
    govde();
    if (iskelet.yetkililer) p.yetkililer(p.YetkiliSatir1);
    if (iskelet.feragat) p.feragat();
    p.cerceve();
    // Drawn after the frame, once all page content is on the canvas.
    KarekodCiz(p);
    // The return value is not used here; the caller reads the outcome through sonuc().
    p.bitir();
    return p.sonuc();
}

} // namespace kts::reports
