#include "app/evaluation_texts.h"

#include "eval/warning_texts.h"

namespace kts::app {

namespace {

QString dilde(int dil, const char* tr, const char* en) {
    return QString::fromUtf8(dil == 2 ? en : tr);
}

} // namespace

QString MethodText(eval::Method m, int dil) {
    using eval::Method;
    switch (m) {
    case Method::None:
        return {};
    case Method::LeastSquares:
        return dilde(dil, "elastik bölgede en küçük kareler", "least squares over the elastic range");
    case Method::FirstDrop:
        return dilde(dil, "ilk düşüşten önceki tepe", "peak before the first drop");
    case Method::LowestPlateau:
        return dilde(dil, "geçişten sonraki en düşük kuvvet", "lowest force after the transient");
    case Method::OffsetLine:
        return dilde(dil, "%0,2 kaydırılmış elastik doğru", "elastic line offset by 0.2 %");
    case Method::UpperYield:
        return dilde(dil, "üst akma ReH", "upper yield ReH");
    case Method::LowerYield:
        return dilde(dil, "alt akma ReL", "lower yield ReL");
    case Method::ProofStrength:
        return dilde(dil, "akma olayı yok: Rp0,2", "no yield phenomenon: Rp0.2");
    case Method::Peak:
        return dilde(dil, "en yüksek kuvvet", "highest force");
    case Method::AtPeak:
        return dilde(dil, "en yüksek kuvvette", "at the highest force");
    case Method::FlatTopMiddle:
        return dilde(dil, "düz tepenin ortasında", "middle of the flat top");
    case Method::LessElastic:
        return dilde(dil, "elastik uzama çıkarılarak", "less the elastic extension");
    case Method::FinalLength:
        return dilde(dil, "ölçülen son boydan", "from the measured final length");
    }
    return {};
}

QString ReasonText(eval::Reason r, int dil) {
    using eval::Reason;
    switch (r) {
    case Reason::None:
        return {};
    case Reason::NoSamples:
        return dilde(dil, "kuvvet kaydı yok", "no force recorded");
    case Reason::NoCrossSection:
        return dilde(dil, "kesit alanı girilmemiş", "no cross-section");
    case Reason::NoGaugeLength:
        return dilde(dil, "ilk boy girilmemiş", "no gauge length");
    case Reason::NoElasticWindow:
        return dilde(dil, "elastik bölgede yeterli ölçüm yok", "too few samples in the elastic range");
    case Reason::NoYieldPhenomenon:
        return dilde(dil, "eğride akma olayı yok", "the curve shows no yield phenomenon");
    case Reason::TooFewSamples:
        return dilde(dil, "akmada ölçüm seyrek: tepe eksik okunabilir",
                     "too few samples across the yield: the peak may be under-read");
    case Reason::YieldRangeTooShort:
        return dilde(dil, "akma bölgesi çok kısa", "the yield range is too short");
    case Reason::NotReached:
        return dilde(dil, "eğri %0,2 kalıcı uzamaya varmadan bitiyor",
                     "the curve ends before 0.2 % plastic extension");
    case Reason::CurveCutOff:
        return dilde(dil, "eğri kopmadan en yüksek noktasında bitiyor",
                     "the curve ends at its maximum without a fracture");
    case Reason::NoFracture:
        return dilde(dil, "deney kopma ile bitmedi", "the test did not end with a fracture");
    case Reason::NoFinalLength:
        return dilde(dil, "son boy ölçülmedi", "no final length measured");
    case Reason::FinalLengthTooShort:
        return dilde(dil, "son boy ilk boydan kısa", "the final length is below the gauge length");
    case Reason::NotApplicable:
        return dilde(dil, "bu deneyde yok", "not part of this test");
    }
    return {};
}

QString WarningsText(const eval::Value& v, int dil) {
    return eval::warningTexts(v, dil == 2).join(QStringLiteral("; "));
}

QString PlausibilityText(const eval::Evaluation& ev, int dil) {
    return eval::plausibilityText(ev, dil == 2);
}

QString AkmaBirimi(eval::Kind k) {
    return k == eval::Kind::AnchorBolt ? QStringLiteral("kN") : QStringLiteral("N/mm²");
}

QList<DegerlendirmeSatiri> DegerlendirmeSatirlari(const eval::Evaluation& ev, int dil, const Ayiraclar& a,
                                                  double L0, const eval::ResultUncertainty* u) {
    const bool kuvvet = ev.kind == eval::Kind::AnchorBolt; // S0 = 1: the evaluator's stresses are N
    const QString gerilme = kuvvet ? QStringLiteral("kN") : QStringLiteral("N/mm²");
    const double olcek = kuvvet ? 1.0 / 1000 : 1.0;
    QList<DegerlendirmeSatiri> s;
    auto ekle = [&](const char* anahtar, const char* tr, const char* en, const eval::Value& v, double carpan,
                    const char* desen, const QString& birim) {
        DegerlendirmeSatiri r;
        r.anahtar = QString::fromLatin1(anahtar);
        r.ad = dilde(dil, tr, en);
        if (v) r.deger = FormatFloat(QString::fromLatin1(desen), *v * carpan, a);
        r.birim = birim;
        r.yontem = MethodText(v.method, dil);
        r.neden = ReasonText(v.reason, dil);
        r.uyari = WarningsText(v, dil);
        s << r;
    };
    // ± U beside the value just added, in its unit and decimals; or why it has none.
    auto pm = [&](const eval::Uncertainty eval::ResultUncertainty::*alan, double carpan, const char* desen) {
        if (!u || s.isEmpty() || s.back().deger.isEmpty()) return;
        const eval::Uncertainty& x = u->*alan;
        s.back().belirsizlikVar = x.U.has_value();
        s.back().belirsizlik = x.U ? QStringLiteral("± ") + FormatFloat(QString::fromLatin1(desen), *x.U * carpan, a)
                                   : QString::fromUtf8(eval::uReasonText(x.reason, dil == 2));
    };
    if (kuvvet) {
        // N per unit strain is a force per share of L0: as a stiffness, kN per mm.
        eval::Value egim = ev.mE;
        if (!(L0 > 0)) egim.v.reset();
        ekle("mE", "Elastik eğim mE", "Elastic slope mE", egim, L0 > 0 ? 1.0 / (1000 * L0) : 0.0, "0.0",
             QStringLiteral("kN/mm"));
    } else {
        ekle("mE", "Elastik eğim mE", "Elastic slope mE", ev.mE, olcek, "0", gerilme);
    }
    // The window the slope was fitted over, as shares of Fm and samples.
    if (ev.mE && ev.elasticHigh > 0)
        s.back().yontem += dilde(dil, " (Fm'nin %%1–%%2'si, ölçüm %3–%4)", " (%1–%2 % of Fm, samples %3–%4)")
                               .arg(qRound(ev.elasticLow * 100))
                               .arg(qRound(ev.elasticHigh * 100))
                               .arg(ev.elasticFrom)
                               .arg(ev.elasticTo);
    ekle("ReH", "Üst akma ReH", "Upper yield ReH", ev.ReH, olcek, "0.00", gerilme);
    pm(&eval::ResultUncertainty::ReH, olcek, "0.00");
    ekle("ReL", "Alt akma ReL", "Lower yield ReL", ev.ReL, olcek, "0.00", gerilme);
    pm(&eval::ResultUncertainty::ReL, olcek, "0.00");
    ekle("Rp0.2", "Rp0,2 dayanımı", "Proof strength Rp0.2", ev.Rp02, olcek, "0.00", gerilme);
    pm(&eval::ResultUncertainty::Rp02, olcek, "0.00");
    // Re is already in the product standard's unit (kN for the anchor bolt).
    ekle("Re", "Akma Re", "Yield Re", ev.Re, 1.0, "0.00", AkmaBirimi(ev.kind));
    pm(&eval::ResultUncertainty::Re, 1.0, "0.00");
    ekle("Fm", "En yüksek kuvvet Fm", "Maximum force Fm", ev.Fm, 1.0 / 1000, "0.00", QStringLiteral("kN"));
    pm(&eval::ResultUncertainty::Fm, 1.0 / 1000, "0.00");
    ekle("Rm", "Çekme dayanımı Rm", "Tensile strength Rm", ev.Rm, olcek, "0.00", gerilme);
    pm(&eval::ResultUncertainty::Rm, olcek, "0.00");
    ekle("Agt", "Fm'de toplam uzama Agt", "Total elongation at Fm Agt", ev.Agt, 1.0, "0.00",
         QStringLiteral("%"));
    pm(&eval::ResultUncertainty::Agt, 1.0, "0.00");
    ekle("Ag", "Fm'de kalıcı uzama Ag", "Plastic elongation at Fm Ag", ev.Ag, 1.0, "0.00",
         QStringLiteral("%"));
    pm(&eval::ResultUncertainty::Ag, 1.0, "0.00");
    ekle("A", "Kopma uzaması A", "Elongation after fracture A", ev.A, 1.0, "0.00", QStringLiteral("%"));
    pm(&eval::ResultUncertainty::A, 1.0, "0.00");
    ekle("xFm", "Fm'deki uzama", "Extension at Fm", ev.extensionAtFm, 1.0, "0.00", QStringLiteral("mm"));
    ekle("Lu", "Önerilen son boy", "Proposed final length", ev.proposedLu, 1.0, "0.00", QStringLiteral("mm"));
    return s;
}

} // namespace kts::app
