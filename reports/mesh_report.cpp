/*
 * Prints the mesh report: a sample block whose standard line names the joint and the rig, a
 * tension table of page 1, a weld table of page 2, and up to three charts. HasirRaporu groups the
 * selections first and stores them in p.grup[1], [2] and [5], which the chart functions read.
 * Inside RaporuCiz it draws the block and the tables, then the charts and the notes, sizing the
 * charts around the notes. Page-3 tests, tension tests outside the two diameter groups and curves
 * beyond nine per chart only raise warnings.
 */
#include "reports/mesh_report.h"

#include "i18n/labels.h"
#include "model/stored_results.h"
#include "reports/chart_layout.h"
#include "reports/column_table.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

namespace {
// The cell formatter shared by both tables: it reads the pattern as Latin-1 and uses the page's
// separators.
QString F(const char* p, double v, const Ayiraclar& a) {
    return FormatFloat(QString::fromLatin1(p), v, a);
}
} // namespace

// Each of the fourteen columns has three title lines (two words and a unit), in the order of
// HasirCekmeSatiri's cells. The last three repeat the yield, tensile and elongation titles for the
// grade's limits.
std::array<std::array<QString, 3>, 14> HasirCekmeBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto M = [dil](int r) { return MainFormEtiketleri(r, dil); };
    const QString mm = QStringLiteral("(mm)");
    // Words the label tables do not hold are picked here: English for language 2, Turkish for any
    // other value.
    const auto T = [dil](const char* tr, const char* en) { return QString::fromUtf8(dil == 2 ? en : tr); };
    return {{
        // "Çelik" over "sınıfı" as on the tensile page: "sınıfı" alone does not say whose class.
        {Y(60), Y(61), {}},
        {T("Numune", "Specimen"), T("numarası", "number"), {}},
        {M(102), M(103), {}},
        {Y(62), Y(47), mm},
        {Y(20), {}, QStringLiteral("(kg/m)")},
        {Y(63), Y(47), mm},
        {T("İlk boy", "Initial length"), {}, mm},
        {T("Son boy", "Final length"), {}, mm},
        // Yield and tensile strength, measured and the grade's: stresses in N/mm2 ("Dayanım"),
        // not forces.
        {Y(70), Y(52), Y(31)},
        {Y(71), Y(52), Y(31)},
        {Y(49), Y(69), QStringLiteral("%")},
        {Y(70), Y(52), Y(31)},
        {Y(71), Y(52), Y(31)},
        {Y(49), Y(69), QStringLiteral("%")},
    }};
}

// The cells are the grade, the test number, the KullanimYeri text, the nominal diameter, the mass
// to three decimals, the measured diameter and the two lengths. Re, Rm and A come from the stored
// results, followed by the grade's three limits as stored text.
std::array<QString, 14> HasirCekmeSatiri(const KayitData& R, const Ayiraclar& a) {
    // Lengths and the yield are kept in millimetres and N/mm2 as the results table shows them.
    const StoredResults S = ReadStoredResults(R);
    const auto G = [&a](const char* p, const StoredValue& v) { return FormatStored(p, v, a); };
    return {
        R.Mlz.MalzemeAdi.str(),     R.NumunePaketNo.str(),    R.KullanimYeri.str(),
        F("0.00", R.AnmaCapiB, a), F("0.000", R.KutleB, a),  F("0.00", R.NumuneCapiB, a),
        F("0.00", R.IlkBoy, a),     F("0.00", R.SonBoy, a),   G("0.00", S.yield),
        G("0.00", S.tensile),       G("0.00", S.elongation), R.Mlz.Akma.str(),
        R.Mlz.Cekme.str(),          R.Mlz.KopmaUzama.str(),
    };
}

std::array<std::array<QString, 3>, 7> HasirKaynakBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto M = [dil](int r) { return MainFormEtiketleri(r, dil); };
    const auto T = [dil](const char* tr, const char* en) { return QString::fromUtf8(dil == 2 ? en : tr); };
    return {{
        {Y(60), Y(61), {}},
        {T("Numune", "Specimen"), T("numarası", "number"), {}},
        {M(102), M(103), {}},
        {T("Boyuna", "Longitudinal"), Y(47), QStringLiteral("mm")},
        {T("Enine", "Transverse"), Y(47), QStringLiteral("mm")},
        {Y(68), Y(51), QStringLiteral("kN")},
        {T("Kaynak", "Weld"), T("dayanımı", "strength"), QStringLiteral("(min) kN")},
    }};
}

