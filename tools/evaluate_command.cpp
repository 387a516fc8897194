#include "tools/evaluate_command.h"

#include "eval/equipment_file.h"
#include "eval/press_check.h"
#include "eval/evaluation.h"
#include "eval/result_uncertainty.h"
#include "eval/warning_texts.h"
#include "archive/archive.h"
#include "model/json_text.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"
#include "tools/command_helpers.h"
#include "tools/curve_csv.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kts::tools {

namespace {

const char KullanimDegerlendir[] = "usage: kts-tool evaluate WORKBOOK [--page P] [--slots LIST] "
                                   "[--rule simple|guarded|four] [--equipment FILE | --db ARCHIVE]\n";
const char KullanimEgri[] = "usage: kts-tool evaluate-curve FILE.csv --area MM2 --gauge MM "
                            "[--kind rebar|bolt|anchor] [--final-length MM] [--no-fracture]\n";

int kullanim(QIODevice& err, const char* metin, const QString& neden) {
    HataSatiri(err, neden);
    err.write(metin);
    return 2;
}

// Streams the keys of one object in the order written; the caller writes the braces.
class Nesne {
public:
    explicit Nesne(QByteArray& o) : o_(o) {}
    Nesne& ad(const char* k) {
        if (!ilk_) o_ += ',';
        ilk_ = false;
        JsonMetinYaz(o_, QString::fromLatin1(k));
        o_ += ':';
        return *this;
    }
    Nesne& metin(const char* k, const QString& v) {
        ad(k);
        JsonMetinYaz(o_, v);
        return *this;
    }
    Nesne& tam(const char* k, long long v) {
        ad(k);
        JsonTamYaz(o_, v);
        return *this;
    }
    Nesne& gercel(const char* k, double v) {
        ad(k);
        JsonGercelYaz(o_, v);
        return *this;
    }
    Nesne& secimli(const char* k, std::optional<double> v) {
        ad(k);
        if (v)
            JsonGercelYaz(o_, *v);
        else
            o_ += "null";
        return *this;
    }
    Nesne& mantik(const char* k, bool v) {
        ad(k);
        o_ += v ? "true" : "false";
        return *this;
    }
    // A value already written as JSON text.
    Nesne& ham(const char* k, const QByteArray& json) {
        ad(k);
        o_ += json;
        return *this;
    }
    // `u`: the value's uncertainty, written as "U" beside "value" (null with "UReason" when none).
    Nesne& deger(const char* k, const eval::Value& v, const eval::Uncertainty* u = nullptr) {
        ad(k);
        o_ += "{\"value\":";
        if (v)
            JsonGercelYaz(o_, *v);
        else
            o_ += "null";
        if (u) belirsizlik(*u);
        o_ += ",\"method\":";
        JsonMetinYaz(o_, QString::fromLatin1(eval::methodName(v.method)));
        if (v.reason != eval::Reason::None) {
            o_ += ",\"reason\":";
            JsonMetinYaz(o_, QString::fromLatin1(eval::reasonName(v.reason)));
        }
        if (v.index > 0) {
            o_ += ",\"sample\":";
            JsonTamYaz(o_, v.index);
        }
        if (v.warnings != 0) {
            o_ += ",\"warnings\":[";
            bool ilk = true;
            for (eval::Warning w : eval::AllWarnings) {
                if (!v.has(w)) continue;
                if (!ilk) o_ += ',';
                ilk = false;
                JsonMetinYaz(o_, QString::fromLatin1(eval::warningName(w)));
            }
            o_ += ']';
            if (v.has(eval::Warning::SparseSampling)) {
                o_ += ",\"lastRise\":";
                JsonGercelYaz(o_, v.lastRise);
            }
        }
        o_ += '}';
        return *this;
    }

