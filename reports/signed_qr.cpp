#include "reports/signed_qr.h"

#include "model/test_types.h"
#include "reports/report_dispatch.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kts::reports {

KarekodCanvas::KarekodCanvas(platform::Canvas& ic, SertifikaVeren& veren,
                             const std::array<std::uint32_t, 4>& secim)
    : c_(ic), veren_(veren), secim_(secim) {}

void KarekodCanvas::text(int x, int y, const QString& t) {
    c_.text(x, y, t);
    const QRect r(x, y, c_.textWidth(t), c_.textHeight(t));
    yazilar_.push_back({r, t, c_.fontSize()});
    dolu_.push_back(r);
}

void KarekodCanvas::line(int x0, int y0, int x1, int y1) {
    c_.line(x0, y0, x1, y1);
    const int w = std::max(1, c_.penWidth());
    dolu_.push_back(
        QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
            .adjusted(-w, -w, w, w));
}

void KarekodCanvas::polyline(const QList<QPoint>& points) {
    c_.polyline(points);
    if (points.isEmpty()) return;
    QRect r(points.first(), QSize(1, 1));
    for (const QPoint& p : points)
        r |= QRect(p, QSize(1, 1));
    const int w = std::max(1, c_.penWidth());
    dolu_.push_back(r.adjusted(-w, -w, w, w));
}

void KarekodCanvas::rectangle(const QRect& rect) {
    c_.rectangle(rect);
    dolu_.push_back(rect.normalized().adjusted(-1, -1, 1, 1));
}

bool KarekodCanvas::picture(const QRect& target, const QString& fileName) {
    const bool ok = c_.picture(target, fileName);
    if (ok) dolu_.push_back(target.normalized());
    return ok;
}

// --- the content -------------------------------------------------------------------------------------

namespace {

QString TurAdi(const Definitions& d, bool en) {
    switch (RaporTuruBul(d)) {
    case RaporTuru::Cekme:
        return d.Cekme_Calisan.TestTipi == TestTipleri::ASTM_A615M
                   ? (en ? QStringLiteral("ASTM A615M rebar tension")
                         : QStringLiteral("ASTM A615M inşaat demiri çekme"))
                   : (en ? QStringLiteral("TS 708 rebar tension")
                         : QStringLiteral("TS 708 inşaat demiri çekme"));
    case RaporTuru::Dortgen:
        return en ? QStringLiteral("Tension of flat specimens")
                  : QStringLiteral("Dikdörtgen kesitli numune çekme");
    case RaporTuru::Ibob:
        return en ? QStringLiteral("TS 708 anchor bolt tension")
                  : QStringLiteral("TS 708 ankraj bulonu çekme");
    case RaporTuru::Hasir:
        return en ? QStringLiteral("TS 4559 welded mesh") : QStringLiteral("TS 4559 çelik hasır");
    case RaporTuru::ISO8981:
        return en ? QStringLiteral("ISO 898-1 bolt tension") : QStringLiteral("ISO 898-1 cıvata çekme");
    case RaporTuru::ISO8982:
        return en ? QStringLiteral("ISO 898-2 nut proof load")
                  : QStringLiteral("ISO 898-2 somun deneme yükü");
    default:
        return {};
    }
}

} // namespace