// The weld strength is divided by 1000 for its kN column (5400 prints as 5.40). The peak force
// comes from the stored results.
std::array<QString, 7> HasirKaynakSatiri(const KayitData& R, const Ayiraclar& a) {
    return {
        R.Mlz.MalzemeAdi.str(),
        R.NumunePaketNo.str(),
        R.KullanimYeri.str(),
        F("0.00", R.AnmaCapiB, a),
        F("0.00", R.AnmaCapiE, a),
        FormatStored("0.00", ReadStoredResults(R).maxForce, a),
        F("0.00", R.KaynakDayanimi / 1000, a),
    };
}

// The text is three parts joined by " - ": label 57, the joint label (75 or 76) and, for rig types
// 1 to 4, the rig's label. Any other rig type leaves only the first two parts.
QString HasirStandartMetni(const Definitions& d) {
    const int dil = d.DilSecenek;
    // The joint as the results table names it: 2 a clamped joint, otherwise a welded one (the
    // specimen window leaves 1 for every specimen it takes, the weld flow 1 or 2).
    QString s = YaziciEtiketleri(57, dil) + QStringLiteral(" - ") +
                YaziciEtiketleri(d.Cekme_Calisan.NumuneSekli == 2 ? 76 : 75, dil);
    // The mesh-weld window stores 3 for a profiled rig, older records 4: both are profiled.
    switch (d.Hasir_Calisan.TechizatTipi) {
    case 1:
        s += QStringLiteral(" - ") + YaziciEtiketleri(77, dil);
        break;
    case 2:
        s += QStringLiteral(" - ") + YaziciEtiketleri(78, dil);
        break;
    case 3:
    case 4:
        s += QStringLiteral(" - ") + YaziciEtiketleri(79, dil);
        break;
    default:
        break;
    }
    return s;
}

// CapaGoreGrupla, given 2, splits the tension selection. Its first two groups become cekme1 and
// cekme2, and the tests it leaves out (grupsuz, fazla) are kept for HasirRaporu's warnings.
HasirGruplama HasirGruplari(const Definitions& d, Cardinal sayfa1, Cardinal sayfa2) {
    HasirGruplama sonuc;
    const CapGruplama cekme = CapaGoreGrupla(d.KTSKayit[1], SeciliSlotlar(sayfa1), 2);
    if (cekme.gruplar.size() > 0) sonuc.cekme1 = cekme.gruplar[0];
    if (cekme.gruplar.size() > 1) sonuc.cekme2 = cekme.gruplar[1];
    sonuc.capDisi.assign(cekme.grupsuz.begin(), cekme.grupsuz.end());
    sonuc.fazla1.assign(cekme.fazla.begin(), cekme.fazla.end());
    // Every weld test in one group, whatever its diameter; the group takes the diameter of the last
    // chosen test (a group without a diameter draws no curve, as on every chart).
    for (int k : SeciliSlotlar(sayfa2)) {
        sonuc.kaynak.boyut = d.KTSKayit[2][k].AnmaCapiB;
        // The group holds at most nine slots. With eleven chosen tests, the first nine in slot
        // order get curves and the last two go to fazla2.
        if (sonuc.kaynak.slotlar.size() >= 9)
            sonuc.fazla2.push_back(k);
        else
            sonuc.kaynak.slotlar << k;
    }
    return sonuc;
}

KaynakOlcegi HasirKaynakOlcegi(const Sayfa& sayfa2, const CapGrubu& grup) {
    KaynakOlcegi o;
    Integer enBuyuk = 0;
    for (int t : grup.slotlar) {
        // Slot numbers outside 1..KullanilanSlot are skipped rather than read from the page.
        if (t < 1 || t > KullanilanSlot) continue;
        const KayitData& R = sayfa2[t];
        for (int i = 1; i <= NumuneSayisi; ++i)
            enBuyuk = std::max(enBuyuk, R.Kuvvet[i]);
        o.sure = std::max(o.sure, int(R.SonIndex));
    }
    // The force is rounded down to 50 and raised one step, so the top is always above the peak.
    // For example, 1234 gives 1250, exactly 1250 gives 1300, and no force gives 50.
    o.kuvvet = (enBuyuk / 50) * 50 + 50;
    return o;
}

void HasirCekmeTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar,
                       const run::SayfaUygunlugu* uler) {
    TabloTanimi t;
    t.punto = 6;
    t.sollar.append(p.XGen / 200);
    t.ilkBaslikSol = 0;
    t.basliklar.append({p.etiket(1), QString(), QString()});
    const auto b = HasirCekmeBasliklari(p.dil());
    // The uncertainty layout is used whenever uler is set, with or without verdicts. The verdict
    // layout serves verdicts alone, and the plain positions serve neither.
    const auto& konumlar = uler ? HasirCekmeUluKonumlari : HasirCekmeKararliKonumlari;
    for (std::size_t i = 0; i < HasirCekmeKonumlari.size(); ++i) {
        // Positions are in 280ths of the frame: with XGen 5600, position 40 lands at 800. Each
        // separator stands 5 units left of its column.
        const int x = ((kararlar || uler ? konumlar[i] : HasirCekmeKonumlari[i]) * p.XGen) / 280;
        t.sollar.append(x);
        t.basliklar.append({b[i][0], b[i][1], b[i][2]});
        t.ayiraclar.append({x - 5, false});
    }
    if (kararlar) {
        // The verdict column starts at the chosen list's last position, after the fourteen data
        // columns.
        const int x = (konumlar.back() * p.XGen) / 280;
        t.sollar.append(x);
        t.basliklar.append({p.tr("Karar", "Verdict"), QString(), QString()});
        t.ayiraclar.append({x - 5, false});
    }
    // sollar[0] belongs to the test number, so sollar[1] is the grade column. sollar[12] is the
    // twelfth data column, where the grade's three limits begin.
    t.grupBasliklari.append({t.sollar[1], {p.tr("Hasır çeliği çekme testi", "Mesh wire tension test")}, 6});
    t.grupBasliklari.append({t.sollar[12], {p.etiket(59)}, 6});
    const Ayiraclar a{p.d.DecimalSeparator, p.d.ThousandSeparator};
    QVector<QStringList> satirlar;
    const unsigned yazilan = YazilanRe | YazilanRm;
    for (int k : SeciliSlotlar(secim)) {
        const auto s = HasirCekmeSatiri(p.d.KTSKayit[1][k], a);
        QStringList satir = QStringList{QString::number(k) + UyariIsareti(p.d, 1, k, yazilan)} +
                            QStringList(s.begin(), s.end());
        // ± U beside the judged values (the cells after the test number): mass, Re, Rm and A.
        if (BelirsizlikleriEkle(satir, uler, k,
                                {{5, eval::Property::Mass, 3},
                                 {9, eval::Property::Re, 2},
                                 {10, eval::Property::Rm, 2},
                                 {11, eval::Property::A, 2}},
                                p.d.DecimalSeparator))
            t.hucreEnKucuk = 4;
        // The verdict mark is appended after any ± text, as the row's last cell.
        if (kararlar) satir.append(KararIsareti(*kararlar, k, p.dil() == 2));
        satirlar.append(satir);
    }
    // Table, verdict block and footnotes are each drawn from the current p.Y, so this order is
    // their order on the page.
    SutunluTablo(p, t, satirlar);
    if (kararlar) KararBlogu(p, *kararlar);
    UyariDipnotlariniYaz(p, 1, secim, yazilan);
}