    void belirsizlik(const eval::Uncertainty& u) {
        o_ += ",\"U\":";
        if (u.U)
            JsonGercelYaz(o_, *u.U);
        else
            o_ += "null";
        if (u.reason != eval::UReason::None) {
            o_ += ",\"UReason\":";
            JsonMetinYaz(o_, QString::fromLatin1(eval::uReasonName(u.reason)));
        }
    }

private:
    QByteArray& o_;
    bool ilk_ = true;
};

const char* turAdi(eval::Kind k) {
    switch (k) {
    case eval::Kind::Rebar:
        return "rebar";
    case eval::Kind::AnchorBolt:
        return "anchor";
    case eval::Kind::Bolt:
        return "bolt";
    case eval::Kind::ForceOnly:
        return "force-only";
    }
    return "";
}

const char* kaynakAdi(run::AkmaKaynagi k) {
    switch (k) {
    case run::AkmaKaynagi::Okunan:
        return "as-read";
    case run::AkmaKaynagi::UstAkma:
        return "upper-yield";
    case run::AkmaKaynagi::AltAkma:
        return "lower-yield";
    case run::AkmaKaynagi::Rp02:
        return "rp0.2";
    case run::AkmaKaynagi::Elle:
        return "manual";
    case run::AkmaKaynagi::Otomatik:
        return "automatic-none";
    }
    return "";
}

// `u`: the values' uncertainties (kts-tool evaluate), none for evaluate-curve.
void degerlendirmeYaz(Nesne& j, const eval::Evaluation& ev, const eval::ResultUncertainty* u = nullptr) {
    // The member of `u`, never reached through a null `u`.
    auto U = [&](eval::Uncertainty eval::ResultUncertainty::* m) -> const eval::Uncertainty* {
        return u ? &(u->*m) : nullptr;
    };
    j.metin("kind", QString::fromLatin1(turAdi(ev.kind))).tam("samples", ev.samples);
    j.deger("mE", ev.mE).gercel("intercept", ev.intercept).gercel("strainOrigin", ev.strainOrigin);
    QByteArray pencere = "{";
    Nesne(pencere)
        .tam("from", ev.elasticFrom)
        .tam("to", ev.elasticTo)
        .gercel("low", ev.elasticLow)
        .gercel("high", ev.elasticHigh)
        .mantik("straight", ev.elasticStraight);
    j.ham("elasticWindow", pencere + '}');
    j.mantik("yieldPhenomenon", ev.yieldPhenomenon);
    using RU = eval::ResultUncertainty;
    j.deger("ReH", ev.ReH, U(&RU::ReH)).deger("ReL", ev.ReL, U(&RU::ReL)).deger("Rp0.2", ev.Rp02, U(&RU::Rp02));
    j.deger("Re", ev.Re, U(&RU::Re)).deger("Fm", ev.Fm, U(&RU::Fm)).deger("Rm", ev.Rm, U(&RU::Rm));
    j.deger("Agt", ev.Agt, U(&RU::Agt)).deger("Ag", ev.Ag, U(&RU::Ag)).deger("A", ev.A, U(&RU::A));
    j.deger("extensionAtFm", ev.extensionAtFm).deger("proposedLu", ev.proposedLu);
    j.tam("reLSearchFrom", ev.reLSearchFrom);
    j.tam("yieldRangeTo", ev.yieldRangeTo).tam("unloadings", ev.unloadings);
    if (ev.refused != eval::Implausible::None)
        j.metin("refused", QString::fromLatin1(eval::implausibleName(ev.refused)));
    if (ev.unusual != eval::Implausible::None)
        j.metin("unusual", QString::fromLatin1(eval::implausibleName(ev.unusual)));
}

QString adi(const char* s) {
    return QString::fromLatin1(s);
}

// One judged property. The limit is given as its text stands in the test's grade, beside the
// number read from it, so that a reader sees why a limit could not be used.
QByteArray hukumYaz(const eval::Judgement& h) {
    QByteArray o = "{";
    Nesne j(o);
    j.metin("property", adi(eval::propertyName(h.property)))
        .metin("bound", adi(h.bound == eval::Bound::Min ? "min" : "max"))
        .metin("verdict", adi(eval::verdictName(h.verdict)))
        .secimli("measured", h.measured)
        .secimli("U", h.U);
    if (!h.U && h.measured) j.metin("UReason", adi(eval::uReasonName(h.uReason)));
    j.metin("rule", adi(eval::ruleName(h.rule)));
    QByteArray sinir = "{";
    Nesne(sinir).metin("text", h.limit.text).secimli("value", h.limit.value);
    j.ham("limit", sinir + '}');
    if (h.undecided != eval::Undecided::None) j.metin("undecided", adi(eval::undecidedName(h.undecided)));
    if (h.undecided == eval::Undecided::ValueMissing && h.reason != eval::Reason::None)
        j.metin("reason", adi(eval::reasonName(h.reason)));
    return o + '}';
}

// null for a test that has no verdict: not finished, or of a type that no grade limits (the bend test).
QByteArray kararYaz(const eval::TestVerdict& v) {
    if (v.items.empty()) return "null";
    QByteArray o = "{";
    Nesne j(o);
    j.metin("overall", adi(eval::verdictName(v.overall))).metin("rule", adi(eval::ruleName(v.rule)));
    QByteArray maddeler = "[";
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (i) maddeler += ',';
        maddeler += hukumYaz(v.items[i]);
    }
    j.ham("items", maddeler + ']');
    return o + '}';
}

