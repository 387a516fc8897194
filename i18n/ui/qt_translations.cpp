#include "i18n/ui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace kts::i18n {

QtCevirileri::QtCevirileri(QString klasor)
    : klasor_(klasor.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(klasor)) {}

QtCevirileri::~QtCevirileri() {
    if (turkce_) QCoreApplication::removeTranslator(turkce_.get());
}

bool QtCevirileri::Uygula(int dil) {
    hata_.clear();
    if (dil == 2) {
        if (turkce_) QCoreApplication::removeTranslator(turkce_.get());
        turkce_.reset();
        return true;
    }
    if (turkce_) return true;
    // "qtbase" carries the file, print and message windows; the "qt_" meta catalogue only points
    // at it and at modules the program does not use.
    auto ceviri = std::make_unique<QTranslator>();
    if (!ceviri->load(QStringLiteral("qtbase_tr"), klasor_)) {
        hata_ = QDir(klasor_).filePath(QStringLiteral("qtbase_tr.qm"));
        return false;
    }
    QCoreApplication::installTranslator(ceviri.get());
    turkce_ = std::move(ceviri);
    return true;
}

} // namespace kts::i18n