// HasirRaporu passes aciklama true only when no tension table is printed, so the verdict block
// appears once, under the table that comes first.
void HasirKaynakTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar, bool aciklama,
                        const run::SayfaUygunlugu* uler) {
    TabloTanimi t;
    t.punto = 6;
    t.sollar.append(p.XGen / 200);
    t.ilkBaslikSol = 0;
    t.basliklar.append({p.etiket(1), QString(), QString()});
    const auto b = HasirKaynakBasliklari(p.dil());
    // Only the columns listed in HasirKaynakDoluKolonlar are placed, each at its entry in
    // HasirKaynakKonumlari. The titles are taken in the same count and order.
    for (std::size_t i = 0; i < HasirKaynakDoluKolonlar.size(); ++i) {
        const int x = (HasirKaynakKonumlari[HasirKaynakDoluKolonlar[i]] * p.XGen) / 280;
        t.sollar.append(x);
        t.basliklar.append({b[i][0], b[i][1], b[i][2]});
        t.ayiraclar.append({x - 5, false});
    }
    // kolon(n) is 1-based, so kolon(12) reads HasirKaynakKonumlari[11].
    const auto kolon = [&p](int n) { return (HasirKaynakKonumlari[n - 1] * p.XGen) / 280; };
    if (kararlar) {
        t.sollar.append(kolon(12));
        t.basliklar.append({p.tr("Karar", "Verdict"), QString(), QString()});
        t.ayiraclar.append({kolon(12) - 5, false});
    }
    const QString techizat = p.tr("techizat", "rig");
    t.grupBasliklari.append({kolon(1), {p.tr("Hasır kaynak dayanımı", "Mesh weld strength")}, 6});
    t.grupBasliklari.append({kolon(4), {p.tr("Boyuna", "Longitudinal"), techizat}, 6});
    t.grupBasliklari.append({kolon(5), {p.tr("Enine", "Transverse"), techizat}, 6});
    t.grupBasliklari.append({kolon(10), {p.etiket(59)}, 6});
    const Ayiraclar a{p.d.DecimalSeparator, p.d.ThousandSeparator};
    QVector<QStringList> satirlar;
    for (int k : SeciliSlotlar(secim)) {
        const auto s = HasirKaynakSatiri(p.d.KTSKayit[2][k], a);
        QStringList satir =
            QStringList{QString::number(k) + UyariIsareti(p.d, 2, k, YazilanYok)} + QStringList(s.begin(), s.end());
        // ± U beside the shear force the weld is judged on.
        if (BelirsizlikleriEkle(satir, uler, k, {{6, eval::Property::WeldShear, 2}}, p.d.DecimalSeparator))
            t.hucreEnKucuk = 4;
        if (kararlar) satir.append(KararIsareti(*kararlar, k, p.dil() == 2));
        satirlar.append(satir);
    }
    SutunluTablo(p, t, satirlar);
    if (kararlar && aciklama) KararBlogu(p, *kararlar, false);
    UyariDipnotlariniYaz(p, 2, secim, YazilanYok);
}

// Fills the sample block from the working tension record: report date and number above a rule,
// then owner, address, an optional map reference, the inspection firm and the standard line. The x
// positions are in 21ths of the frame.
void HasirNumuneBlogu(ReportPage& p, const QString& deneyTarihi) {
    const KayitData& C = p.d.Cekme_Calisan;
    // With XGen 21000, the date label starts at X0+12000 and its value at X0+15000, each plus a
    // small inset.
    const int tarihEtiketX = p.X0 + (12 * p.XGen) / 21 + p.CYuks / 8;
    const int tarihX = p.X0 + (15 * p.XGen) / 21 + p.CYuks / 4;
    p.yaz(tarihEtiketX, p.Y, p.etiket(55), tarihX - tarihEtiketX);
    p.yaz(tarihX, p.Y, QStringLiteral(":  ") + C.RaporTarihi.str(), p.XMax - tarihX);
    // Only the first 32 characters of the report number are printed.
    p.numuneSatiri(p.etiket(54), QStringLiteral(":  ") + C.RaporNumarasi.str().left(32), tarihEtiketX);
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    p.Y += p.UstBosluk;

    // The date of the tests on the right of the owner's line (a little left of the report's date,
    // so that a range of two dates fits).
    const int deneyTarihiX = p.X0 + (11 * p.XGen) / 21;
    p.deneyTarihiYaz(deneyTarihiX, p.Y, deneyTarihi);
    p.numuneSatiri(p.etiket(33), QStringLiteral(": ") + C.Sahibi.str(), deneyTarihiX - p.CYuks / 2);
    p.numuneSatiri(p.etiket(34), QStringLiteral(": ") + C.Adresi.str());
    const QString harita = ReportPage::haritaReferansi(C);
    // sinir stays 0 without a map reference. With one, it is the reference label's x, passed to
    // the firm's line.
    int sinir = 0;
    if (!harita.isEmpty()) {
        const int etiketX = p.X0 + (12 * p.XGen) / 21 + p.CYuks / 8;
        const int degerX = p.X0 + (15 * p.XGen) / 21 + p.CYuks / 4;
        p.yaz(etiketX, p.Y, p.etiket(36), degerX - etiketX);
        p.yaz(degerX, p.Y, QStringLiteral(": ") + harita, p.XMax - degerX);
        sinir = etiketX;
    }
    p.numuneSatiri(p.etiket(35), QStringLiteral(": ") + C.DenetimFirmasi.str(), sinir);
    // The standard, the junction and the rig make a long line: it is set smaller rather than cut.
    const int xL = p.X0 + p.CYuks / 8;
    const int xV = p.numuneDegerX();
    p.yaz(xL, p.Y, p.etiket(40), xV - xL - p.CYuks / 8);
    p.yazKucult(xV, p.Y, QStringLiteral(": ") + HasirStandartMetni(p.d), p.XMax - xV - p.CYuks / 4, 7);
    p.Y += p.CYuks + p.AltBosluk;
}

