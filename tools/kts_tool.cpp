/*
 * Dispatches kts-tool's command line: KtsTool takes the first argument as the command and hands
 * the rest to a handler here or in the other command files. The local handlers dump, convert,
 * export-dru, export-text and set-port each start from a fresh state made by NewState and open the
 * workbook through OpenWorkbook, which prints its own error line on err. They then write a file or
 * stdout. Handlers return 0 when done, 1 when a file is missing, refused or cannot be written, and
 * 2 on a usage error, after which the full usage text follows the message.
 */
#include "tools/kts_tool.h"

#include "model/config.h"
#include "model/exports.h"
#include "model/numbers.h"
#include "model/workbook.h"
#include "reports/verdict_lines.h"
#include "run/sonuclar.h"
#include "tools/archive_command.h"
#include "tools/command_helpers.h"
#include "tools/equipment_command.h"
#include "tools/evaluate_command.h"
#include "tools/json_dump.h"
#include "tools/record_command.h"
#include "tools/refdata_commands.h"
#include "tools/report_command.h"
#include "tools/sign_commands.h"
#include "tools/starter_command.h"
#include "tools/tool_output.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace kts::tools {

namespace {

// Written to err after every usage error and to stdout for help; the archive and equipment lines
// point at those commands' own help.
const char Kullanim[] =
    "usage: kts-tool dump FILE\n"
    "       kts-tool convert IN OUT\n"
    "       kts-tool export-dru FILE.kts [OUT]\n"
    "       kts-tool export-text FILE.kts --slots 1,2,5 OUT\n"
    "       kts-tool set-port CONFIG PORT [--if-unusable] [--create]\n"
    "       kts-tool report FILE.kts OUT.pdf [--config CFG] [--slots LIST] [--page P] [--key FILE]\n"
    "                       [--unsigned | --replaces ID]\n"
    "       kts-tool keys create [--key FILE] | keys export OUT.pub [--key FILE]\n"
    "       kts-tool verify (--qr TEXT | --image SCAN.png | CERT.pdf) --key FILE.pub [--lang tr|en]\n"
    "       kts-tool record WORKBOOK --port PATH --page P --slot N [--final-length MM]\n"
    "       kts-tool specimens FILE\n"
    "       kts-tool evaluate WORKBOOK [--page P] [--slots LIST]\n"
    "       kts-tool evaluate-curve FILE.csv --area MM2 --gauge MM [--kind rebar|bolt|anchor]\n"
    "                               [--final-length MM] [--no-fracture]\n"
    "       kts-tool materials FILE.mlz | buildings FILE.dat | starter-materials DIR\n"
    "       kts-tool starter-files DIR\n"
    "       kts-tool archive import|search|history ...   (kts-tool archive --help)\n"
    "       kts-tool equipment list|add|show ...         (kts-tool equipment --help)\n";

// Prints the cause, then the whole usage text, and gives exit code 2, which keeps usage mistakes
// apart from file failures (exit code 1).
int kullanimHatasi(QIODevice& err, const QString& neden) {
    HataSatiri(err, neden);
    err.write(Kullanim);
    return 2;
}

int yazmaHatasi(QIODevice& err, const DosyaHatasi& h) {
    HataSatiri(err, QStringLiteral("cannot write ") + h.metin());
    return 1;
}

// Opens with the last argument false, so the JSON shows the values as the file stores them, not as
// an evaluation would give them. A short write, for example 100 of 4096 bytes, counts as a
// failure.
int dump(const QStringList& a, QIODevice& out, QIODevice& err) {
    if (a.size() != 1) return kullanimHatasi(err, QStringLiteral("dump takes one file"));
    auto d = NewState();
    AcmaSonucu s;
    if (!OpenWorkbook(*d, a[0], err, &s, false)) return 1;
    const QByteArray json = WorkbookJson(*d, s);
    if (out.write(json) != json.size()) {
        HataSatiri(err, QStringLiteral("cannot write the output: ") + out.errorString());
        return 1;
    }
    return 0;
}

int convert(const QStringList& a, QIODevice& err) {
    if (a.size() != 2)
        return kullanimHatasi(err, QStringLiteral("convert takes an input and an output file"));
    auto d = NewState();
    AcmaSonucu s;
    // A conversion changes the file's version, not the values it stores.
    if (!OpenWorkbook(*d, a[0], err, &s, false)) return 1;
    // With no whole record read there is nothing to carry over, so the output file is neither made
    // nor touched.
    if (s.tamKayit == 0) {
        HataSatiri(err, a[0] + QStringLiteral(": holds no whole record; nothing written"));
        return 1;
    }
    // Too many note lines only warn; the conversion still goes on and s.notlar is passed to the
    // save unchanged.
    if (s.notlar.size() > EnFazlaNotSatiri)
        HataSatiri(err, a[0] + QStringLiteral(": warning: %1 note lines; a workbook keeps the first %2")
                                   .arg(s.notlar.size())
                                   .arg(EnFazlaNotSatiri));
    DosyaHatasi h;
    if (!Dosyakaydet(*d, a[1], s.notlar, &h)) return yazmaHatasi(err, h);
    return 0;
}

int exportDru(const QStringList& a, QIODevice& err) {
    if (a.isEmpty() || a.size() > 2)
        return kullanimHatasi(err, QStringLiteral("export-dru takes a workbook and an optional output"));
    auto d = NewState();
    AcmaSonucu s;
    if (!OpenWorkbook(*d, a[0], err, &s)) return 1;
    const QString hedef = a.size() == 2 ? a[1] : DruDosyaAdi(a[0]);
    // Compares resolved paths, so an output that names the workbook itself through another
    // spelling or a link is refused before anything is written. canonicalFilePath is empty for an
    // output that does not exist yet, which never equals the opened workbook's path, so a new file
    // passes.
    if (QFileInfo(hedef).canonicalFilePath() == QFileInfo(a[0]).canonicalFilePath()) {
        HataSatiri(err, hedef + QStringLiteral(": is the workbook itself; name another output"));
        return 1;
    }
    DosyaHatasi h;
    if (!GuvenliYaz(hedef, DruDosyaIcerigi(*d), &h)) return yazmaHatasi(err, h);
    return 0;
}

// Takes --slots and its value out first, wherever they stand, so the two arguments left are the
// workbook and the output in order: ["a.kts", "--slots", "1,2", "out.txt"] becomes ["a.kts",
// "out.txt"].
int exportText(QStringList a, QIODevice& err) {
    const qsizetype i = a.indexOf(QStringLiteral("--slots"));
    // --slots given as the last argument has no value and is a usage error.
    if (i < 0 || i + 1 >= a.size()) return kullanimHatasi(err, QStringLiteral("export-text needs --slots"));
    const QString liste = a[i + 1];
    a.remove(i, 2);
    if (a.size() != 2)
        return kullanimHatasi(err, QStringLiteral("export-text takes a workbook and an output file"));
    SlotSecimi secim = 0;
    QString kotu;
    if (!ParseSlotList(liste, &secim, &kotu))
        return kullanimHatasi(err, QStringLiteral("slot \"%1\" is not a number 1..30").arg(kotu));
    auto d = NewState();
    // The page name and the language come from the configuration of the current folder, if any.
    if (QFileInfo::exists(QStringLiteral("kts812.cfg"))) CfgDosyaOku(*d, nullptr);
    AcmaSonucu s;
    if (!OpenWorkbook(*d, a[0], err, &s)) return 1;
    DosyaHatasi h;
    // The verdict texts are made for page 1 only, for the slots GecerliSecim keeps of the chosen
    // set, and the text export is written for the same page.
    const SlotMetinleri kararlar = reports::KararMetinleri(*d, 1, reports::GecerliSecim(*d, 1, secim));
    if (!TextDosyaKaydet(*d, a[1], 1, secim, &h, &kararlar)) return yazmaHatasi(err, h);
    return 0;
}

// Names PORT as the serial port of a configuration file; the other lines are read and written back as
// the program itself writes them at shut-down. A file that is not a configuration (a workbook named
// by mistake) is never rewritten; a missing one is made only with --create. With --if-unusable only a
// configuration whose port is empty or names no existing device is changed: so a press configured on
// a real port stays on it.
int setPort(QStringList a, QIODevice& err) {
    // Each flag is removed wherever it stands, even if repeated; what is left must be exactly
    // CONFIG and PORT.
    const bool sadeceKullanilamazsa = a.removeAll(QStringLiteral("--if-unusable")) > 0;
    const bool olustur = a.removeAll(QStringLiteral("--create")) > 0;
    if (a.size() != 2)
        return kullanimHatasi(err, QStringLiteral("set-port takes a configuration file and a port"));
    auto d = NewState();
    if (QFileInfo::exists(a[0])) {
        QString neden;
        if (!YapilandirmaDosyasi(a[0], &neden)) {
            HataSatiri(err, a[0] + QStringLiteral(": not a configuration file (") + neden +
                                QStringLiteral("); nothing written"));
            return 1;
        }
        CfgFileRead(*d, nullptr, a[0]);
        d->ayarsayisi = Integer(StrToInt(d->CfgKayit.ayar.str()).value_or(0)); // not a program start
    } else if (!olustur) {
        HataSatiri(err, a[0] + QStringLiteral(": no such configuration; --create makes one"));
        return 1;
    }
    d->CfgFileName = a[0];
    const QString simdiki = d->CfgKayit.CommPort.str();
    // A port counts as usable when it is not empty and names a path that exists: a bare name such
    // as ttyUSB0 is looked up as /dev/ttyUSB0, one starting with / as it stands.
    const bool kullanilabilir =
        !simdiki.isEmpty() &&
        QFileInfo::exists(simdiki.startsWith(u'/') ? simdiki : QStringLiteral("/dev/") + simdiki);
    // A usable port together with --if-unusable ends with 0 and the file is left as it is.
    if (sadeceKullanilamazsa && kullanilabilir) return 0;
    d->CfgKayit.CommPort = a[1];
    // The field may not hold the text as given; reading it back and comparing catches a name that
    // did not survive the assignment, and then nothing is written.
    if (d->CfgKayit.CommPort.str() != a[1]) {
        HataSatiri(err, a[1] + QStringLiteral(": a port name is at most 50 characters of Windows-1254 text"));
        return 1;
    }
    QString hata;
    if (!CfgFileWrite(*d, &hata)) {
        HataSatiri(err, hata);
        return 1;
    }
    return 0;
}

} // namespace

