#include "app/archive_view.h"

#include "eval/verdict.h"
#include "i18n/labels.h"
#include "model/test_types.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace kts::app {

namespace {

QString dilde(int dil, const char* tr, const char* en) {
    return QString::fromUtf8(dil == 2 ? en : tr);
}

// A number as the archive keeps it ("12.5") in the locale's decimal separator; other texts as they are.
QString yerelSayi(const QString& v, QChar ondalik) {
    static const QRegularExpression sayi(QStringLiteral("^-?\\d+(\\.\\d+)?([eE][-+]?\\d+)?$"));
    if (ondalik == u'.' || !sayi.match(v).hasMatch()) return v;
    QString t = v;
    t.replace(u'.', ondalik);
    return t;
}

QString sayiMetni(double v, QChar ondalik) {
    return yerelSayi(QString::number(v, 'g', 12), ondalik);
}

// "0.00" of the certificate: two decimals, half away from zero.
QString ikiBasamak(const std::optional<double>& v, QChar ondalik) {
    if (!v) return {};
    const double r = std::round(*v * 100) / 100;
    return yerelSayi(QString::number(r, 'f', 2), ondalik);
}

struct Ad {
    const char* ad;
    const char* tr;
    const char* en;
};

QString adBul(const Ad* tablo, std::size_t n, const QString& ad, int dil) {
    for (std::size_t i = 0; i < n; ++i)
        if (ad == QLatin1String(tablo[i].ad)) return dilde(dil, tablo[i].tr, tablo[i].en);
    return ad;
}

const Ad Alanlar[] = {
    {"specimen", "Numune", "Specimen"},
    {"grade", "Malzeme sınıfı", "Grade"},
    {"nominal-diameter", "Anma çapı", "Nominal diameter"},
    {"diameter", "Numune çapı", "Specimen diameter"},
    {"mass", "Kütle", "Mass"},
    {"initial-length", "İlk boy", "Initial length"},
    {"final-length", "Son boy", "Final length"},
    {"cross-section", "Kesit", "Cross-section"},
    {"max-force", "Maksimum kuvvet", "Maximum force"},
    {"ext-at-max-force", "Maksimum kuvvette uzama", "Extension at maximum force"},
    {"strength", "Dayanım", "Strength"},
    {"tensile", "Çekme dayanımı", "Tensile strength"},
    {"elongation", "Kopma uzaması", "Elongation after fracture"},
    {"yield", "Akma dayanımı", "Yield strength"},
    {"yield-source", "Akmanın bulunuşu", "How the yield was found"},
    {"tensile-yield-ratio", "Çekme / akma", "Tensile / yield"},
    {"yield-ratio", "Gerçek / anma akma", "Actual / nominal yield"},
    {"weld-strength", "Kaynak dayanımı", "Weld strength"},
    {"verdict", "Karar", "Verdict"},
    {"test", "Deney", "Test"},
};

const Ad Nedenler[] = {
    {"test-end", "deney sonu", "end of test"},
    {"final-length", "son boy girildi", "final length typed"},
    {"manual-yield", "elle akma", "manual yield"},
    {"specimen-data", "numune bilgisi düzeltildi", "specimen data corrected"},
    {"re-evaluation", "yeniden değerlendirme", "re-evaluation"},
    {"deleted", "çalışma kitabından silindi", "deleted from the workbook"},
    {"restored", "çalışma kitabına geri geldi", "back in the workbook"},
    {"workbook", "çalışma kitabında değişmiş", "changed in the workbook"},
    {"import", "içe aktarma", "import"},
};

const Ad Degerler[] = {
    {"present", "var", "present"},
    {"deleted", "silindi", "deleted"},
};

std::optional<eval::Verdict> kararOf(const QString& ad) {
    for (eval::Verdict v : eval::AllVerdicts)
        if (ad == QLatin1String(eval::verdictName(v))) return v;
    return std::nullopt;
}

QString csvAlani(QString s, QChar ayirac) {
    if (s.contains(ayirac) || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')) {
        s.replace(QLatin1String("\""), QLatin1String("\"\""));
        return u'"' + s + u'"';
    }
    return s;
}

QString tarihMetni(const QDate& t) {
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

// ---- the result list --------------------------------------------------------------------------------

QStringList ArsivBasliklari(int dil) {
    return {dilde(dil, "Tarih", "Date"),
            dilde(dil, "Deney", "Test"),
            dilde(dil, "Numune", "Specimen"),
            dilde(dil, "Sınıf", "Grade"),
            dilde(dil, "Çap (mm)", "Diameter (mm)"),
            dilde(dil, "Yapı sahibi", "Owner"),
            dilde(dil, "Rapor no", "Report no."),
            dilde(dil, "Karar", "Verdict"),
            dilde(dil, "Çalışma kitabı", "Workbook")};
}

QString DeneyTipiAdi(const QString& kod, int dil) {
    for (const DeneyTipi& t : DeneyTipleri(dil))
        if (t.kod == kod) return t.ad;
    return {};
}

namespace {

// The nut test has no diameter of its own: its nominal-diameter field holds no size.
bool CapliTip(const QString& kod) {
    return kod != QString(QChar(TestTipleri::ISO898_2));
}

} // namespace

QStringList ArsivSatiri(const archive::TestEntry& e, const Definitions& d) {
    QString dosya = QFileInfo(e.workbook).fileName();
    if (e.deleted) dosya += dilde(d.DilSecenek, " (silindi)", " (deleted)");
    QString tip = DeneyTipiAdi(e.testType, d.DilSecenek);
    if (tip.isEmpty()) tip = e.testTypeName.isEmpty() ? e.testType : e.testTypeName;
    return {tarihMetni(e.testDate),
            tip,
            e.specimen,
            e.grade,
            e.diameter > 0 && CapliTip(e.testType) ? sayiMetni(e.diameter, d.DecimalSeparator) : QString(),
            e.owner,
            e.reportNumber,
            KararMetni(e.verdict, d.DilSecenek),
            dosya};
}

std::vector<DeneyTipi> DeneyTipleri(int dil) {
    // The types of the type selection by their names; the mesh test's weld page has a code of its own.
    std::vector<DeneyTipi> tipler;
    for (const TestTuru& t : TestTurleri) {
        tipler.push_back({QString(QChar(t.kod)), TurAdi(t, dil)});
        if (t.hasirKodu) tipler.push_back({QString(QChar(t.hasirKodu)), HasirTurAdi(t, dil)});
    }
    return tipler;
}

QStringList KararAdlari() {
    return {QString::fromLatin1(eval::verdictName(eval::Verdict::Conforms)),
            QString::fromLatin1(eval::verdictName(eval::Verdict::DoesNotConform)),
            QString::fromLatin1(eval::verdictName(eval::Verdict::CannotDecide))};
}

QString KararMetni(const QString& karar, int dil) {
    const auto v = kararOf(karar);
    return v ? eval::verdictText(*v, dil == 2) : karar;
}

// ---- the history of a test --------------------------------------------------------------------------

QStringList GecmisBasliklari(int dil) {
    return {dilde(dil, "Zaman", "Time"),
            dilde(dil, "Değer", "Value"),
            dilde(dil, "Eski", "Old"),
            dilde(dil, "Yeni", "New"),
            dilde(dil, "Neden", "Cause"),
            dilde(dil, "Kullanıcı", "User"),
            dilde(dil, "Program sürümü", "Program version")};
}

QString AlanAdi(const QString& alan, int dil) {
    return adBul(Alanlar, std::size(Alanlar), alan, dil);
}

QString NedenAdi(const QString& neden, int dil) {
    return adBul(Nedenler, std::size(Nedenler), neden, dil);
}

namespace {

// A history value as the tables show it: rounded to the decimals of its field (three for a mass,
// two for the others), half away from zero, without trailing zeros; other texts as they are.
QString gecmisDegeri(const QString& alan, const QString& v, QChar ondalik) {
    bool sayi = false;
    const double x = v.toDouble(&sayi);
    if (!sayi || !std::isfinite(x)) return yerelSayi(v, ondalik);
    const int basamak = alan == u"mass" ? 3 : 2;
    const double olcek = std::pow(10.0, basamak);
    QString t = QString::number(std::round(x * olcek) / olcek, 'f', basamak);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    if (t == u"-0") t = QStringLiteral("0");
    return yerelSayi(t, ondalik);
}

} // namespace

QStringList GecmisSatiri(const archive::HistoryEntry& h, const Definitions& d) {
    const int dil = d.DilSecenek;
    auto deger = [&](const QString& v) {
        if (h.field == u"test") return adBul(Degerler, std::size(Degerler), v, dil);
        if (h.field == u"verdict") return KararMetni(v, dil);
        return gecmisDegeri(h.field, v, d.DecimalSeparator);
    };
    return {h.at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            AlanAdi(h.field, dil),
            deger(h.oldValue),
            deger(h.newValue),
            NedenAdi(h.cause, dil),
            h.osUser,
            h.programVersion};
}

// ---- the archive's trouble ------------------------------------------------------------------------

QString ArizaMetni(archive::Fault ariza, int dil) {
    using archive::Fault;
    switch (ariza) {
    case Fault::FolderMissing:
        return dilde(dil, "arşiv dosyasının klasörü yok", "the archive file's folder does not exist");
    case Fault::NotADatabase:
        return dilde(dil, "dosya bir arşiv veritabanı değil ya da bozuk",
                     "the file is not a database or is damaged");
    case Fault::Locked:
        return dilde(dil, "arşiv başka bir istasyonca kilitli; biraz sonra yeniden deneyin",
                     "the archive is locked by another station; try again shortly");
    case Fault::Unreachable:
        return dilde(
            dil, "arşive ulaşılamıyor (dosya açılamıyor ya da sunucu yanıt vermiyor)",
            "the archive cannot be reached (the file cannot be opened or the server does not answer)");
    case Fault::TimedOut:
        return dilde(dil, "arşiv zamanında yanıt vermedi", "the archive did not answer in time");
    case Fault::NoPermission:
        return dilde(dil, "bu kullanıcının arşive yetkisi yok", "this user may not use the archive");
    case Fault::NewerSchema:
        return dilde(dil, "arşiv programın daha yeni bir sürümüyle yazılmış",
                     "the archive was written by a newer version of the program");
    case Fault::None:
    case Fault::Other:
        break;
    }
    return {};
}

QString ArsivHataMesaji(const QString& baslik, archive::Fault ariza, const QString& ayrinti, int dil) {
    const QString tur = ArizaMetni(ariza, dil);
    if (tur.isEmpty()) return baslik + QStringLiteral(":\r") + ayrinti;
    return baslik + QStringLiteral(":\r") + tur + QStringLiteral("\r") +
           dilde(dil, "Ayrıntı: ", "Details: ") + ayrinti;
}

namespace {

const Ad BozukAlanlar[] = {
    {"specimen", "numune", "specimen"}, {"grade", "sınıf", "grade"},
    {"owner", "yapı sahibi", "owner"},  {"address", "adres", "address"},
    {"YIBF", "YİBF", "YİBF"},           {"report number", "rapor no", "report number"},
    {"time", "saat", "time"},           {"type name", "deney adı", "test name"},
};

} // namespace

QString IceAktarmaNedeni(const archive::Archive::ImportProblem& p, int dil) {
    using K = archive::Archive::ImportProblem::Kind;
    auto sayi = [&](std::size_t i) { return i < p.numbers.size() ? p.numbers[i] : qint64(0); };
    auto ayrintili = [&](const QString& t) {
        return p.detail.isEmpty() ? t : t + QStringLiteral(": ") + p.detail;
    };
    switch (p.kind) {
    case K::NotAFolder:
        return dilde(dil, "klasör değil", "not a folder");
    case K::NotFound:
        return dilde(dil, "dosya bulunamadı", "file not found");
    case K::Unreadable:
        return ayrintili(dilde(dil, "okunamadı", "cannot be read"));
    case K::Unrecognised:
        return dilde(dil, "tanınmayan dosya biçimi", "unrecognised file format");
    case K::Unsupported:
        return dilde(dil, "%1 sürüm kodlu çalışma kitapları okunamıyor", "version code %1 is not supported")
            .arg(sayi(0));
    case K::NotOpened:
        return dilde(dil, "açılmadı", "not opened");
    case K::NoArchive:
    case K::NotApplied: {
        QString t = dilde(dil, "arşive yazılamadı", "not written to the archive");
        if (const QString tur = ArizaMetni(p.fault, dil); !tur.isEmpty()) t += QStringLiteral(": ") + tur;
        return ayrintili(t);
    }
    case K::CutShort:
        return dilde(
                   dil,
                   "dosya eksik: son tam kayıttan sonra %1 bayt var; ondan önceki %2 tam kayıt içe aktarıldı",
                   "cut short: %1 bytes after the last whole record; the %2 whole records before them were "
                   "imported")
            .arg(sayi(0))
            .arg(sayi(1));
    case K::DamagedText: {
        QStringList alanlar;
        for (const QString& a : p.fields)
            alanlar << adBul(BozukAlanlar, std::size(BozukAlanlar), a, dil);
        return dilde(dil, "sayfa %1 deney %2: %3 metni bozuk (okunduğu gibi içe aktarıldı)",
                     "page %1 slot %2: damaged text in %3 (imported as read)")
            .arg(sayi(0))
            .arg(sayi(1))
            .arg(alanlar.join(QStringLiteral(", ")));
    }
    }
    return p.reason;
}

// ---- measured values ----------------------------------------------------------------------------------

namespace {

QJsonObject yargi(const archive::TestEntry& e, const QString& ozellik) {
    const QJsonArray items = QJsonDocument::fromJson(e.verdicts).array();
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("property")).toString() == ozellik) return o;
    }
    return {};
}

} // namespace

