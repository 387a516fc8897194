#pragma once
// The pieces every printed report shares: the page and its frame, the header with the logos and the
// laboratory lines, the sample block, texts clipped to their cells, the grouping of tests by nominal
// diameter, the charts (one chart, or a grid of eight small ones), the notes, the signatories, the
// disclaimer and the version tag. A report builds one ReportPage on a canvas, draws its own table
// and differences with these pieces, and hands back the notices of what did not fit.
//
// Coordinates are logical dots of platform::Canvas (600 per inch, from the paper's top-left
// corner). The members named like the page globals of the reports (X0, XMax, XGen, Y0, YMax, Y,
// CYuks, UstBosluk, AltBosluk, YetkiliSatir1, ...) keep those meanings: the frame is 185 mm x 274 mm,
// 15 mm from the left and 13 mm from the top of the sheet; Y is the running line position; CYuks the
// line height of the current font. Integer divisions truncate as the layout rules say ("div").
//
// Nothing here reads a widget: company lines and logos come from the configuration (CfgKayit), the
// header data and signatories from the working record Cekme_Calisan, the notes from the print
// request, the tests from KTSKayit. A report only reads the state: its groups and scales are its own.
//
// Stable interface: the other reports (anchor bolt, mesh, ISO 898-1, ISO 898-2) build on it.
#include "model/definitions.h"
#include "model/stored_results.h"
#include "platform/canvas.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

namespace kts::reports {

// Selected tests of one page: bit k-1 stands for slot k (k = 1..30).
using Secim = std::uint32_t;

// The slots 1..30 of page `sayfa` (1..3) that hold a test (KayitDolu != 0).
Secim DoluSlotlar(const Definitions& d, int sayfa);
// The selection cut to the slots that exist: bits above 30 and bits of empty slots are dropped, so a
// box ticked in an earlier use whose test has since gone prints nothing.
Secim GecerliSecim(const Definitions& d, int sayfa, Secim secim);
// The slot numbers of a selection in ascending order.
QVector<int> SeciliSlotlar(Secim secim);
// The date of the tests of a report (DeneyTarihi of the selected slots of pages 1 and 2): the one
// date they share, or the earliest and the latest as "a – b" when they span days. Dates that cannot
// be read as dates are listed as they stand, in slot order. Empty when no test has a date.
QString DeneyTarihleri(const Definitions& d, Secim sayfa1, Secim sayfa2 = 0);

// The report family and sizes of the page.
inline constexpr const char RaporFontu[] = "Courier New tur";

// A chart's box: the program names (Graph1X0 left, Graph1Y0 bottom = x axis, Graph1X1 right, Graph1Y1
// top), the box size and the plot size (19/20 of the box).
struct GrafikKutusu {
    int Graph1X0 = 0, Graph1Y0 = 0, Graph1X1 = 0, Graph1Y1 = 0;
    int Width = 0, Height = 0, ClientWidth = 0, ClientHeight = 0;
    // A box of `width` x `height` with its top-left corner at (left, top).
    static GrafikKutusu At(int left, int top, int width, int height);
};

// The scales and captions of one chart's axes.
struct GrafikOlcegi {
    double yMax = 0;       // top of the vertical scale (after rounding), in the curve's y unit
    double xMax = 0;       // right end of the horizontal scale, in the curve's x unit
    double xEtiketMax = 0; // the value printed at the right end of the horizontal axis
    QString yBirim;        // caption over the vertical axis, e.g. "(N/mm2)"; empty: none
    QString xBirim;        // caption at the right end of the horizontal axis, e.g. "(mm)"; empty: none
    QString baslik;        // chart title, e.g. "12.0mm"
    QString yDesen = QStringLiteral("0.0"); // number pattern of the scale values
    QString xDesen = QStringLiteral("0.0");
    // A chart without a test: its axes and captions are drawn, but no scale values (they would
    // read 0.0, or a scale of nothing).
    bool bos = false;
};

// One chart group: tests of one nominal diameter and the slots among them that get a curve.
struct CapGrubu {
    double boyut = 0; // the nominal diameter; 0 (tests without one): the group draws no curve
    QVector<int> slotlar;
};

// The tests of a page grouped by nominal diameter.
struct CapGruplama {
    QVector<CapGrubu> gruplar; // in the order of their first test, at most the number asked for
    QVector<int> fazla;        // tests of a full group: a table row, no curve
    QVector<int> grupsuz;      // tests of a diameter that found no group
};

// Groups `slotlar` of `sayfa` in their order: each test goes to the first group of its nominal
// diameter (a group of tests without one takes the next diameter met), a new group while fewer than
// `grupSayisi` exist; a group holds at most `enCok` curves.
CapGruplama CapaGoreGrupla(const Sayfa& sayfa, const QVector<int>& slotlar, int grupSayisi, int enCok = 9);

// The next multiple of 50 strictly above `v` (the strength scale of a chart).
int Elliye(int v);
// A scale value as a whole number, kept within 0 .. 100,000,000 (a damaged record cannot overflow
// it); NaN gives 0. `yuvarla`: to the nearest, else toward zero.
int OlcekDegeri(double v, bool yuvarla = false);

// What a drawn report hands back.
struct RaporSonucu {
    bool cizildi = false; // the page was begun and ended without an error
    QString hata;         // why not (device failure), in plain words
    QStringList uyarilar; // what did not fit or was left out, one sentence each, operator's language
};

struct RaporIstegi;

class ReportPage {
public:
    // The page of the request `istek` (its notes; a report reads the rest of the request itself).
    ReportPage(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek);