// A lot's statistics per property. The characteristic value, its factor k and its verdict only
// where the lot is judged on them (15 specimens on, a property with a fraction); a characteristic
// that could not be formed (too few values of that property) is null, and "undecided" says why
// the lot could not be judged on it.
QByteArray istatistikYaz(const eval::PropertyStats& s, bool istatistiksel) {
    QByteArray o = "{";
    Nesne j(o);
    j.metin("property", adi(eval::propertyName(s.property))).tam("n", s.n);
    j.gercel("mean", s.mean).gercel("sd", s.sd).gercel("min", s.min).gercel("max", s.max);
    if (istatistiksel && eval::characteristicFraction(s.property) > 0) {
        j.secimli("k", s.k > 0 ? std::optional<double>(s.k) : std::nullopt);
        j.secimli("characteristic", s.characteristic);
        j.metin("verdict", adi(eval::verdictName(s.judgement.verdict)));
        // The characteristic values are judged by the product standard's own statistical rule.
        j.metin("rule", QStringLiteral("product-standard"));
        if (s.judgement.undecided != eval::Undecided::None)
            j.metin("undecided", adi(eval::undecidedName(s.judgement.undecided)));
    }
    return o + '}';
}

QByteArray partiYaz(const run::Parti& p) {
    QByteArray o = "{";
    Nesne j(o);
    j.gercel("diameter", p.cap).metin("grade", p.malzeme);
    QByteArray slotlar = "[";
    for (std::size_t i = 0; i < p.slotlar.size(); ++i) {
        if (i) slotlar += ',';
        JsonTamYaz(slotlar, p.slotlar[i]);
    }
    j.ham("slots", slotlar + ']');
    j.tam("specimens", p.karar.specimens).mantik("statistical", p.karar.statistical);
    j.metin("verdict", adi(eval::verdictName(p.karar.overall)));
    QByteArray ozellikler = "[";
    for (std::size_t i = 0; i < p.karar.stats.size(); ++i) {
        if (i) ozellikler += ',';
        ozellikler += istatistikYaz(p.karar.stats[i], p.karar.statistical);
    }
    j.ham("properties", ozellikler + ']');
    return o + '}';
}

// What the test's record keeps of the press's verification at its start: null when the press had no
// record; else its serial number, the lowest force verified in the class the results ask (null: no
// range is) and the flags ("press-verification-overdue", "below-verified-lower-limit" for the
// measured maximum force).
QByteArray presYaz(const KayitData& R) {
    const eval::PressMark m = eval::readPressMark(R);
    if (!m.checked) return "null";
    QByteArray o = "{";
    Nesne j(o);
    j.tam("serial", R.CSeriNo).secimli("lowerLimitKN", m.lowerLimitKN);
    QByteArray bayraklar = "[";
    const QStringList f = eval::pressMarkFlags(m, R.KKuvveti);
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (i) bayraklar += ',';
        JsonMetinYaz(bayraklar, f[i]);
    }
    j.ham("flags", bayraklar + ']');
    return o + '}';
}