std::optional<double> OlculenDeger(const archive::TestEntry& e, const QString& ozellik) {
    const QJsonValue olculen = yargi(e, ozellik).value(QStringLiteral("measured"));
    if (olculen.isDouble()) return olculen.toDouble();
    const QJsonValue deger = QJsonDocument::fromJson(e.evaluation)
                                 .object()
                                 .value(ozellik)
                                 .toObject()
                                 .value(QStringLiteral("value"));
    if (deger.isDouble()) return deger.toDouble();
    return std::nullopt;
}

std::optional<double> SinirDegeri(const archive::TestEntry& e, const QString& ozellik) {
    const QJsonObject o = yargi(e, ozellik);
    if (o.isEmpty()) return std::nullopt;
    return eval::readLimit(o.value(QStringLiteral("limit")).toString()).value;
}

// ---- CSV -------------------------------------------------------------------------------------------------

QByteArray ArsivCsv(const std::vector<archive::TestEntry>& testler, const Definitions& d) {
    const QChar ondalik = d.DecimalSeparator;
    const QChar ayirac = ondalik == u',' ? u';' : u',';
    const int dil = d.DilSecenek;
    auto satir = [&](const QStringList& alanlar) {
        QString s;
        for (qsizetype i = 0; i < alanlar.size(); ++i)
            s += (i ? QString(ayirac) : QString()) + csvAlani(alanlar[i], ayirac);
        return s + QStringLiteral("\r\n");
    };
    QString o =
        satir(ArsivBasliklari(dil) << dilde(dil, "Re (N/mm²)", "Re (N/mm²)")
                                   << dilde(dil, "Rm (N/mm²)", "Rm (N/mm²)") << dilde(dil, "A (%)", "A (%)"));
    for (const archive::TestEntry& e : testler) {
        QStringList alanlar = ArsivSatiri(e, d);
        alanlar[int(ArsivSutunu::Dosya)] = e.workbook;
        alanlar << ikiBasamak(OlculenDeger(e, QStringLiteral("Re")), ondalik)
                << ikiBasamak(OlculenDeger(e, QStringLiteral("Rm")), ondalik)
                << ikiBasamak(OlculenDeger(e, QStringLiteral("A")), ondalik);
        o += satir(alanlar);
    }
    return QByteArray("\xEF\xBB\xBF") + o.toUtf8();
}

