#include "eval/warning_texts.h"

namespace kts::eval {

namespace {

QString dilde(bool english, const char* tr, const char* en) {
    return QString::fromUtf8(english ? en : tr);
}

} // namespace

QString warningText(Warning w, const Value& v, bool english) {
    switch (w) {
    case Warning::SparseSampling: {
        const double yuzde = v.lastRise * 100;
        return english ? QStringLiteral("sparse sampling: may be under-read by up to %1 %")
                             .arg(QString::number(yuzde, 'f', 1))
                       : QStringLiteral("seyrek ölçüm: değer %%1'e kadar eksik okunmuş olabilir")
                             .arg(QString::number(yuzde, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    case Warning::NoStraightElasticPart:
        return dilde(english, "doğrusal elastik bölge yok", "no straight elastic part");
    case Warning::UnloadingLeftOut:
        return dilde(english, "boşaltma akmadan çıkarıldı", "unloading left out");
    case Warning::ImplausibleInput:
        return dilde(english, "girdi çelik için olağandışı", "implausible input");
    }
    return {};
}

QStringList warningTexts(const Value& v, bool english) {
    QStringList s;
    for (Warning w : AllWarnings)
        if (v.has(w)) s << warningText(w, v, english);
    return s;
}

QString implausibleText(Implausible i, bool english) {
    switch (i) {
    case Implausible::None:
        return {};
    case Implausible::ForceInKilonewtons:
        return dilde(english, "kuvvet kN olarak mı kaydedildi?", "force in kN?");
    case Implausible::ColumnsSwapped:
        return dilde(english, "kuvvet ve uzama sütunları yer değiştirmiş mi?", "columns swapped?");
    case Implausible::StrengthTooLow:
        return dilde(english, "çekme dayanımı çelik için çok düşük", "tensile strength too low for steel");
    case Implausible::StrengthTooHigh:
        return dilde(english, "çekme dayanımı çelik için çok yüksek", "tensile strength too high for steel");
    case Implausible::ElongationTooHigh:
        return dilde(english, "uzama çelik için çok büyük: ilk boy ya da uzama birimi?",
                     "elongation too high for steel: gauge length or extension unit?");
    case Implausible::SlopeTooHigh:
        return dilde(english, "elastik eğim çelik için çok yüksek: uzama birimi?",
                     "elastic slope too high for steel: extension unit?");
    }
    return {};
}

QString plausibilityText(const Evaluation& ev, bool english) {
    if (ev.refused != Implausible::None)
        return dilde(english, "Eğri çelik için olanaksız değerler veriyor (%1): sonuçlar kullanılamaz.",
                     "The curve gives values impossible for steel (%1): the results cannot be used.")
            .arg(implausibleText(ev.refused, english));
    if (ev.unusual != Implausible::None)
        return dilde(english, "Eğri çelik için olağandışı değerler veriyor (%1): girdiyi denetleyin.",
                     "The curve gives values unusual for steel (%1): check the input.")
            .arg(implausibleText(ev.unusual, english));
    return {};
}

} // namespace kts::eval