// ---- where kts-tool evaluate --db takes the equipment records from ----
// The archive's own records when it opens (read only: evaluating never writes it); an archive that
// cannot be reached leaves the working folder's copy beside the archive file (or in the current
// folder for a PostgreSQL archive), as the program itself does. `kaynak` says which was read.
std::optional<std::vector<eval::Equipment>> ArsivTechizati(const QString& arsiv, QString* hata, QString* kaynak) {
    QString neden;
    if (const auto c = archive::Connection::parse(arsiv, QDir::currentPath(), &neden)) {
        const bool dosya = c->engine == archive::Connection::Engine::SQLite;
        if (!dosya || QFileInfo::exists(c->target)) {
            if (auto a = archive::Archive::open(*c, &neden, archive::Archive::Access::Read)) {
                *kaynak = QStringLiteral("archive");
                if (auto liste = a->equipment(&neden)) return liste;
            }
        }
        const QString klasor = dosya ? QFileInfo(c->target).absolutePath() : QDir::currentPath();
        *kaynak = QStringLiteral("working-folder copy");
        auto liste = eval::readEquipmentFile(eval::equipmentFileIn(klasor), hata);
        if (liste && !neden.isEmpty()) *hata = neden; // why the archive was not read
        return liste;
    }
    *hata = neden;
    return std::nullopt;
}

bool yaz(QIODevice& out, QIODevice& err, const QByteArray& j) {
    if (out.write(j) == j.size()) return true;
    HataSatiri(err, QStringLiteral("cannot write the output: ") + out.errorString());
    return false;
}

// A positive number of millimetres (or mm²) from the command line.
std::optional<double> olcu(const QString& v) {
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !(x > 0) || !(x < 1e9)) return std::nullopt;
    return x;
}

} // namespace

int EvaluateCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QString dosya;
    int sayfa = 1;
    std::optional<SlotSecimi> secim;
    std::optional<eval::DecisionRule> kural;
    QString techizatDosyasi, arsiv;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--rule" || a == u"--equipment" || a == u"--db") {
            if (i + 1 >= args.size())
                return kullanim(err, KullanimDegerlendir, a + QStringLiteral(" needs a value"));
            const QString v = args[++i];
            if (a == u"--rule") {
                kural = eval::ruleFromName(v.toLatin1().constData());
                if (!kural)
                    return kullanim(err, KullanimDegerlendir,
                                    QStringLiteral("rule \"%1\" is not simple, guarded or four").arg(v));
            } else {
                (a == u"--db" ? arsiv : techizatDosyasi) = v;
            }
            continue;
        }
        if (a == u"--page" || a == u"--slots") {
            if (i + 1 >= args.size())
                return kullanim(err, KullanimDegerlendir, a + QStringLiteral(" needs a value"));
            const QString v = args[++i];
            if (a == u"--page") {
                bool ok = false;
                sayfa = v.toInt(&ok);
                if (!ok || sayfa < 1 || sayfa > SayfaSayisi)
                    return kullanim(
                        err, KullanimDegerlendir,
                        QStringLiteral("page \"%1\" is not a number 1..%2").arg(v).arg(SayfaSayisi));
            } else {
                SlotSecimi s = 0;
                QString kotu;
                if (!ParseSlotList(v, &s, &kotu))
                    return kullanim(err, KullanimDegerlendir,
                                    QStringLiteral("slot \"%1\" is not a number 1..30").arg(kotu));
                if (s == 0)
                    return kullanim(err, KullanimDegerlendir, QStringLiteral("--slots lists no slot"));
                secim = s;
            }
        } else if (a.startsWith(u'-') || !dosya.isEmpty()) {
            return kullanim(err, KullanimDegerlendir, QStringLiteral("unexpected argument \"%1\"").arg(a));
        } else {
            dosya = a;
        }
    }
    if (dosya.isEmpty())
        return kullanim(err, KullanimDegerlendir, QStringLiteral("evaluate takes a workbook"));
    if (!techizatDosyasi.isEmpty() && !arsiv.isEmpty())
        return kullanim(err, KullanimDegerlendir, QStringLiteral("--equipment and --db name two sources"));

    auto d = NewState();
    AcmaSonucu acma;
    if (!OpenWorkbook(*d, dosya, err, &acma)) return 1;
    // The laboratory's way of judging: the rule asked for (default: the configuration's) and the
    // equipment records from the file or the archive named, else from the working folder.
    run::KararAyari ayar = run::KararAyariniBul(*d);
    if (kural) ayar.kural = *kural;
    if (!techizatDosyasi.isEmpty() || !arsiv.isEmpty()) {
        QString hata;
        QString kaynak;
        const auto kayitlar = techizatDosyasi.isEmpty() ? ArsivTechizati(arsiv, &hata, &kaynak)
                                                        : eval::readEquipmentFile(techizatDosyasi, &hata);
        if (kayitlar && kaynak == QLatin1String("working-folder copy"))
            HataSatiri(err, QStringLiteral("the archive's equipment records were not read (%1): the working "
                                           "folder's copy is used")
                                .arg(hata.isEmpty() ? QStringLiteral("no archive there") : hata));
        if (!kayitlar) {
            HataSatiri(err, (techizatDosyasi.isEmpty() ? arsiv : techizatDosyasi) + QStringLiteral(": ") + hata);
            return 1;
        }
        ayar.techizat = *kayitlar;
    }

    QByteArray j = "{\"file\":";
    JsonMetinYaz(j, dosya);
    j += ",\"rule\":";
    JsonMetinYaz(j, QString::fromLatin1(eval::ruleName(ayar.kural)));
    j += ",\"tests\":[";
    int sayi = 0;
    std::vector<int> slotlar; // the listed slots that hold a test; empty: the whole page
    for (int slot = 1; slot <= KullanilanSlot; ++slot) {
        const bool secili = !secim || (*secim >> (slot - 1)) & 1;
        if (!secili) continue;
        const KayitData& R = d->KTSKayit[sayfa][slot];
        if (R.KayitDolu == 0) {
            if (secim) HataSatiri(err, QStringLiteral("page %1 slot %2: no test").arg(sayfa).arg(slot));
            continue;
        }
        j += sayi++ ? ",\n{" : "\n{";
        Nesne t(j);
        t.tam("page", sayfa).tam("slot", slot).metin("specimen", R.NumunePaketNo.str());
        t.metin("testType", QString(QChar(R.TestTipi)));
        t.gercel("S0", R.KesitB).gercel("L0", R.IlkBoy).gercel("Lu", R.SonBoy);
        t.gercel("Akma", R.Akma).metin("AkmaSource", QString::fromLatin1(kaynakAdi(run::AkmaKaynagiOku(R))));
        const eval::Evaluation ev = run::Degerlendir(*d, sayfa, R);
        const eval::ResultUncertainty u = run::DegerlerinBelirsizligi(*d, sayfa, R, ev, ayar);
        degerlendirmeYaz(t, ev, &u);
        t.ham("verdict", kararYaz(run::TestUygunlugu(*d, sayfa, slot, &ayar)));
        t.ham("press", presYaz(R));
        j += '}';
        if (secim) slotlar.push_back(slot);
    }
    if (sayi == 0) {
        HataSatiri(err, dosya + QStringLiteral(": no test on page %1%2")
                                    .arg(sayfa)
                                    .arg(secim ? QStringLiteral(" in the slots listed") : QString()));
        return 1;
    }
    // The lots of the page, or of the slots listed: a lot is judged on the specimens asked about.
    j += "\n],\"lots\":[";
    const run::SayfaUygunlugu uygunluk = run::SayfaUygunlugunuBul(*d, sayfa, slotlar, &ayar);
    for (std::size_t i = 0; i < uygunluk.partiler.size(); ++i)
        j += (i ? ",\n" : "\n") + partiYaz(uygunluk.partiler[i]);
    j += "\n]}\n";
    return yaz(out, err, j) ? 0 : 1;
}

int EvaluateCurveCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QString dosya;
    std::optional<double> alan, boy, sonBoy;
    eval::Kind tur = eval::Kind::Rebar;
    bool kirildi = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--no-fracture") {
            kirildi = false;
        } else if (a == u"--area" || a == u"--gauge" || a == u"--final-length" || a == u"--kind") {
            if (i + 1 >= args.size())
                return kullanim(err, KullanimEgri, a + QStringLiteral(" needs a value"));
            const QString v = args[++i];
            if (a == u"--kind") {
                if (v == u"rebar")
                    tur = eval::Kind::Rebar;
                else if (v == u"bolt")
                    tur = eval::Kind::Bolt;
                else if (v == u"anchor")
                    tur = eval::Kind::AnchorBolt;
                else
                    return kullanim(err, KullanimEgri, QStringLiteral("unknown kind \"%1\"").arg(v));
                continue;
            }
            const std::optional<double> x = olcu(v);
            if (!x)
                return kullanim(err, KullanimEgri,
                                QStringLiteral("%1 must be a positive number, not \"%2\"").arg(a, v));
            (a == u"--area" ? alan : a == u"--gauge" ? boy : sonBoy) = x;
        } else if (a.startsWith(u'-') || !dosya.isEmpty()) {
            return kullanim(err, KullanimEgri, QStringLiteral("unexpected argument \"%1\"").arg(a));
        } else {
            dosya = a;
        }
    }
    if (dosya.isEmpty()) return kullanim(err, KullanimEgri, QStringLiteral("evaluate-curve takes a file"));
    if (!alan && tur != eval::Kind::AnchorBolt)
        return kullanim(err, KullanimEgri, QStringLiteral("evaluate-curve needs --area"));
    if (!boy) return kullanim(err, KullanimEgri, QStringLiteral("evaluate-curve needs --gauge"));

    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        HataSatiri(err, dosya + QStringLiteral(": cannot be read (") + f.errorString() + u')');
        return 1;
    }
    const CurveCsv egri = ReadCurveCsv(f.readAll());
    if (f.error() != QFileDevice::NoError) {
        HataSatiri(err, dosya + QStringLiteral(": cannot be read (") + f.errorString() + u')');
        return 1;
    }
    if (!egri.ok()) {
        HataSatiri(err, egri.message(dosya));
        return 1;
    }

    eval::Input in;
    in.force = egri.force;
    in.extension = egri.extension;
    // As the program evaluates a slot: the anchor bolt's strength and yield are forces.
    in.S0 = tur == eval::Kind::AnchorBolt ? 1.0 : *alan;
    in.L0 = *boy;
    in.Lu = sonBoy.value_or(0);
    in.broke = kirildi;
    in.kind = tur;

    // Values no steel gives refuse the curve, with the likely cause; merely unusual ones are
    // evaluated and carry a warning.
    const eval::Evaluation ev = eval::evaluate(in);
    if (ev.refused != eval::Implausible::None) {
        QString degerler;
        if (ev.Rm) degerler += QStringLiteral("Rm %1 N/mm²").arg(*ev.Rm, 0, 'g', 4);
        if (ev.Agt)
            degerler += (degerler.isEmpty() ? QString() : QStringLiteral(", ")) +
                        QStringLiteral("Agt %1 %").arg(*ev.Agt, 0, 'g', 5);
        HataSatiri(err, dosya + QStringLiteral(": refused: values impossible for steel (%1): %2")
                                    .arg(degerler, eval::implausibleText(ev.refused, true)));
        return 1;
    }

    QByteArray j = "{";
    Nesne n(j);
    n.metin("file", dosya)
        .gercel("S0", in.S0)
        .gercel("L0", in.L0)
        .gercel("Lu", in.Lu)
        .mantik("broke", in.broke);
    degerlendirmeYaz(n, ev);
    j += "}\n";
    return yaz(out, err, j) ? 0 : 1;
}

} // namespace kts::tools