// ---- the plot of a grade ---------------------------------------------------------------------------------

SinifGrafigi SinifGrafigiOf(const std::vector<archive::TestEntry>& testler, const QString& sinif) {
    SinifGrafigi g;
    g.sinif = sinif;
    QDateTime reSiniri, rmSiniri; // the time of the test the limit was taken from
    std::optional<double> oranSiniri;
    QDateTime oranAni;
    for (const archive::TestEntry& e : testler) {
        if (e.grade != sinif || !e.testDate.isValid()) continue;
        GrafikNoktasi n;
        QTime saat = QTime::fromString(e.testTime, QStringLiteral("HH:mm:ss"));
        if (!saat.isValid()) saat = QTime::fromString(e.testTime, QStringLiteral("H:mm"));
        n.an = QDateTime(e.testDate, saat.isValid() ? saat : QTime(0, 0));
        n.Re = OlculenDeger(e, QStringLiteral("Re"));
        n.Rm = OlculenDeger(e, QStringLiteral("Rm"));
        n.numune = e.specimen;
        if (!n.Re && !n.Rm) continue;
        auto sinir = [&](const char* ozellik, std::optional<double>* deger, QDateTime* an) {
            const auto s = SinirDegeri(e, QString::fromLatin1(ozellik));
            if (s && (!*deger || n.an > *an)) {
                *deger = s;
                *an = n.an;
            }
        };
        sinir("Re", &g.ReMin, &reSiniri);
        sinir("Rm", &g.RmMin, &rmSiniri);
        sinir("Rm/Re", &oranSiniri, &oranAni);
        g.noktalar.push_back(n);
    }
    if (!g.RmMin && g.ReMin && oranSiniri && *oranSiniri > 0) {
        g.RmReMin = oranSiniri;
        g.RmMin = *g.ReMin * *oranSiniri;
    }
    std::stable_sort(g.noktalar.begin(), g.noktalar.end(),
                     [](const GrafikNoktasi& a, const GrafikNoktasi& b) { return a.an < b.an; });
    if (g.noktalar.empty()) return g;

    double alt = INFINITY, ust = -INFINITY;
    auto kat = [&](const std::optional<double>& v) {
        if (!v) return;
        alt = std::min(alt, *v);
        ust = std::max(ust, *v);
    };
    for (const GrafikNoktasi& n : g.noktalar) {
        kat(n.Re);
        kat(n.Rm);
    }
    kat(g.ReMin);
    kat(g.RmMin);
    g.altDeger = std::floor(alt / 50) * 50;
    g.ustDeger = std::ceil(ust / 50) * 50;
    if (g.ustDeger <= g.altDeger) g.ustDeger = g.altDeger + 50;
    g.ilkAn = g.noktalar.front().an.addSecs(-12 * 3600);
    g.sonAn = g.noktalar.back().an.addSecs(12 * 3600);
    return g;
}