sign::CertificateContent SayfaIcerigi(const ReportPage& p, const KarekodCanvas& kc) {
    const Definitions& d = p.d;
    const KayitData& w = d.Cekme_Calisan;
    const bool en = p.dil() == 2;
    sign::CertificateContent c;
    c.id = w.RaporNumarasi.str().trimmed(); // the issuer adds the date and the counter
    c.language = en ? QStringLiteral("en") : QStringLiteral("tr");
    QStringList lab;
    for (const QString& s : {d.CfgKayit.FirmaAdi1.str().trimmed(), d.CfgKayit.FirmaAdi2.str().trimmed()})
        if (!s.isEmpty()) lab << s;
    c.laboratory = lab.join(QStringLiteral(" / "));
    c.owner = w.Sahibi.str().trimmed();
    c.address = w.Adresi.str().trimmed();
    c.date = !w.RaporTarihi.str().trimmed().isEmpty() ? w.RaporTarihi.str().trimmed()
                                                      : d.KTSKayit[1][1].DeneyTarihi.str().trimmed();
    c.testType = TurAdi(d, en);
    c.standard = w.TSE_Standardi.str().trimmed();

    // The rows: a selected test's number at the left edge of the frame starts a row; the texts drawn
    // on the same line to its right are its cells. A row above the last one, or well below it,
    // starts the next table.
    std::uint32_t herhangi = 0;
    for (int s = 1; s <= 3; ++s)
        herhangi |= kc.secim()[s];
    static const QRegularExpression sayi(QStringLiteral("^[0-9]{1,2}$"));
    const int solSinir = p.X0 + p.XGen / 25;
    int tablo = 1, oncekiY = -1, oncekiBoy = 0;
    const auto& yazilar = kc.yazilar();
    for (const auto& y : yazilar) {
        if (y.punto > 8 || y.kutu.x() > solSinir || !sayi.match(y.metin).hasMatch()) continue;
        const int k = y.metin.toInt();
        if (k < 1 || k > 30 || !(herhangi & (std::uint32_t(1) << (k - 1)))) continue;
        if (oncekiY >= 0 && (y.kutu.y() <= oncekiY || y.kutu.y() - oncekiY > 2 * oncekiBoy)) ++tablo;
        oncekiY = y.kutu.y();
        oncekiBoy = y.kutu.height();
        QVector<const KarekodCanvas::Yazi*> hucreler;
        for (const auto& h : yazilar)
            if (&h != &y && h.kutu.y() == y.kutu.y() && h.kutu.x() > y.kutu.x() && h.punto <= 8)
                hucreler << &h;
        std::stable_sort(hucreler.begin(), hucreler.end(),
                         [](const auto* a, const auto* b) { return a->kutu.x() < b->kutu.x(); });
        sign::CertificateTest t;
        t.table = tablo;
        t.slot = k;
        t.specimen = d.KTSKayit[std::clamp(tablo, 1, 3)][k].NumunePaketNo.str();
        for (const auto* h : hucreler)
            t.values << h->metin;
        c.tests << t;
    }
    return c;
}

std::optional<sign::SignedCertificate> AnahtarlaVeren::Ver(const sign::CertificateContent& icerik,
                                                           QString* hata) {
    sign::CertificateContent c = icerik;
    c.replaces = yerineGecen;
    if (bul) {
        if (auto eski = bul(c)) {
            son_ = eski;
            return eski;
        }
    }
    const QDateTime simdi = (saat ? saat() : QDateTime::currentDateTimeUtc()).toUTC();
    const QString onEk = icerik.id + u'/' + simdi.toString(QStringLiteral("yyyyMMdd"));
    // Without the archive's counter a correction still gets its own id: the next number after the
    // certificate it replaces, when that one is of the same report and day.
    int sira = 1;
    if (sayac)
        sira = sayac(onEk);
    else if (yerineGecen.startsWith(onEk + u'/'))
        sira = yerineGecen.mid(onEk.size() + 1).toInt() + 1;
    c.id = onEk + u'/' + QString::number(std::max(1, sira));
    c.issued = simdi.toString(Qt::ISODate);
    sign::SignedCertificate s = sign::SignCertificate(c, anahtar_);
    if (sakla && !sakla(s, hata)) return std::nullopt;
    son_ = s;
    return s;
}

// --- where the code goes -----------------------------------------------------------------------------

