// Qt's own windows follow the program's language: Qt's Turkish catalogue is on the application
// while the program is Turkish, and off when it is switched to English.
#include "i18n/ui/qt_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kts::i18n {
namespace {

// A text of Qt's print window, as Qt's own code asks for it.
QString PrintWindowTitle() {
    return QCoreApplication::translate("QPrintDialog", "Print");
}

TEST(QtCevirileriTest, FollowsTheLanguageBothWays) {
    QtCevirileri ceviriler;
    ASSERT_TRUE(ceviriler.Uygula(1)) << ceviriler.hata().toStdString();
    EXPECT_EQ(PrintWindowTitle(), QStringLiteral("Yazdır"));
    ASSERT_TRUE(ceviriler.Uygula(1)); // asking twice installs it once
    ASSERT_TRUE(ceviriler.Uygula(2));
    EXPECT_EQ(PrintWindowTitle(), QStringLiteral("Print"));
    ASSERT_TRUE(ceviriler.Uygula(1));
    EXPECT_EQ(PrintWindowTitle(), QStringLiteral("Yazdır"));
}

TEST(QtCevirileriTest, MissingCatalogueIsNamedAndLeavesQtEnglish) {
    QTemporaryDir bos;
    QtCevirileri ceviriler(bos.path());
    EXPECT_FALSE(ceviriler.Uygula(1));
    EXPECT_TRUE(ceviriler.hata().endsWith(QStringLiteral("qtbase_tr.qm")));
    EXPECT_EQ(PrintWindowTitle(), QStringLiteral("Print"));
}

TEST(QtCevirileriTest, RemovedWithTheProgramsObject) {
    {
        QtCevirileri ceviriler;
        ASSERT_TRUE(ceviriler.Uygula(1));
    }
    EXPECT_EQ(PrintWindowTitle(), QStringLiteral("Print"));
}

} // namespace
} // namespace kts::i18n