std::vector<TarihEtiketi> TarihEtiketleri(const SinifGrafigi& g, int enCok) {
    std::vector<QDate> gunler;
    if (!g.ilkAn.isValid() || !g.sonAn.isValid() || enCok < 1) return {};
    const QTime ogle(12, 0);
    for (QDate t = g.ilkAn.date(); t <= g.sonAn.date(); t = t.addDays(1)) {
        QDateTime an = g.ilkAn;
        an.setDate(t);
        an.setTime(ogle);
        if (an >= g.ilkAn && an <= g.sonAn) gunler.push_back(t);
    }
    // A plot shorter than a day from noon to noon still names its day.
    if (gunler.empty()) gunler.push_back(g.ilkAn.addMSecs(g.ilkAn.msecsTo(g.sonAn) / 2).date());
    std::vector<TarihEtiketi> e;
    const std::size_t n = gunler.size();
    const std::size_t k = std::min<std::size_t>(n, std::size_t(enCok));
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t j = k == 1 ? 0 : i * (n - 1) / (k - 1);
        const QDate t = gunler[j];
        if (!e.empty() && e.back().metin == tarihMetni(t)) continue;
        QDateTime an = g.ilkAn;
        an.setDate(t);
        an.setTime(ogle);
        if (an < g.ilkAn || an > g.sonAn) an = g.ilkAn.addMSecs(g.ilkAn.msecsTo(g.sonAn) / 2);
        e.push_back({an, tarihMetni(t)});
    }
    return e;
}

} // namespace kts::app
