#pragma once
// The press's verification record at BAŞLA, before the run's own checks: a press without a record
// is told once per start of the program (its results carry no uncertainty); a press whose
// verification is overdue starts a test only when the operator gives a reason, which the test keeps
// (its record's mark, and a history row when it reaches the archive); a specimen whose expected
// maximum force lies below what the press was verified for in the class its results ask is started
// with a warning and flagged. The decision itself is eval::checkPress; this asks and records.
#include "eval/press_check.h"
#include "model/definitions.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kts::platform {
class Dialogs;
}

namespace kts::run {

// The field of the history row that keeps the reason.
inline constexpr char GecikmeNedeniAlani[] = "press-verification-overdue";
// The reason the row keeps for a test started at the press's panel, where nobody was asked.
inline constexpr char PaneldenNedeni[] = "started at the press's panel: no reason asked";

class CihazDenetimi {
public:
    // `kayitlar`: the records as the station knows them now (the working folder's copy);
    // `istasyonPresi`: the serial number chosen for this station (empty: none chosen).
    using Kayitlar = std::function<std::vector<eval::Equipment>()>;
    using IstasyonPresi = std::function<QString()>;
    CihazDenetimi(platform::Dialogs& dialogs, Kayitlar kayitlar, IstasyonPresi istasyonPresi);

    struct Karar {
        bool denetlendi = false; // a set-up slot was looked at (else the run's checks speak)
        eval::PressCheck check;
        Integer seri = 0; // the press's serial number for the record (0: not known)
        QString neden;    // the operator's reason for an overdue press
        QString secilen;  // the serial number chosen for the station, for the no-record notice
        QString pres;     // the press as its record names it (its name, else its serial number)
    };
    // Nothing when the test must not start (overdue without a reason).
    std::optional<Karar> BaslamadanOnce(const Definitions& d, const QDate& bugun);
    // The run started page `sayfa`, slot `slot`: the record keeps the press and the check; the
    // reason is reported to the archive with the test; a press without a record is told (once).
    void Basladi(Definitions& d, int sayfa, int slot, const Karar& k, qint64 simdiMs);
    // The press was started from its own panel into page `sayfa`, slot `slot`: nobody could be
    // asked before, and the specimen is already under load. The record keeps the press and the
    // check as at BAŞLA; an overdue press gets its history row with PaneldenNedeni for a reason.
    // Returns what to tell the operator once the frame is handled (empty: nothing), without a window.
    QString PaneldenBasladi(Definitions& d, int sayfa, int slot, const QDate& bugun, qint64 simdiMs);

private:
    // The check of a set-up slot, nothing asked; `denetlendi` false for any other.
    Karar denetle(const Definitions& d, int sayfa, int slot, const QDate& bugun) const;
    QString dil(const Definitions& d, const char* tr, const char* en) const;
    // The notice of a press without a record, the first time only (empty after).
    QString kayitsizMetni(const Definitions& d, const Karar& k);
    // Keeps the press and the check in the record, and an overdue press's reason for the archive.
    void kaydet(Definitions& d, int sayfa, int slot, const Karar& k, qint64 simdiMs);

    platform::Dialogs& dialogs_;
    Kayitlar kayitlar_;
    IstasyonPresi istasyonPresi_;
    bool kayitsizSoylendi_ = false; // the missing record was told in this run of the program
};

} // namespace kts::run