    platform::Canvas& c;
    const Definitions& d;
    // The request's notes, one entry a line (RaporCiz has cut them to what a page prints).
    const QStringList notlar;

    // --- page globals (logical dots)
    int X0 = 0, XMax = 0, XGen = 0, Y0 = 0, YMax = 0, YYuks = 0;
    int X = 0, X1 = 0, Y = 0, Y1 = 0;
    int CYuks = 0, CUzunluk = 0, UstBosluk = 0, AltBosluk = 0;
    int YetkiliSatir1 = 0;

    // The operator's language (1 Turkish, 2 English) and a text by language.
    int dil() const { return d.DilSecenek == 2 ? 2 : 1; }
    QString tr(const char* turkce, const char* english) const;
    // Row n of the report label table in the operator's language.
    QString etiket(int row) const;
    // A number in the program's format (pattern "0.0", "0.00", ...; the locale's decimal separator).
    QString sayi(const char* desen, double v) const;
    QString sayi(const char* desen, const StoredValue& v) const; // empty when it does not exist

    // --- the page
    // Starts the job titled `title` and sets up the page: frame geometry, Courier bold 12 pt black,
    // pen 1 black, clear brush, CYuks := height of "X", Y := Y0. False when the device failed.
    bool basla(const QString& title);
    // Ends the job; false (with `sonuc().hata`) when the output failed.
    bool bitir();
    // The job title of a report: the workbook file name and " Rapor sayfası" / " Report page".
    QString isBasligi() const;

    // --- fonts (the report family), each also sets CYuks to the height of "X"
    void font(int pointSize, bool bold);

    // --- texts clipped to a width: a text wider than `genislik` is cut and ends in "…"; the
    // operator is told once that texts were shortened. `genislik` <= 0 draws nothing.
    void yaz(int x, int y, const QString& metin, int genislik);
    // The text cut to fit `genislik` with the current font (ending in "…" when cut).
    QString sigdir(const QString& metin, int genislik) const;
    // A text (a column title) that does not fit `genislik` in the current size is drawn in the
    // largest smaller size down to `enKucuk` points that fits, and clipped only below that. The font
    // size is restored afterwards.
    void yazKucult(int x, int y, const QString& metin, int genislik, int enKucuk = 5);
    // Centred between X0 and XMax, clipped to the frame.
    void ortala(int y, const QString& metin);

    // --- header: logos (Resim1, Resim2), laboratory lines (FirmaAdi1, FirmaAdi2) bold 12 pt, then at
    // 10 pt the address and contact lines and a rule across; leaves Y below the rule + UstBosluk,
    // font 10 pt regular, CYuks/UstBosluk/AltBosluk for that font. A logo file that is named but
    // unreadable is left out with a notice.
    // With `firma`, each company text is taken from that record where it is not empty (the mesh
    // report's header).
    void baslik(const KayitData* firma = nullptr);

    // --- sample block: one line of label and value at the standard positions, then Y advances by
    // CYuks + AltBosluk. The value is clipped at `sagSinir` (XMax when 0).
    void numuneSatiri(const QString& label, const QString& deger, int sagSinir = 0);
    int numuneDegerX() const;
    // The six lines of the tensile report's sample block (report number with the test date on its
    // right, owner, address, inspection firm with the map reference, place of use, standard).
    void numuneBlogu(const QString& standartMetni, const QString& deneyTarihi);
    // On the line at `y`, from `x`: the test date's caption and ": " and `tarih`, clipped at the frame.
    void deneyTarihiYaz(int x, int y, const QString& tarih);
    // "Pafta - Ada - Parsel" with the "0" and empty parts left out; empty when all are.
    static QString haritaReferansi(const KayitData& r);
    // The standard line of the rebar reports: the standard name and " - " and the specimen kind.
    // `astm` selects the ASTM A615M name.
    QString standartMetni(bool astm) const;