// Every command starts from an empty state whose separators are the system's, so the numbers it
// reads and writes follow the environment's locale.
std::unique_ptr<Definitions> NewState() {
    auto d = std::make_unique<Definitions>();
    const Ayiraclar a = SistemAyiraclari();
    d->DecimalSeparator = a.ondalik;
    d->ThousandSeparator = a.binler;
    return d;
}

// degerlendir chooses between run::CalismaKitabiAc, which opens the file and evaluates it as the
// program does, and DosyaAc, which gives the file as stored. The result is written through sonuc
// in every case, so callers keep its notes and counts. Success returns true, with a warning giving
// the count of trailing bytes left unread; failure prints one error line and returns false.
bool OpenWorkbook(Definitions& d, const QString& dosya, QIODevice& err, AcmaSonucu* sonuc, bool degerlendir) {
    // The workbook as the program opens it: every test evaluated, except for a dump or a conversion
    // of the file as it is.
    const auto evet = [](const QString&) { return true; };
    *sonuc = degerlendir ? run::CalismaKitabiAc(d, dosya, evet) : DosyaAc(d, dosya, evet);
    if (sonuc->ok()) {
        if (sonuc->eksikBayt > 0)
            HataSatiri(err, dosya + QStringLiteral(": warning: cut short; the last %1 bytes do not make a "
                                                   "whole record and were not read")
                                        .arg(sonuc->eksikBayt));
        return true;
    }
    QString neden;
    switch (sonuc->durum) {
    case AcmaDurumu::Bulunamadi:
        neden = QStringLiteral("file not found");
        break;
    // A read error is printed by its own text alone, without the file name prefix or the opener's
    // message.
    case AcmaDurumu::Okunamadi:
        HataSatiri(err, sonuc->hata.metin());
        return false;
    case AcmaDurumu::Taninmayan:
        // The name and the cause only: the program's own message adds nothing here.
        HataSatiri(err, dosya + QStringLiteral(": unrecognised file format"));
        return false;
    case AcmaDurumu::Desteklenmeyen:
        neden = QStringLiteral("version code %1 is not supported").arg(sonuc->kod);
        break;
    // Both remaining states get the generic cause, followed by the opener's message in brackets.
    case AcmaDurumu::Vazgecildi:
    case AcmaDurumu::Acildi:
        neden = QStringLiteral("not opened");
        break;
    }
    HataSatiri(err, dosya + QStringLiteral(": ") + neden + QStringLiteral(" (") + sonuc->mesaj +
                        QStringLiteral(")"));
    return false;
}

