// The yardstick for start-up, memory and idle cost: a bare Qt window with what the program's frame has (a tab
// widget, a status bar, a tray icon) and one timer a second, doing nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(615, 421);
    auto* tabs = new QTabWidget(&window);
    for (int page = 0; page < 5; ++page) {
        tabs->addTab(new QWidget, QString::number(page));
    }
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage(QStringLiteral("ready"));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    QSystemTrayIcon tray { QIcon(pixmap) };
    tray.show();
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1000);
    if (!app.arguments().contains(QStringLiteral("hidden"))) {
        window.show();
    }
    return app.exec();
}