namespace {

// A tension chart: stress over extension of one diameter group, scaled on its tests' own strengths.
void HasirCekmeGrafigi(ReportPage& p, const GrafikYeri& y) {
    // A group without a diameter (boyut 0) gets no slots, so it draws empty axes with no title.
    const CapGrubu& G = p.grup[y.grup];
    const Sayfa& sayfa = p.d.KTSKayit[1];
    const QVector<int> slotlar = G.boyut > 0 ? p.grupSlotlari(y.grup) : QVector<int>{};
    double gerilme = 0;
    Integer uzunluk = 0;
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        const int son = std::min<int>(R.SonIndex, NumuneSayisi);
        for (int i = 1; i <= son; ++i) {
            uzunluk = std::max(uzunluk, R.Kanal2[i]);
            // Stress is force over KesitB. A slot with KesitB 0 still widens the extension axis.
            if (R.KesitB > 0) gerilme = std::max(gerilme, R.Kuvvet[i] / R.KesitB);
        }
    }
    GrafikOlcegi o;
    o.yMax = Elliye(int(RoundAsFormatted(gerilme)));
    o.xMax = uzunluk;
    // The extension axis ends at the largest Kanal2 value, and its last label is that value
    // divided by 10 and then by 100.0. For example, 12345 gives 1234 and then 12.34.
    o.xEtiketMax = (uzunluk / 10) / 100.0;
    o.yBirim = p.etiket(31);
    o.xBirim = QStringLiteral("(mm)");
    // For example, a diameter of 8 gives the title "8.0mm".
    o.baslik = G.boyut > 0 ? p.sayi("0.0", G.boyut) + QStringLiteral("mm") : QString();
    o.bos = slotlar.isEmpty();
    const GrafikKutusu k = GrafikKutusu::At(y.x0, y.y, y.width, y.height);
    p.eksenler(k, o);
    for (int t : slotlar)
        p.egri(k, o, p.gerilmeEgrisi(sayfa[t], t), p.renk(t), QString::number(t));
}

// The weld chart: force over time (tenths of a second) of every chosen weld test.
void HasirKaynakGrafigi(ReportPage& p, const GrafikYeri& y) {
    // The weld chart always reads group 5, where HasirRaporu stored the weld tests, whatever group
    // its place names.
    const CapGrubu& G = p.grup[5];
    const Sayfa& sayfa = p.d.KTSKayit[2];
    // The axis top is HasirKaynakOlcegi's force (for example 1250). Time is in samples, so 37
    // samples are labelled up to 3.7.
    const KaynakOlcegi olcek = HasirKaynakOlcegi(sayfa, G);
    GrafikOlcegi o;
    o.yMax = olcek.kuvvet;
    o.xMax = olcek.sure;
    o.xEtiketMax = olcek.sure / 10.0;
    o.yBirim = p.etiket(10);
    o.xBirim = QStringLiteral("sn");
    o.baslik = p.tr("H. kaynak dayanımı", "Weld strength");
    o.bos = p.grupSlotlari(5).isEmpty();
    const GrafikKutusu k = GrafikKutusu::At(y.x0, y.y, y.width, y.height);
    p.eksenler(k, o);
    for (int t : p.grupSlotlari(5)) {
        const KayitData& R = sayfa[t];
        // Each curve stops at its own SonIndex, clamped to NumuneSayisi, and forces are plotted
        // unscaled.
        const int son = std::min<int>(R.SonIndex, NumuneSayisi);
        QVector<QPointF> noktalar;
        noktalar.reserve(son);
        for (int i = 1; i <= son; ++i)
            noktalar.append(QPointF(i, R.Kuvvet[i]));
        p.egri(k, o, noktalar, p.renk(t), QString::number(t));
    }
}

} // namespace

QList<GrafikYeri> HasirGrafikYerleri(const ReportPage& p, int y) {
    // Three charts stand side by side, each a quarter of the frame wide and 1.5 times as high, 300
    // apart and 300 from X0. With XGen 10400 they are 2600 by 3900 and start at X0+300, X0+3200
    // and X0+6100.
    const int w = (26 * p.XGen) / 104;
    const int h = (15 * w) / 10;
    return {{1, p.X0 + 300, y, w, h},
            {2, p.X0 + 300 + (w + 300), y, w, h},
            {5, p.X0 + 300 + 2 * (w + 300), y, w, h}};
}

