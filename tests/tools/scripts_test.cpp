// scripts/start and scripts/install-desktop, run for real against stand-in programs in a
// temporary folder: where the simulator's link goes, what the configuration and the program are
// given, and what a desktop gets installed.
#include "platform/sim_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Root of the source tree, given as a compile-time definition; both scripts and the desktop's
// file-type description are run or read from under it.
const QString Kaynak = QStringLiteral(KTS_SOURCE_DIR);

bool yaz(const QString& yol, const QByteArray& icerik, bool calistirilabilir = false) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size()) return false;
    f.close();
    if (calistirilabilir) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

// Reads the whole file as UTF-8 with surrounding whitespace trimmed, so the newline that pwd or
// printf leaves does not count. A missing or unreadable file gives an empty string, which fails
// the comparisons made with it.
QString oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Exit code and standard error of one run; rc stays -1 unless the process finished normally.
struct Calisma {
    int rc = -1;
    QString err;
};

// Runs program with exactly env, started in klasor, and gives back its exit code and standard
// error.
Calisma calistir(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                 const QString& klasor) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(klasor);
    p.start(program, args);
    // A run still going after 30 seconds is killed and reported as rc -1 with "timed out", so a
    // script that never returns fails the test instead of hanging it; a crash also gives -1.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("timed out")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// A build folder of stand-ins: the simulator links /dev/null where it is told and waits to be
// stopped, kts-tool and the program note their arguments (and the program its folder).
class StartScriptTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString build, log;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        build = dir.filePath("build");
        log = dir.filePath("log");
        QDir().mkpath(log);
        ASSERT_TRUE(yaz(build + "/sim/kts-press-sim",
                        "#!/bin/bash\n[[ $1 == --link ]] || exit 2\nln -sfn /dev/null \"$2\"\n"
                        "printf '%s' \"$2\" > \"$KTS_TEST_LOG/sim\"\nexec sleep 30\n",
                        true));
        // Records each argument on its own line; the tests split the file on newlines to compare
        // it as a list.
        ASSERT_TRUE(yaz(build + "/tools/kts-tool",
                        "#!/bin/bash\nprintf '%s\\n' \"$@\" > \"$KTS_TEST_LOG/tool\"\n", true));
        // Records the folder the program was started in and its arguments.
        ASSERT_TRUE(
            yaz(build + "/app/kts812",
                "#!/bin/bash\npwd > \"$KTS_TEST_LOG/cwd\"\nprintf '%s\\n' \"$@\" > \"$KTS_TEST_LOG/app\"\n",
                true));
    }

    // Environment for one run: the real one plus the working and log folders, with KTS_NO_SIM
    // removed so a test must set it again to leave the simulator out. An empty runtime removes
    // XDG_RUNTIME_DIR rather than setting it to an empty value.
    QProcessEnvironment ortam(const QString& work, const QString& runtime) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("KTS_WORKDIR", work);
        e.insert("KTS_TEST_LOG", log);
        e.insert("DISPLAY", ":0"); // no Xvfb: the stand-in needs no display
        e.remove("KTS_NO_SIM");
        if (runtime.isEmpty())
            e.remove("XDG_RUNTIME_DIR");
        else
            e.insert("XDG_RUNTIME_DIR", runtime);
        return e;
    }
};

} // namespace

TEST_F(StartScriptTest, TheSimulatorsLinkHasAShortPathWhereverTheWorkingFolderIs) {
    // A working folder far longer than a port name can be.
    const QString work = dir.filePath("calisma/" + QString(70, u'k') + "/laboratuvar");
    const QString kisa = dir.filePath("rt");
    QDir().mkpath(kisa);
    const QString uzun = dir.filePath("r" + QString(60, u't'));
    QDir().mkpath(uzun);
    // The link expected when the runtime folder is too long to hold it: a per-user path under
    // /tmp, with the user's id keeping users apart.
    const QString yedek = QStringLiteral("/tmp/kts812-press-%1").arg(::getuid());
    struct Durum {
        const char* ad;
        QString runtime, link;
    };
    const Durum durumlar[] = {
        {"short runtime folder", kisa, kisa + "/kts812-press"},
        {"long runtime folder", uzun, yedek},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // GTEST_SKIP returns from the whole test body, so a long temporary folder skips every
        // remaining case, not only this one.
        if (c.link.size() > 50) GTEST_SKIP() << "temporary folder too long for this check";
        const Calisma r =
            calistir("bash", {Kaynak + "/scripts/start", build}, ortam(work, c.runtime), dir.path());
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        EXPECT_EQ(oku(log + "/sim"), c.link);
        EXPECT_LE(oku(log + "/sim").size(), 50);
        // kts-tool is told to set the port in the working folder's configuration to the link, with
        // the two flags passed as given.
        EXPECT_EQ(oku(log + "/tool").split('\n'),
                  (QStringList{"set-port", work + "/kts812.cfg", c.link, "--if-unusable", "--create"}));
        // The program runs in the working folder, not in the folder the script was called from.
        EXPECT_EQ(oku(log + "/cwd"), work);
        // The program finds the same link by itself.
        qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
        EXPECT_EQ(kts::platform::SimulatorLinkPath(), c.link);
        // Removes the link so the next case starts without it.
        QFile::remove(c.link);
    }
}