// Builds a bit mask with bit r-1 set for slot r: "1,2,5" gives binary 10011, that is 19. An empty
// list gives 0 and true, and a repeated slot sets the same bit again. Each part must be one or two
// digits in 1..KullanilanSlot, so "03" is slot 3, while "x", "" (from "1,,2") or "31" stops with
// that part in kotu; secim may then hold the bits set before it.
bool ParseSlotList(const QString& liste, SlotSecimi* secim, QString* kotu) {
    *secim = 0;
    for (const QString& p : liste.isEmpty() ? QStringList() : liste.split(u',')) {
        static const QRegularExpression rakamlar(QStringLiteral("^[0-9]{1,2}$"));
        const int r = rakamlar.match(p).hasMatch() ? p.toInt() : 0;
        if (r < 1 || r > KullanilanSlot) {
            *kotu = p;
            return false;
        }
        *secim |= SlotSecimi(1) << (r - 1);
    }
    return true;
}

// Only the first argument is read as the command, so help is recognised only in that place. No
// arguments or an unknown name is a usage error with exit code 2.
int KtsTool(const QStringList& args, QIODevice& out, QIODevice& err) {
    if (args.isEmpty()) return kullanimHatasi(err, QStringLiteral("no command"));
    const QString komut = args[0];
    const QStringList a = args.mid(1);
    if (komut == u"dump") return dump(a, out, err);
    if (komut == u"convert") return convert(a, err);
    if (komut == u"export-dru") return exportDru(a, err);
    if (komut == u"export-text") return exportText(a, err);
    if (komut == u"set-port") return setPort(a, err);
    if (komut == u"materials") return MaterialsCommand(a, out, err);
    if (komut == u"buildings") return BuildingsCommand(a, out, err);
    if (komut == u"starter-materials") return StarterMaterialsCommand(a, err);
    if (komut == u"starter-files") return StarterFilesCommand(a, err);
    if (komut == u"report") return ReportCommand(a, out, err);
    if (komut == u"keys") return KeysCommand(a, out, err);
    if (komut == u"verify") return VerifyCommand(a, out, err);
    if (komut == u"record") return RecordCommand(a, out, err);
    if (komut == u"specimens") return SpecimensCommand(a, out, err);
    if (komut == u"evaluate") return EvaluateCommand(a, out, err);
    if (komut == u"evaluate-curve") return EvaluateCurveCommand(a, out, err);
    if (komut == u"archive") return ArchiveCommand(a, out, err);
    if (komut == u"equipment") return EquipmentCommand(a, out, err);
    if (komut == u"--help" || komut == u"-h" || komut == u"help") {
        out.write(Kullanim);
        return 0;
    }
    return kullanimHatasi(err, QStringLiteral("unknown command \"%1\"").arg(komut));
}

} // namespace kts::tools
