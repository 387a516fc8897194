#pragma once
// The words of the evaluator's warnings and of implausible input, in Turkish and English, for
// every reader that shows them to a person: the evaluation view, the results table's tooltips, the
// run's warning and the certificate's footnote. One place, so that they all say the same.
#include "eval/evaluation.h"

#include <QString>
#include <QStringList>

namespace kts::eval {

// "seyrek ölçüm: tepe %2,1'e kadar eksik okunabilir" / "sparse sampling: may be under-read by up to
// 2.1 %". The sparse-sampling warning carries the value's last rise.
QString warningText(Warning w, const Value& v, bool english);
// Every warning of a value, in the order of AllWarnings.
QStringList warningTexts(const Value& v, bool english);
// "kuvvet kN olarak mı kaydedildi?" / "force in kN?", ...; empty for None.
QString implausibleText(Implausible i, bool english);
// The sentence the operator reads about input no steel gives: "The curve gives values impossible
// for steel (force in kN?): the results cannot be used.", or unusual ones; empty when plausible.
QString plausibilityText(const Evaluation& ev, bool english);

} // namespace kts::eval