KarekodYeri KarekodYeriBul(const QRect& cerceve, const QVector<QRect>& dolu, int moduller, int enBuyukModul,
                           int enKucukModul) {
    KarekodYeri sonuc;
    constexpr int Hucre = 10; // dots of one cell of the free-space grid
    const int en = cerceve.width() / Hucre, boy = cerceve.height() / Hucre;
    if (en <= 0 || boy <= 0 || moduller <= 0) return sonuc;
    std::vector<char> bos(size_t(en) * size_t(boy), 1);
    for (const QRect& r0 : dolu) {
        const QRect r = r0.normalized().adjusted(-Hucre, -Hucre, Hucre, Hucre).intersected(cerceve);
        if (r.isEmpty()) continue;
        const int x0 = (r.left() - cerceve.left()) / Hucre,
                  x1 = std::min(en - 1, (r.right() - cerceve.left()) / Hucre);
        const int y0 = (r.top() - cerceve.top()) / Hucre,
                  y1 = std::min(boy - 1, (r.bottom() - cerceve.top()) / Hucre);
        for (int y = y0; y <= y1; ++y)
            std::fill(bos.begin() + size_t(y) * en + x0, bos.begin() + size_t(y) * en + x1 + 1, 0);
    }
    // The largest free square ending at each cell (its bottom-right corner).
    std::vector<int> kare(size_t(en) * size_t(boy), 0);
    int enBuyuk = 0;
    for (int y = 0; y < boy; ++y)
        for (int x = 0; x < en; ++x) {
            const size_t i = size_t(y) * en + x;
            if (!bos[i]) continue;
            const int sol = x > 0 ? kare[i - 1] : 0, ust = y > 0 ? kare[i - en] : 0,
                      kose = x > 0 && y > 0 ? kare[i - en - 1] : 0;
            kare[i] = 1 + std::min({sol, ust, kose});
            enBuyuk = std::max(enBuyuk, kare[i]);
        }
    for (int m = enBuyukModul; m >= enKucukModul; --m) {
        const int kenar = (moduller + 8) * m;
        const int hucreler = (kenar + Hucre - 1) / Hucre;
        if (hucreler > enBuyuk) continue;
        // The lowest place, then the rightmost: the code sits at the foot of the free room.
        for (int y = boy - 1; y >= 0; --y)
            for (int x = en - 1; x >= 0; --x)
                if (kare[size_t(y) * en + x] >= hucreler) {
                    const int sag = cerceve.left() + (x + 1) * Hucre, alt = cerceve.top() + (y + 1) * Hucre;
                    sonuc.kare = QRect(sag - kenar, alt - kenar, kenar, kenar);
                    sonuc.modul = m;
                    return sonuc;
                }
    }
    return sonuc;
}

void KarekodCiz(ReportPage& p) {
    auto* kc = dynamic_cast<KarekodCanvas*>(&p.c);
    if (!kc) return;
    QString hata;
    const auto s = kc->veren().Ver(SayfaIcerigi(p, *kc), &hata);
    if (!s) {
        p.uyar(p.tr("Sertifika imzalanamadı; imzalı karekod basılmadı: ",
                    "The certificate could not be signed; the signed QR code was left out: ") +
               hata);
        return;
    }
    kc->setSertifika(*s);
    const QString payload = s->payload();
    kc->setDocumentText(KarekodAnahtari, payload.toLatin1());
    const sign::QrMatrix m = sign::EncodeQr(payload);
    const QRect cerceve(QPoint(p.X0 + 10, p.Y0 + 10), QPoint(p.XMax - 10, p.YMax - 10));
    const KarekodYeri yer = m.size > 0 ? KarekodYeriBul(cerceve, kc->doluAlanlar(), m.size) : KarekodYeri{};
    if (yer.modul == 0) {
        p.uyar(p.tr("İmzalı karekod için sayfada yer kalmadı; karekod basılmadı (PDF imzalı içeriği taşır).",
                    "No room was left on the page for the signed QR code; it was left out (a PDF carries the "
                    "signed content)."));
        return;
    }
    p.c.setPen(platform::Canvas::Black, 1);
    p.c.setBrush(platform::Canvas::Black, true);
    const int x0 = yer.kare.left() + 4 * yer.modul, y0 = yer.kare.top() + 4 * yer.modul;
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size;) {
            if (!m.at(x, y)) {
                ++x;
                continue;
            }
            int n = 1;
            while (x + n < m.size && m.at(x + n, y))
                ++n;
            // The pen's outline closes the rectangle on its right and lower edge: one dot less.
            p.c.rectangle(QRect(x0 + x * yer.modul, y0 + y * yer.modul, n * yer.modul - 1, yer.modul - 1));
            x += n;
        }
    p.c.setBrush(platform::Canvas::Black, false);
}

} // namespace kts::reports
