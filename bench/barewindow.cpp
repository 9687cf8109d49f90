// The yardstick of bench_startup: an empty Qt main window, built like the program (same
// compiler, flags and Qt), shown, saved as a picture and closed, as `korvat4w --screenshot` does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvat4W"));
    window.menuBar()->addMenu(QStringLiteral("&Datei"));
    window.resize(800, 600);
    window.show();
    const QString file = app.arguments().value(2);
    QTimer::singleShot(0, &window, [&window, file] {
        QCoreApplication::exit(file.isEmpty() || window.grab().save(file) ? 0 : 1);
    });
    return app.exec();
}