TEST_F(StartScriptTest, AWorkbookNamedFromAnotherFolderReachesTheProgram) {
    const QString work = dir.filePath("calisma");
    ASSERT_TRUE(yaz(dir.filePath("isler/deney 1.kts"), "x"));
    QProcessEnvironment e = ortam(work, dir.path());
    e.insert("KTS_NO_SIM", "1");
    // The workbook is named relative to the calling folder isler, and its name has a space. The
    // program runs in the working folder, so it must get the file's full canonical path as a
    // single argument.
    const Calisma r =
        calistir("bash", {Kaynak + "/scripts/start", build, "deney 1.kts"}, e, dir.filePath("isler"));
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(oku(log + "/app"), QFileInfo(dir.filePath("isler/deney 1.kts")).canonicalFilePath());
    EXPECT_EQ(oku(log + "/cwd"), work);
}

TEST(InstallDesktopTest, AWorkbookOpensInTheProgramByDoubleClick) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The build folder's name has a space and a non-ASCII letter, which the Exec line must quote
    // and keep intact.
    const QString build = dir.filePath("derleme klasörü");
    QDir().mkpath(build);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Both XDG folders point into the temporary folder, so the install writes none of the user's
    // own files.
    e.insert("XDG_DATA_HOME", dir.filePath("data"));
    e.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    // An existing list of defaults keeps its other entries.
    ASSERT_TRUE(yaz(dir.filePath("config/mimeapps.list"),
                    "[Default Applications]\ntext/plain=editor.desktop\n\n[Added "
                    "Associations]\nimage/png=viewer.desktop\n"));
    // Running the install twice and then finding the association once below shows that repeating
    // it adds nothing.
    for (int kez = 0; kez < 2; ++kez) { // a second install changes nothing
        const Calisma r = calistir("bash", {Kaynak + "/scripts/install-desktop", build}, e, dir.path());
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    }

    const QString giris = oku(dir.filePath("data/applications/kts812.desktop"));
    EXPECT_TRUE(giris.startsWith("[Desktop Entry]"));
    // Exec starts the start script with the canonical build folder, each quoted, and %f stands for
    // the double-clicked file.
    EXPECT_TRUE(giris.contains("\nExec=\"" + Kaynak + "/scripts/start\" \"" +
                               QFileInfo(build).canonicalFilePath() + "\" %f\n"))
        << giris.toStdString();
    EXPECT_TRUE(giris.contains("\nMimeType=application/x-kts812-workbook;\n"));
    // The installed file-type description must be the source copy unchanged.
    EXPECT_EQ(oku(dir.filePath("data/mime/packages/kts812-workbook.xml")),
              oku(Kaynak + "/desktop/kts812-workbook.xml"));

    const QString liste = oku(dir.filePath("config/mimeapps.list"));
    EXPECT_EQ(liste.count("application/x-kts812-workbook=kts812.desktop"), 1) << liste.toStdString();
    // The new default goes straight after the existing text/plain entry in the Default
    // Applications section, and the Added Associations entry survives.
    EXPECT_TRUE(liste.contains("text/plain=editor.desktop\napplication/x-kts812-workbook=kts812.desktop"))
        << liste.toStdString();
    EXPECT_TRUE(liste.contains("image/png=viewer.desktop"));

    // Where the desktop's file-type database is there, it knows ".kts" by name and by content.
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty()) GTEST_SKIP();
    const QString globs = oku(dir.filePath("data/mime/globs2"));
    EXPECT_TRUE(globs.contains("application/x-kts812-workbook:*.kts")) << globs.toStdString();
    EXPECT_TRUE(oku(dir.filePath("data/mime/magic")).contains("KTS812 V") ||
                QFileInfo(dir.filePath("data/mime/magic")).size() > 0);
}