    // --- groups by nominal diameter (CapaGoreGrupla): the selected tests of page 1 in eight groups
    // of at most nine curves; what gets no curve is listed in a notice.
    void gruplariKur(Secim secim);
    // The page's chart groups 1..8 (the mesh report sets its own).
    std::array<CapGrubu, 9> grup{};
    // The slots of group g (1..8) that are drawn; none for a group without a diameter.
    QVector<int> grupSlotlari(int g) const;
    // The number of groups in use.
    int kullanilanGrup() const;

    // --- charts
    // Axes, grid lines, scale values and captions of one chart (8 pt axes, 6 pt texts).
    void eksenler(const GrafikKutusu& k, const GrafikOlcegi& o);
    // One curve through `noktalar` (x, y in the scale's units) in colour `renk` (Windows colour):
    // points with y <= 0, x <= 0 or y > yMax are skipped (the next drawn one joins the last drawn
    // one); the curve is reduced to what the page resolution can show; `etiket` is written in the
    // curve's colour at its last point. Returns false when no point was drawn.
    bool egri(const GrafikKutusu& k, const GrafikOlcegi& o, const QVector<QPointF>& noktalar, int renk,
              const QString& etiket);
    // The stress-extension curve of a test: (Kanal2[i] in micrometres, Kuvvet[i] / KesitB) for i =
    // 1 .. SonIndex; empty when KesitB is not above 0 (then a notice names the slot).
    QVector<QPointF> gerilmeEgrisi(const KayitData& r, int slot);
    // The colour of slot t's curve (Graph.Renk[t]; black when unset).
    int renk(int slot) const;

    // The tensile report's charts below Y: one chart with every group's curves, or the grid of eight
    // small charts (two rows of four). They are shrunk (down to 40 % of their size) to end above
    // `altSinir` (room left for the notes); when even that does not fit, they end above `sonSinir`
    // (the notes then lose lines, with a notice). With no room at all the chart is left out with a
    // notice; a shrunk chart is said in a notice too. Leaves Y at the bottom of the chart(s).
    void tekliGrafik(int altSinir, int sonSinir);
    void cokluGrafik(int altSinir, int sonSinir);
    // The room a chart needs shrunk by `oran` (0 < oran <= 1) of its width and height, kept at least
    // `enAz` of full size: returns the factor that fits `yer` dots of height for a chart of `yukseklik`
    // (1 when it fits, 0 when even the least size does not).
    static double sigmaOrani(int yukseklik, int yer, double enAz = 0.4);

    // --- notes: `notlar` at 10 pt from `yBas`, one line per entry, long lines carried on to the
    // next non-empty one; lines at or below `yLimit` - CYuks are left off with a notice.
    void notlariYaz(int yBas, int yLimit);
    // The height the notes need at 10 pt (up to the last non-empty line, with carries).
    int notYuksekligi();

    // --- signatories: three columns of title and name (Y1_Unvan/Y1_Adi .. of Cekme_Calisan) at 10 pt
    // from `y`, each clipped to its column.
    void yetkililer(int y);
    // A signatory title in the page's language: the titles the program proposes ("Deneyi Yapan",
    // "Kontrol Eden", "Laboratuvar Müdürü", ...) in English on an English page; any other as typed.
    static QString imzaUnvani(const QString& unvan, int dil);

    // --- the disclaimer line at the foot of the frame, in the largest size up to 8 pt that fits.
    void feragat();
    // --- the version tag set into the bottom edge and the frame.
    void cerceve(const QString& etiket = QString::fromLatin1(ProgramKimligi));

    // --- notices
    void uyar(const QString& metin);
    const RaporSonucu& sonuc() const { return sonuc_; }
    RaporSonucu& sonuc() { return sonuc_; }

private:
    RaporSonucu sonuc_;
    bool kirpildi_ = false;
    QVector<QRect> etiketYerleri_; // the curve labels of the chart being drawn
};

// The one shape of every report: the job begins, the header, the layout's own part (sample block,
// tables, charts, notes), the signatories, the disclaimer, the frame, and the job ends.
struct RaporIskeleti {
    QString baslik;                   // the job title
    const KayitData* firma = nullptr; // the header's company texts from this record (ReportPage::baslik)
    // The signatories' line this many lines (of the 12 pt font the job begins with) above the foot of
    // the frame, set before the header; 0: the layout sets YetkiliSatir1 itself.
    int imzaSatirlari = 0;
    bool yetkililer = true; // the signatories at YetkiliSatir1
    bool feragat = false;   // the disclaimer line
};
RaporSonucu RaporuCiz(ReportPage& p, const RaporIskeleti& iskelet, const std::function<void()>& govde);

} // namespace kts::reports
