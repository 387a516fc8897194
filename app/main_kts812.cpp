#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KTS812"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("KTS812"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