// altSinir is passed to GrafikleriYerlestir for its places. Place 5 draws the weld chart, and any
// other place draws a tension chart.
void HasirGrafikleri(ReportPage& p, int altSinir) {
    GrafikleriYerlestir(p, HasirGrafikYerleri(p, p.Y), altSinir, [&p](const GrafikYeri& y) {
        if (y.grup == 5)
            HasirKaynakGrafigi(p, y);
        else
            HasirCekmeGrafigi(p, y);
    });
}

RaporSonucu HasirRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim s1 = istek.secim[1];
    const Secim s2 = istek.secim[2];
    // Filled page-3 slots are never printed here, only counted in a warning.
    const Secim s3 = DoluSlotlar(d, 3);
    if (s3 != 0)
        p.uyar(p.tr("Sayfa 3'teki %1 test basılmadı: hasır raporu yalnız çekme ve kaynak sayfalarını basar.",
                    "%1 test(s) on page 3 were not printed: the mesh report holds the tension and weld pages "
                    "only.")
                   .arg(SeciliSlotlar(s3).size()));
    // The groups must be in p.grup before RaporuCiz runs, because the chart callbacks read
    // p.grup[1], [2] and [5].
    const HasirGruplama gruplar = HasirGruplari(d, s1, s2);
    p.grup[1] = gruplar.cekme1;
    p.grup[2] = gruplar.cekme2;
    p.grup[5] = gruplar.kaynak;
    // Joins slot numbers for the warnings: {3, 7} gives "3, 7".
    const auto liste = [](const std::vector<int>& v) {
        QStringList n;
        for (int k : v)
            n << QString::number(k);
        return n.join(QStringLiteral(", "));
    };
    if (!gruplar.capDisi.empty())
        p.uyar(p.tr("Test %1 grafikte yok: çekme grafikleri yalnız iki anma çapı gösterir.",
                    "Test %1 has no curve: the tension charts show two nominal diameters only.")
                   .arg(liste(gruplar.capDisi)));
    if (!gruplar.fazla1.empty())
        p.uyar(p.tr("Bir grafikte en çok dokuz eğri çizilir; eğrisi çizilmeyen çekme testleri: ",
                    "A chart draws at most nine curves; tension tests without a curve: ") +
               liste(gruplar.fazla1));
    if (!gruplar.fazla2.empty())
        p.uyar(p.tr("Bir grafikte en çok dokuz eğri çizilir; eğrisi çizilmeyen kaynak testleri: ",
                    "A chart draws at most nine curves; weld tests without a curve: ") +
               liste(gruplar.fazla2));
    // The mesh page takes the company texts of the working record where it has them.
    return RaporuCiz(p, {.baslik = istek.baslik, .firma = &d.Cekme_Calisan, .imzaSatirlari = 5}, [&] {
        HasirNumuneBlogu(p, DeneyTarihleri(d, s1, s2));
        p.Y += p.CYuks + p.AltBosluk;
        const RaporKararlari k1(d, 1, s1, istek.kararlar, istek.belirsizlikler);
        const RaporKararlari k2(d, 2, s2, istek.kararlar, istek.belirsizlikler);
        // Each table prints only when its page has a selection. The two-line gap goes in only
        // between two tables.
        if (s1 != 0) HasirCekmeTablosu(p, s1, k1.kararlar(), k1.uler());
        if (s1 != 0 && s2 != 0) p.Y += 2 * p.CYuks;
        if (s2 != 0) HasirKaynakTablosu(p, s2, k2.kararlar(), s1 == 0, k2.uler());

        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;
        p.font(12, true);
        const int satir = p.CYuks;
        // Room for the notes first; when the charts do not fit even so, the notes give way.
        const int notlu = p.YetkiliSatir1 - p.notYuksekligi() - 4 * satir;
        const int h = HasirGrafikYerleri(p, p.Y).first().height;
        // The height of the first chart place at the current Y is checked with sigmaOrani against
        // the room from Y to two lines above notlu. Only a positive result keeps the notes' room.
        const bool notlarSigar = ReportPage::sigmaOrani(h, notlu - 2 * satir - p.Y) > 0;
        HasirGrafikleri(p, notlarSigar ? notlu : p.YetkiliSatir1);
        p.font(12, true);
        // The notes start four lines below where the charts leave p.Y and end at the signatories'
        // line.
        p.notlariYaz(p.Y + 4 * p.CYuks, p.YetkiliSatir1);
    });
}

} // namespace kts::reports
